#include "app/command_registry.h"

namespace tessel {

CommandTable::CommandTable(std::span<const CommandList> lists) {
  for (const CommandList& list : lists)
    for (const CommandEntry& entry : list) add(entry);
}

void CommandTable::add(const CommandEntry& entry) { entries_[entry.id] = entry; }

const CommandEntry* CommandTable::find(int id) const {
  const auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace tessel
