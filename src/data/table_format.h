#pragma once
// The layout of a table file: how fields are separated, whether numbers use a
// decimal comma, and which line (if any) names the columns. Also the rules
// for one line of a table: comments, fields (with CSV quoting) and numbers.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

enum class TableDelimiter { whitespace, tab, comma, semicolon };

struct TableFormat {
  TableDelimiter delimiter = TableDelimiter::whitespace;
  bool decimal_comma = false;
};

// What the first lines of a file tell: the detected format, the column names
// of a header row (empty without one) and the 1-based line number of that
// header (0 without one).
struct TableLayout {
  TableFormat format;
  std::vector<std::string> header;
  std::int64_t header_line = 0;
};

// `head` is the beginning of the file (a partial last line is ignored).
TableLayout detect_table_layout(std::string_view head);
// The same for numbers known to be written with a decimal comma (which then
// never separates fields).
TableLayout detect_table_layout(std::string_view head, bool decimal_comma);
// The header of `head` under a format the user chose.
TableLayout table_layout_with_format(std::string_view head, TableFormat format);

// The first `max_rows` data lines of `head` (after the header, without
// comments) split into fields, for a preview.
std::vector<std::vector<std::string>> table_preview_rows(std::string_view head, const TableLayout& layout,
                                                         std::size_t max_rows);

// Empty lines and lines whose first non-blank characters are "#", "%", "!"
// or "//" hold no data.
bool is_table_comment_or_empty(std::string_view line);

// Calls field(index, text) for each field of the line from index 0 until it
// returns false. Text is trimmed of blanks and of CSV quotes ("" inside
// quotes stands for one quote).
template <class Field>
void for_each_table_field(std::string_view line, TableDelimiter delimiter, Field field);

// The fields of a line as strings (previews, headers).
std::vector<std::string> split_table_line(std::string_view line, TableDelimiter delimiter);

// A field as a finite number by the C rules (a decimal comma in place of the
// point when `decimal_comma`).
bool parse_table_number(std::string_view field, bool decimal_comma, double& value);

// The file's bytes without a UTF-8 byte order mark.
std::string_view strip_byte_order_mark(std::string_view text);

const char* table_delimiter_name(TableDelimiter delimiter);  // "whitespace", "tab", "comma", "semicolon"
bool table_delimiter_from_text(std::string_view text, TableDelimiter& delimiter);

// ---- implementation of the template ----

namespace table_detail {
inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
inline char delimiter_char(TableDelimiter d) {
  return d == TableDelimiter::tab ? '\t' : d == TableDelimiter::comma ? ',' : d == TableDelimiter::semicolon ? ';' : ' ';
}
// A quoted field: the text between the quotes with "" made one quote, in
// `scratch`; `i` ends past the field.
std::string_view unquote(std::string_view line, std::size_t& i, char delimiter, std::string& scratch);
}  // namespace table_detail

template <class Field>
void for_each_table_field(std::string_view line, TableDelimiter delimiter, Field field) {
  using namespace table_detail;
  const std::size_t n = line.size();
  std::size_t i = 0;
  std::string scratch;
  if (delimiter == TableDelimiter::whitespace) {
    for (std::size_t index = 0;; ++index) {
      while (i < n && is_blank(line[i])) ++i;
      if (i >= n) return;
      std::string_view text;
      if (line[i] == '"') {
        text = unquote(line, i, ' ', scratch);
      } else {
        const std::size_t start = i;
        while (i < n && !is_blank(line[i])) ++i;
        text = line.substr(start, i - start);
      }
      if (!field(index, text)) return;
    }
  }
  const char d = delimiter_char(delimiter);
  for (std::size_t index = 0;; ++index) {
    while (i < n && line[i] != d && is_blank(line[i])) ++i;
    std::string_view text;
    if (i < n && line[i] == '"') {
      text = unquote(line, i, d, scratch);
    } else {
      const std::size_t start = i;
      while (i < n && line[i] != d) ++i;
      std::size_t end = i;
      while (end > start && is_blank(line[end - 1])) --end;
      text = line.substr(start, end - start);
    }
    if (!field(index, text)) return;
    if (i >= n) return;
    ++i;  // the delimiter
  }
}

}  // namespace tessel
