#pragma once
// File > Import table: the IMPORTTABLE dialog chooses a file (with the
// program's own file dialog), its delimiter and decimal mark, the X column
// (or the row number), the Y columns with their Y axes and an error column
// for one of them; OK imports the table.
#include <optional>

#include "data/table_import.h"

namespace tessel {

struct App;

// What the dialog's OK describes; nullopt on Cancel.
std::optional<TableImport> run_import_table_dialog();

void import_table_command(App&);

}  // namespace tessel
