#include "app/command_line.h"

#include <cstdio>
#include <cstring>

namespace tessel {

namespace {

constexpr const char* kHelp =
    "Usage: tessel [QT OPTION...] [FILE...]\n"
    "Plots x-y data and fits models to it with Levenberg-Marquardt. Opens the\n"
    "window \"Tessel " TESSEL_VERSION "\", shows the welcome box and then loads each FILE\n"
    "as File > Load file would.\n"
    "\n"
    "A running Tessel takes sets of curves from other programs over the D-Bus\n"
    "session bus (name org.tessel.Corvane); tessel-send is such a sender and\n"
    "tessel-batch reads, fits and draws without a window.\n"
    "\n"
    "Options:\n"
    "  --help                  print this help and exit\n"
    "  --version               print the version and exit\n"
    "  --                      the arguments after it are files, whatever their name\n"
    "  -platform NAME          the Qt platform plugin (xcb, wayland, offscreen ...);\n"
    "                          the other options of every Qt program work as well\n"
    "\n"
    "Environment:\n"
    "  TESSEL_NO_WELCOME       (any value) start without the welcome box\n"
    "  TESSEL_QUIT_WHEN_SHOWN  (any value) end as soon as the window has been\n"
    "                          drawn, for start-up tests and timing\n"
    "  QT_QPA_PLATFORM         the Qt platform plugin, as -platform\n"
    "\n"
    "Exit status:\n"
    "  0  the program was ended with File > Exit or the window's close box\n"
    "  1  there was no memory for the points\n";

}  // namespace

bool answer_information_option(int argc, char** argv, int& status) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0) return false;
    const bool help = std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
    if (!help && std::strcmp(arg, "--version") != 0) continue;
    std::fputs(help ? kHelp : "tessel (Tessel) " TESSEL_VERSION "\n", stdout);
    status = std::fflush(stdout) == 0 ? 0 : 1;
    return true;
  }
  return false;
}

}  // namespace tessel
