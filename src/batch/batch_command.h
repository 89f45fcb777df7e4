#pragma once
// Subcommands of tessel-batch. Each lives in its own src/batch/*.cpp, which
// hands out its description: its synopsis, a line of what it does, its option
// tables and its handler; main.cpp lists them. The tables are the one
// list of the options: the command line is read by them (before the handler
// runs) and `--help` prints them, so a new option is one line in its table
// and the code that uses it.
#include <map>
#include <span>
#include <string>
#include <vector>

namespace tessel {

struct BatchOption {
  const char* name;   // "--output"
  const char* value;  // what follows it ("OUT.png"); "" for a switch
  const char* help;   // what it does, for --help
};
using BatchOptionTable = std::span<const BatchOption>;

// The arguments after the subcommand, read by its option tables.
struct BatchArgs {
  std::vector<std::string> given;              // the arguments as they were given
  std::vector<std::string> operands;           // everything that is not an option, in order
  std::map<std::string, std::string> options;  // option -> value ("" for a switch); the last one given wins
  bool has(const std::string& option) const { return options.count(option) != 0; }
  std::string value(const std::string& option, const std::string& fallback = std::string()) const;
};

// Returns the exit status.
using BatchHandler = int (*)(const BatchArgs& args);

struct BatchCommand {
  const char* name;
  const char* synopsis;  // the arguments, as in "tessel-batch NAME SYNOPSIS"
  const char* summary;   // what it does, one sentence
  std::vector<BatchOptionTable> options;
  std::string notes;     // what it prints and its failures, for --help; "\n\n" between paragraphs
  BatchHandler handler;
};

BatchCommand eval_batch_command();
BatchCommand fit_batch_command();
BatchCommand plot_batch_command();
BatchCommand read_batch_command();

// Prints "tessel-batch NAME: WHY" and the usage line on standard error;
// returns 2, the status of a wrong command line.
int batch_usage_error(const char* name, const std::string& why);

}  // namespace tessel
