// Start-up time of the program up to its drawn main window, without the
// welcome box: runs the `tessel` next to this executable repeatedly with
// TESSEL_NO_WELCOME and TESSEL_QUIT_WHEN_SHOWN and reports the times.
//   bench_shell_startup [RUNS] [FILE]   (QT_QPA_PLATFORM=offscreen unless a platform is set)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const std::string file = argc > 2 ? argv[2] : "";
  const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe").parent_path() / "tessel";
  setenv("TESSEL_NO_WELCOME", "1", 1);
  setenv("TESSEL_QUIT_WHEN_SHOWN", "1", 1);
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
      if (file.empty())
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      else
        execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "run %d: %s ended with status %d\n", i, program.c_str(), status);
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("start-up to the drawn main window (%d runs%s%s): min %.1f ms, median %.1f ms, max %.1f ms\n", runs,
              file.empty() ? "" : ", loading ", file.c_str(), ms.front(), ms[ms.size() / 2], ms.back());
  return 0;
}
