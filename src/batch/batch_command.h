#pragma once
// Subcommands of tessel-batch. Each lives in its own src/batch/*.cpp and
// registers itself with a static BatchRegistration.
#include <string>
#include <vector>

namespace tessel {

// args excludes the program name and the subcommand; returns the exit status.
using BatchHandler = int (*)(const std::vector<std::string>& args);

struct BatchRegistration {
  BatchRegistration(const char* name, const char* usage, BatchHandler handler);
};

}  // namespace tessel
