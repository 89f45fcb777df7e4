// tessel-batch: Tessel's command-line companion. Reads data, fits models and
// draws pictures without a window.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "batch/batch_command.h"
#include "batch/batch_help.h"

namespace tessel {
namespace {

// The commands by name.
std::map<std::string, BatchCommand> batch_commands() {
  std::map<std::string, BatchCommand> commands;
  for (BatchCommand (*describe)() : {&eval_batch_command, &fit_batch_command, &plot_batch_command, &read_batch_command}) {
    BatchCommand command = describe();
    commands.emplace(command.name, std::move(command));
  }
  return commands;
}

const BatchOption* find_option(const BatchCommand& command, const std::string& name) {
  for (const BatchOptionTable& table : command.options)
    for (const BatchOption& option : table)
      if (name == option.name) return &option;
  return nullptr;
}

bool is_help(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

std::string BatchArgs::value(const std::string& option, const std::string& fallback) const {
  const auto it = options.find(option);
  return it == options.end() ? fallback : it->second;
}

int batch_usage_error(const char* name, const std::string& why) {
  const std::map<std::string, BatchCommand> commands = batch_commands();
  const auto it = commands.find(name);
  std::fprintf(stderr, "tessel-batch %s: %s\nusage: tessel-batch %s %s\n", name, why.c_str(), name,
               it == commands.end() ? "" : it->second.synopsis);
  return 2;
}

namespace {

// Options start with "--"; "--" alone ends them.
bool read_args(const BatchCommand& command, const std::vector<std::string>& args, BatchArgs& out,
               std::string& error) {
  out.given = args;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      out.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    const BatchOption* option = find_option(command, arg);
    if (!option) {
      error = "unknown option " + arg;
      return false;
    }
    if (*option->value == '\0') {
      out.options[arg] = std::string();
    } else if (i + 1 < args.size()) {
      out.options[arg] = args[++i];
    } else {
      error = arg + " needs a value (" + option->value + ")";
      return false;
    }
  }
  return true;
}

std::vector<const BatchCommand*> all_commands(const std::map<std::string, BatchCommand>& by_name) {
  std::vector<const BatchCommand*> commands;
  for (const auto& [name, command] : by_name) commands.push_back(&command);
  return commands;
}

}  // namespace
}  // namespace tessel

int main(int argc, char** argv) {
  using namespace tessel;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::map<std::string, BatchCommand> commands = batch_commands();
  if (args.empty()) {
    std::fputs(batch_program_help(all_commands(commands)).c_str(), stderr);
    return 2;
  }
  if (is_help(args[0]) || args[0] == "help") {
    const auto it = args.size() > 1 ? commands.find(args[1]) : commands.end();
    const std::string help =
        it != commands.end() ? batch_command_help(it->second) : batch_program_help(all_commands(commands));
    std::fputs(help.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (args[0] == "--version") {
    std::printf("%s\n", batch_version_text());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  const auto it = commands.find(args[0]);
  if (it == commands.end()) {
    std::fprintf(stderr, "tessel-batch: unknown command \"%s\" (tessel-batch --help lists them)\n", args[0].c_str());
    return 2;
  }
  const BatchCommand& command = it->second;
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  for (const std::string& arg : rest) {
    if (arg == "--") break;
    if (is_help(arg)) {
      std::fputs(batch_command_help(command).c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
  }
  BatchArgs parsed;
  std::string error;
  if (!read_args(command, rest, parsed, error)) return batch_usage_error(command.name, error);
  return command.handler(parsed);
}
