#pragma once
// The command numbers the menu items and toolbar buttons send, against the
// commands the program runs. An item or button whose number runs nothing, or
// a command that nothing sends, is a mistake; the main window reports each on
// standard error when it is built.
#include <string>
#include <vector>

#include "app/command_registry.h"

namespace tessel {

// One line per mismatch, in rising order of the numbers; empty when the two
// agree. A number may be sent more than once (a menu item and a button).
std::vector<std::string> command_problems(const std::vector<int>& sent, const CommandTable& table);

}  // namespace tessel
