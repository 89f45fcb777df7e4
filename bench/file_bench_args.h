#pragma once
// The command line of the benchmarks that time reading one file:
//   NAME --generate PATH [COUNT]   write a test file of COUNT lines (4,000,000)
//   NAME PATH [REPEATS]            time reading it, best of REPEATS (5)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

struct FileBenchArgs {
  bool generate = false;
  std::string path;
  long count = 4'000'000;
  int repeats = 5;
};

// Prints the usage and returns nothing when the arguments do not fit.
inline std::optional<FileBenchArgs> read_file_bench_args(int argc, char** argv, const char* name,
                                                         const char* counted) {
  FileBenchArgs args;
  if (argc >= 3 && std::string(argv[1]) == "--generate") {
    args.generate = true;
    args.path = argv[2];
    if (argc >= 4) args.count = std::atol(argv[3]);
    return args;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s --generate PATH [%s] | %s PATH [REPEATS]\n", name, counted, name);
    return std::nullopt;
  }
  args.path = argv[1];
  if (argc >= 3) args.repeats = std::max(1, std::atoi(argv[2]));
  return args;
}
