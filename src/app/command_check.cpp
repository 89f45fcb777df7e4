#include "app/command_check.h"

#include <set>

namespace tessel {

std::vector<std::string> command_problems(const std::vector<int>& sent, const CommandTable& table) {
  const std::set<int> numbers(sent.begin(), sent.end());
  std::vector<std::string> problems;
  for (int id : numbers) {
    const CommandEntry* entry = table.find(id);
    if (!entry || !entry->handler)
      problems.push_back("menu item or toolbar button " + std::to_string(id) + " has no command");
  }
  for (const auto& [id, entry] : table.entries())
    if (!numbers.count(id))
      problems.push_back("command " + std::to_string(id) + " has no menu item or toolbar button");
  return problems;
}

}  // namespace tessel
