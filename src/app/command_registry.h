#pragma once
// The table from command numbers (menu items and toolbar buttons) to their
// handlers. Each area hands out the list of its commands (a function next to
// its handlers); app/program_parts.cpp names every list, and
// `dispatch_command` looks numbers up in the table made of them.
#include <cstdint>
#include <map>
#include <span>

#include "base/command_ids.h"

namespace tessel {

struct App;

using CommandHandler = void (*)(App&);

// When a command's menu item can be chosen; it is greyed otherwise.
enum class Usable : std::uint8_t {
  always,
  with_curves,        // while curves are loaded
  with_model,         // with curves and a chosen model (the user's formula counts)
  with_finished_fit,  // with curves and a finished fit of the current model
};

// What the greying rules look at.
struct MenuState {
  bool curves = false;
  bool model = false;
  bool finished_fit = false;
};
bool usable_in(Usable usable, const MenuState& state);

struct CommandEntry {
  Command id{};
  bool guard = false;  // require_curves before the handler runs
  CommandHandler handler = nullptr;
  Usable usable = Usable::always;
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
  const CommandEntry* find(Command id) const { return find(number(id)); }
  // Every command by number.
  const std::map<int, CommandEntry>& entries() const { return entries_; }

 private:
  std::map<int, CommandEntry> entries_;
};

}  // namespace tessel
