#include "batch/batch_table_options.h"

#include <vector>

#include "graph/file_curves.h"
#include "data/table_import.h"
#include "data/table_reader.h"

namespace tessel {

namespace {

constexpr BatchOption kTableOptions[] = {
    {"--columns", "X,Y[,S]", "read FILE as a table: X, Y and optionally the error (sigma) S of each point, each a "
                             "column number from 1 or a name of the header row"},
    {"--delimiter", "D", "with --columns: whitespace, tab, comma or semicolon (default: detected)"},
    {"--decimal-comma", "", "with --columns: numbers are written with a decimal comma (default: detected)"},
};

std::vector<std::string> split_commas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    parts.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) return parts;
    at = comma + 1;
  }
}

}  // namespace

BatchOptionTable table_option_table() { return kTableOptions; }

BatchLoad load_batch_file(CurveStore& store, AxisState& axes, const BatchArgs& args, const std::string& path,
                          std::string& why) {
  if (!args.has("--columns")) {
    if (args.has("--delimiter") || args.has("--decimal-comma")) {
      why = "--delimiter and --decimal-comma need --columns";
      return BatchLoad::bad_option;
    }
    return load_file_path(store, axes, path) ? BatchLoad::loaded : BatchLoad::refused;
  }
  const std::string head = read_table_head(path);
  TableLayout layout = detect_table_layout(head, args.has("--decimal-comma"));
  if (args.has("--delimiter")) {
    TableFormat format = layout.format;
    if (!table_delimiter_from_text(args.value("--delimiter"), format.delimiter)) {
      why = "unknown delimiter \"" + args.value("--delimiter") + "\" (whitespace, tab, comma or semicolon)";
      return BatchLoad::bad_option;
    }
    format.decimal_comma = args.has("--decimal-comma") || (format.delimiter != TableDelimiter::comma && format.decimal_comma);
    layout = table_layout_with_format(head, format);
  }
  const std::vector<std::string> names = split_commas(args.value("--columns"));
  if (names.size() < 2 || names.size() > 3) {
    why = "--columns takes X,Y or X,Y,S";
    return BatchLoad::bad_option;
  }
  std::vector<int> columns;
  for (const std::string& name : names) {
    columns.push_back(table_column_from_text(name, layout.header));
    if (columns.back() < 0) {
      why = "no column \"" + name + "\" in " + path;
      return BatchLoad::bad_option;
    }
  }
  TableImport import;
  import.path = path;
  import.layout = layout;
  import.x_column = columns[0];
  import.y_columns = {{columns[1], 0}};
  if (columns.size() == 3) import.sigma_column = columns[2];
  return import_table(store, axes, import) ? BatchLoad::loaded : BatchLoad::refused;
}

}  // namespace tessel
