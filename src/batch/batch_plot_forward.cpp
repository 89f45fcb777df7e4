// tessel-batch plot in tessel-batch: the command line has been read; the
// picture is drawn by tessel-batch-pictures, which replaces this process with
// the same arguments (so its output, its exit status and the limits it runs
// under are those of this command). It sits beside this program in the build
// tree and in ../libexec/tessel/ when installed.
#include <sys/auxv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "batch/batch_plot.h"

namespace tessel {

namespace {

constexpr const char* kPicturesProgram = "tessel-batch-pictures";

// This program's file; without /proc (a fresh chroot) the name it was started by.
std::filesystem::path this_program() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  const char* started_as = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (!started_as) return {};
  self = std::filesystem::canonical(started_as, error);
  return error ? std::filesystem::path() : self;
}

std::filesystem::path pictures_program() {
  const std::filesystem::path self = this_program();
  if (self.empty()) return {};
  const std::filesystem::path here = self.parent_path();
  for (const std::filesystem::path& candidate :
       {here / kPicturesProgram, here / ".." / "libexec" / "tessel" / kPicturesProgram})
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  return {};
}

}  // namespace

int plot_command(const BatchArgs& args) {
  const std::filesystem::path program = pictures_program();
  if (program.empty()) {
    std::fprintf(stderr, "tessel-batch plot: %s, which draws the pictures, is not installed beside tessel-batch\n",
                 kPicturesProgram);
    return 1;
  }
  std::vector<std::string> words = {"tessel-batch", "plot"};
  words.insert(words.end(), args.given.begin(), args.given.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  ::execv(program.c_str(), argv.data());
  std::fprintf(stderr, "tessel-batch plot: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace tessel
