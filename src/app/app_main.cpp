#include "app/app_main.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <cstdlib>

#include "app/app.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/message_dialogs.h"
#include "app/shell_commands.h"
#include "app/program_parts.h"
#include "base/math_rule.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "data/curve_store.h"
#include "graph/file_curves.h"
#include "graph/graph_texts.h"

namespace tessel {

namespace {

// TESSEL_NO_WELCOME (any value) skips the welcome box; tests and timing runs use it.
bool welcome_wanted() { return std::getenv("TESSEL_NO_WELCOME") == nullptr; }
// TESSEL_QUIT_WHEN_SHOWN ends the program as soon as the started window has
// been drawn (start-up smoke tests and the start-up timing).
bool quit_when_shown() { return std::getenv("TESSEL_QUIT_WHEN_SHOWN") != nullptr; }

}  // namespace

int app_main(int argc, char** argv) {
  if (int status = 0; answer_information_option(argc, argv, status)) return status;
  // Mathematical errors are handled by the checked functions (they give 1.0
  // and raise math_error); floating-point signals must not end the program.
  std::signal(SIGFPE, SIG_IGN);
  math_error = 0;

  QApplication app(argc, argv);
  keep_c_numeric_locale();
  QApplication::setApplicationName("Tessel");
  QApplication::setApplicationVersion(TESSEL_VERSION);
  // Ties the windows to the installed desktop entry (Wayland's app id).
  QGuiApplication::setDesktopFileName("org.tessel.Tessel");
  App program;
  set_message_backend(&program.messages);
  QMainWindow* window = create_main_window(program);
  for (StartupStep step : program_startup_steps()) step(program);
  // Without a window manager a maximise request is not honoured: take the
  // whole available screen first.
  if (QScreen* screen = window->screen()) window->setGeometry(screen->availableGeometry());
  window->showMaximized();

  if (welcome_wanted()) show_welcome();

  if (!allocate_point_buffers(program.session.store)) {
    show_notice(84);
    return 1;
  }
  set_menu_check(Command::grid, true);
  set_menu_check(Command::keep_fit_values, true);
  set_menu_check(Command::view_curves_box, true);
  program.session.texts.graph_title.clear();

  window->activateWindow();
  refresh_menu_state();

  // Files named on the command line are loaded as Load file would load them.
  const QStringList arguments = QApplication::arguments();
  bool options_ended = false;
  for (int i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--" && !options_ended) {
      options_ended = true;
      continue;
    }
    load_file_path(program.session.store, program.session.axes, arguments[i].toLocal8Bit().toStdString());
  }

  if (quit_when_shown()) {
    // Once the window is on screen, let the pending paints run, then end.
    auto* poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [poll, window] {
      if (!window->windowHandle() || !window->windowHandle()->isExposed()) return;
      poll->stop();
      QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    poll->start(1);
  }
  const int code = app.exec();
  release_program_resources(program.session.store);
  set_message_backend(nullptr);
  destroy_main_window();
  return code;
}

}  // namespace tessel
