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
#include <string>

#include <QString>

namespace tessel {

extern std::string chosen_file_name;   // the bare file name of the last OK
extern std::string file_pattern;       // the pattern the caller placed, e.g. "*.*"
extern std::string default_extension;  // the pattern from its first character on, e.g. ".*"
extern int file_exists;                // save dialog: 1 when the chosen file already existed

// 1 on OK (the name in chosen_file_name), 0 on Cancel.
int open_file_dialog(const std::string& pattern);
int save_file_dialog(const std::string& pattern);
// The save dialog, then "Overwrite %s?" when the file existed: true when the
// caller may write the file.
bool choose_save_file(const std::string& pattern);

// chosen_file_name in the current directory, as an absolute path.
std::string chosen_file_path();

// Whether `name` matches `pattern` (* any run, ? one character, no case),
// where a name without a dot also matches a pattern ending in ".*".
bool file_name_matches(const QString& name, const QString& pattern);

}  // namespace tessel
