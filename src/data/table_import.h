#pragma once
// A table file into the store: one curve per chosen Y column, all with the
// same X (a column or the row number), one of them optionally with σ.
#include <cstdint>
#include <string>
#include <vector>

#include "data/table_format.h"

namespace tessel {

constexpr int kRowNumber = -1;  // as the X column: x is the number of the point, from 1

struct TableYColumn {
  int column = 0;  // field index from 0
  int axis = 0;    // Y axis 0 or 1
};

struct TableImport {
  std::string path;
  TableLayout layout;
  int x_column = kRowNumber;
  std::vector<TableYColumn> y_columns;
  int sigma_column = -1;  // field index, or -1 for none
  int sigma_of = 0;       // the Y column (index into y_columns) σ belongs to
};

// import_table (graph/file_curves.h) adds the curves of a TableImport.

// A column as the user names it: a number from 1 or a header name. The field
// index from 0, or -1 when it names no column.
int table_column_from_text(const std::string& text, const std::vector<std::string>& header);

}  // namespace tessel
