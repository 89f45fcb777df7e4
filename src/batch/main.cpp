// tessel-batch: Tessel's command-line companion. Reads data, fits models and
// draws pictures without a window.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "batch/batch_command.h"

namespace tessel {
namespace {
struct Entry {
  std::string usage;
  BatchHandler handler;
};
std::map<std::string, Entry>& registry() {
  static std::map<std::string, Entry> entries;
  return entries;
}
}  // namespace

BatchRegistration::BatchRegistration(const char* name, const char* usage, BatchHandler handler) {
  registry()[name] = {usage, handler};
}

}  // namespace tessel

int main(int argc, char** argv) {
  using namespace tessel;
  if (argc < 2 || registry().find(argv[1]) == registry().end()) {
    std::fprintf(stderr, "usage: tessel-batch COMMAND [ARGS...]\ncommands:\n");
    for (const auto& [name, entry] : registry()) std::fprintf(stderr, "  %s %s\n", name.c_str(), entry.usage.c_str());
    return 2;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  return registry()[argv[1]].handler(args);
}
