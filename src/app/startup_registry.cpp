#include "app/startup_registry.h"

#include <map>
#include "app/app.h"

namespace tessel {

namespace {
std::multimap<int, StartupFunction>& functions() {
  static std::multimap<int, StartupFunction> entries;
  return entries;
}
}  // namespace

StartupRegistration::StartupRegistration(int order, StartupFunction function) { functions().emplace(order, function); }

void run_startup_functions(App& app) {
  for (auto& [order, function] : functions()) function(app);
}

}  // namespace tessel
