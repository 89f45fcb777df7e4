#pragma once
// The table from command numbers (menu items and toolbar buttons) to their
// handlers. Each area hands out the list of its commands (a function next to
// its handlers); app/program_commands.cpp names every list, and
// `dispatch_command` looks numbers up in the table made of them.
#include <map>
#include <span>

namespace tessel {

struct App;

using CommandHandler = void (*)(App&);

struct CommandEntry {
  int id = 0;
  bool guard = false;  // require_curves before the handler runs
  CommandHandler handler = nullptr;
};

using CommandList = std::span<const CommandEntry>;

class CommandTable {
 public:
  CommandTable() = default;
  explicit CommandTable(std::span<const CommandList> lists);
  // Adds the command, replacing one with the same number.
  void add(const CommandEntry& entry);
  // nullptr for a number without a command.
  const CommandEntry* find(int id) const;

 private:
  std::map<int, CommandEntry> entries_;
};

}  // namespace tessel
