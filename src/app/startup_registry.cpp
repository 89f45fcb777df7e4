#include "app/startup_registry.h"

#include <map>

namespace tessel {

namespace {
std::multimap<int, StartupFunction>& functions() {
  static std::multimap<int, StartupFunction> entries;
  return entries;
}
}  // namespace

StartupRegistration::StartupRegistration(int order, StartupFunction function) { functions().emplace(order, function); }

void run_startup_functions() {
  for (auto& [order, function] : functions()) function();
}

}  // namespace tessel
