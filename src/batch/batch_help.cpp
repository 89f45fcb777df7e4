#include "batch/batch_help.h"

#include <algorithm>
#include <utility>

namespace tessel {

namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kHelpColumn = 26;

// Appends text wrapped at kWidth with every line indented by `indent`; the
// first line continues `out`'s last line when first_column > 0. Lines of
// text that start with a space are kept as they are (tables, examples).
void append_wrapped(std::string& out, const std::string& text, std::size_t indent, std::size_t first_column = 0) {
  std::size_t column = first_column;  // 0: nothing written on this line yet
  std::size_t i = 0;
  auto start_line = [&] {
    if (column == 0) {
      out.append(indent, ' ');
      column = indent;
    }
  };
  bool line_start = true;
  while (i < text.size()) {
    if (text[i] == '\n') {
      out += '\n';
      ++i;
      column = 0;
      line_start = true;
      continue;
    }
    if (line_start && text[i] == ' ') {  // a preformatted line
      const std::size_t end = std::min(text.find('\n', i), text.size());
      start_line();
      out.append(text, i, end - i);
      column += end - i;
      i = end;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\n') ++i;
    const std::size_t length = i - start;
    if (!line_start && column + 1 + length > kWidth) {
      out += '\n';
      column = 0;
    } else if (!line_start) {
      out += ' ';
      ++column;
    }
    start_line();
    out.append(text, start, length);
    column += length;
    line_start = false;
    while (i < text.size() && text[i] == ' ') ++i;
  }
  out += '\n';
}

void append_option(std::string& out, const BatchOption& option) {
  std::string head = std::string("  ") + option.name;
  if (*option.value) head += std::string(" ") + option.value;
  out += head;
  if (head.size() + 2 <= kHelpColumn) {
    out.append(kHelpColumn - head.size(), ' ');
  } else {
    out += '\n';
    out.append(kHelpColumn, ' ');
  }
  append_wrapped(out, option.help, kHelpColumn, kHelpColumn);
}

// A table already listed under an earlier command (the shared fit options)
// is named instead of repeated.
using ListedTables = std::vector<std::pair<const BatchOption*, const char*>>;

void append_options(std::string& out, const BatchCommand& command, ListedTables* listed) {
  for (const BatchOptionTable& table : command.options) {
    if (table.empty()) continue;
    const char* listed_under = nullptr;
    if (listed) {
      for (const auto& [data, name] : *listed)
        if (data == table.data()) listed_under = name;
      if (!listed_under) listed->emplace_back(table.data(), command.name);
    }
    if (!listed_under) {
      for (const BatchOption& option : table) append_option(out, option);
      continue;
    }
    std::string names;
    for (const BatchOption& option : table) names += std::string(names.empty() ? "" : ", ") + option.name;
    append_wrapped(out, std::string("and the options of ") + listed_under + ": " + names, 2);
  }
}

bool has_options(const BatchCommand& command) {
  for (const BatchOptionTable& table : command.options)
    if (!table.empty()) return true;
  return false;
}

// The notes after a blank line when something stands above them in the section.
void append_notes(std::string& out, const BatchCommand& command, std::size_t indent, bool blank_line) {
  if (command.notes.empty()) return;
  std::string notes = command.notes;
  while (!notes.empty() && notes.back() == '\n') notes.pop_back();
  if (blank_line) out += '\n';
  append_wrapped(out, notes, indent);
}

constexpr const char* kExitStatus =
    "Exit status:\n"
    "  0  the command did its work\n"
    "  1  a file could not be read or written, a formula or fit was refused, or\n"
    "     the fit failed; the reason (the program's notice) is on standard error\n"
    "  2  the command line was wrong (unknown command or option, missing value)\n";

}  // namespace

std::string batch_command_help(const BatchCommand& command) {
  std::string out = std::string("Usage: tessel-batch ") + command.name + " " + command.synopsis + "\n";
  append_wrapped(out, command.summary, 0);
  if (has_options(command)) {
    out += "\nOptions:\n";
    append_options(out, command, nullptr);
  }
  append_notes(out, command, 0, true);
  out += '\n';
  out += kExitStatus;
  return out;
}

std::string batch_program_help(const std::vector<const BatchCommand*>& commands) {
  std::string out =
      "Usage: tessel-batch COMMAND [ARGUMENT...]\n"
      "  or:  tessel-batch COMMAND --help\n"
      "  or:  tessel-batch --help | --version\n";
  append_wrapped(out,
                 "Tessel's command-line companion: reads data files as the program's Load file does, fits "
                 "models to them and draws pictures of the graph, without a window.",
                 0);
  out += "\nCommands:\n";
  for (const BatchCommand* command : commands) {
    out += std::string("  ") + command->name + " " + command->synopsis + "\n";
    append_wrapped(out, command->summary, 6);
  }
  ListedTables listed;
  for (const BatchCommand* command : commands) {
    if (!has_options(*command) && command->notes.empty()) continue;
    out += std::string("\nThe ") + command->name + " command:\n";
    append_options(out, *command, &listed);
    append_notes(out, *command, 2, has_options(*command));
  }
  out += '\n';
  out += kExitStatus;
  return out;
}

const char* batch_version_text() { return "tessel-batch (Tessel) " TESSEL_VERSION; }

}  // namespace tessel
