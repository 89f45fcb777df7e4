#pragma once
// The program's own file selection dialogs: the open dialog "Load File"
// (ABRIRARCHIVO) and the save dialog "Save file" (GUARDARARCHIVO).
//
// The edit field takes a file name, a directory or a pattern with * and ?;
// list 102 shows the files of the current directory that match the pattern,
// list 1002 shows "../", the subdirectories and, in place of drives, the root
// "/" and the home directory "~/". Moving between directories changes the
// program's current directory, which persists for the run: the dialogs return
// a bare file name that callers open relative to it.
#include <optional>
#include <string>

#include <QString>

namespace tessel {

// What OK chose: a bare file name in the current directory.
struct ChosenFile {
  std::string name;
  bool existed = false;  // save dialog: the file was there before (else it was created empty)
  std::string path() const;  // the name in the current directory, as an absolute path
};

// `pattern` is what the dialog lists, e.g. "*.*"; from its first character on
// it is the extension a name without one takes, e.g. ".*". nullopt on Cancel.
std::optional<ChosenFile> open_file_dialog(const std::string& pattern);
std::optional<ChosenFile> save_file_dialog(const std::string& pattern);
// The save dialog, then "Overwrite %s?" when the file existed: the file when
// the caller may write it.
std::optional<ChosenFile> choose_save_file(const std::string& pattern);

// Whether `name` matches `pattern` (* any run, ? one character, no case),
// where a name without a dot also matches a pattern ending in ".*".
bool file_name_matches(const QString& name, const QString& pattern);

}  // namespace tessel
