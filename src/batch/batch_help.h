#pragma once
// The texts of `tessel-batch --help` and `tessel-batch NAME --help`, made
// from the registered commands and their option tables.
#include <string>
#include <vector>

#include "batch/batch_command.h"

namespace tessel {

// One command: usage line, what it does, its options and its notes.
std::string batch_command_help(const BatchCommand& command);
// The whole program: usage, the list of commands, then every command's
// options and notes, and the exit statuses.
std::string batch_program_help(const std::vector<const BatchCommand*>& commands);
// "tessel-batch (Tessel) VERSION"
const char* batch_version_text();

}  // namespace tessel
