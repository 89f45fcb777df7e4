#pragma once
// The data commands of the File and Edit menus: Load file (100), Save file
// (300), Enter data (1234), Edit data (175), Edit file (176).
#include <string>

#include "app/command_registry.h"
#include "ui/data/file_dialogs.h"

namespace tessel {

struct App;
struct CurveStore;

void load_command(App&);
void save_command(App&);
// Writes the chosen curve's points (the selected range) to `file`; unless
// `curve_chosen` the curve is asked for first. "File saved" when the file is
// complete; a failed write keeps the old file.
void write_data_file(CurveStore& store, const ChosenFile& file, bool curve_chosen);

void enter_data_command(App&);
void edit_data_command(App&);
void edit_file_command(App&);

CommandList load_save_commands();     // 100, 300
CommandList data_editor_commands();   // 1234, 175, 176
CommandList import_table_commands();  // 4300

}  // namespace tessel
