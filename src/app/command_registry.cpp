#include "app/command_registry.h"

namespace tessel {

bool usable_in(Usable usable, const MenuState& state) {
  switch (usable) {
    case Usable::always: return true;
    case Usable::with_curves: return state.curves;
    case Usable::with_model: return state.curves && state.model;
    case Usable::with_finished_fit: return state.curves && state.finished_fit;
  }
  return true;
}

CommandTable::CommandTable(std::span<const CommandList> lists) {
  for (const CommandList& list : lists)
    for (const CommandEntry& entry : list) add(entry);
}

void CommandTable::add(const CommandEntry& entry) { entries_[number(entry.id)] = entry; }

const CommandEntry* CommandTable::find(int id) const {
  const auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace tessel
