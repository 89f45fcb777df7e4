#include "app/command_registry.h"

#include <map>

namespace tessel {

namespace {
std::map<int, CommandEntry>& table() {
  static std::map<int, CommandEntry> entries;
  return entries;
}
}  // namespace

void register_command(int id, bool guard, CommandHandler handler) { table()[id] = {id, guard, handler}; }

const CommandEntry* find_command(int id) {
  auto it = table().find(id);
  return it == table().end() ? nullptr : &it->second;
}

}  // namespace tessel
