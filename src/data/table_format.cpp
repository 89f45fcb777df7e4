#include "data/table_format.h"

#include <array>
#include <cstring>

#include "data/data_line.h"

namespace tessel {

namespace table_detail {

std::string_view unquote(std::string_view line, std::size_t& i, char delimiter, std::string& scratch) {
  const std::size_t n = line.size();
  const std::size_t start = ++i;
  bool doubled = false;
  while (i < n) {
    if (line[i] == '"') {
      if (i + 1 < n && line[i + 1] == '"') {
        doubled = true;
        i += 2;
        continue;
      }
      break;
    }
    ++i;
  }
  std::string_view text = line.substr(start, i - start);
  if (i < n) ++i;  // the closing quote
  // Anything between the closing quote and the delimiter is ignored.
  if (delimiter == ' ') {
    while (i < n && !is_blank(line[i])) ++i;
  } else {
    while (i < n && line[i] != delimiter) ++i;
  }
  if (!doubled) return text;
  scratch.clear();
  for (std::size_t k = 0; k < text.size(); ++k) {
    scratch += text[k];
    if (text[k] == '"') ++k;
  }
  return scratch;
}

}  // namespace table_detail

namespace {

// The complete lines of `head` that hold data or a header, with their 1-based
// line numbers; at most `limit` of them.
struct HeadLine {
  std::string_view text;
  std::int64_t number;
};

std::vector<HeadLine> content_lines(std::string_view head, std::size_t limit) {
  std::vector<HeadLine> lines;
  head = strip_byte_order_mark(head);
  std::int64_t number = 0;
  std::size_t at = 0;
  while (lines.size() < limit) {
    const std::size_t feed = head.find('\n', at);
    if (feed == std::string_view::npos) break;
    ++number;
    std::string_view line = head.substr(at, feed - at);
    at = feed + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!is_table_comment_or_empty(line)) lines.push_back({line, number});
  }
  // A head without any line break is one (possibly the only) line.
  if (lines.empty() && number == 0 && !head.empty()) {
    std::string_view line = head;
    if (line.back() == '\r') line.remove_suffix(1);
    if (!is_table_comment_or_empty(line)) lines.push_back({line, 1});
  }
  return lines;
}

std::size_t count_char_outside_quotes(std::string_view line, char c) {
  std::size_t count = 0;
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') quoted = !quoted;
    else if (ch == c && !quoted) ++count;
  }
  return count;
}

// True when every field of the line reads as a number.
bool all_numbers(std::string_view line, TableFormat format) {
  bool all = true;
  std::size_t fields = 0;
  for_each_table_field(line, format.delimiter, [&](std::size_t, std::string_view text) {
    double v;
    ++fields;
    all = parse_table_number(text, format.decimal_comma, v);
    return all;
  });
  return all && fields > 0;
}

// A digit, a comma and a digit: "0,5".
bool has_decimal_comma(std::string_view line) {
  for (std::size_t i = 1; i + 1 < line.size(); ++i)
    if (line[i] == ',' && line[i - 1] >= '0' && line[i - 1] <= '9' && line[i + 1] >= '0' && line[i + 1] <= '9') return true;
  return false;
}

TableDelimiter detect_delimiter(const std::vector<HeadLine>& lines, bool comma_allowed) {
  // The first candidate found on more than half of the lines: tab, then
  // semicolon (whose numbers may hold decimal commas), then comma.
  const std::array<std::pair<char, TableDelimiter>, 3> candidates = {
      {{'\t', TableDelimiter::tab}, {';', TableDelimiter::semicolon}, {',', TableDelimiter::comma}}};
  for (const auto& [c, delimiter] : candidates) {
    if (c == ',' && !comma_allowed) continue;
    std::size_t holding = 0;
    for (const HeadLine& line : lines)
      if (count_char_outside_quotes(line.text, c) > 0) ++holding;
    if (2 * holding > lines.size()) return delimiter;
  }
  return TableDelimiter::whitespace;
}

TableLayout layout_of(const std::vector<HeadLine>& lines, TableFormat format) {
  TableLayout layout;
  layout.format = format;
  if (lines.empty()) return layout;
  if (!all_numbers(lines.front().text, format)) {
    layout.header = split_table_line(lines.front().text, format.delimiter);
    layout.header_line = lines.front().number;
  }
  return layout;
}

constexpr std::size_t kDetectLines = 50;

}  // namespace

TableLayout detect_table_layout(std::string_view head) { return detect_table_layout(head, false); }

TableLayout detect_table_layout(std::string_view head, bool decimal_comma) {
  const std::vector<HeadLine> lines = content_lines(head, kDetectLines);
  // The header row may use a delimiter the data rows do not hold (one column);
  // judge on the data rows when there are any.
  std::vector<HeadLine> data(lines.size() > 1 ? lines.begin() + 1 : lines.begin(), lines.end());
  TableFormat format;
  format.delimiter = detect_delimiter(lines, !decimal_comma);
  if (format.delimiter == TableDelimiter::whitespace && lines.size() > 1)
    format.delimiter = detect_delimiter(data, !decimal_comma);
  format.decimal_comma = decimal_comma;
  if (format.delimiter != TableDelimiter::comma) {
    for (const HeadLine& line : data.empty() ? lines : data)
      if (has_decimal_comma(line.text)) format.decimal_comma = true;
  }
  return layout_of(lines, format);
}

TableLayout table_layout_with_format(std::string_view head, TableFormat format) {
  return layout_of(content_lines(head, 1), format);
}

std::vector<std::vector<std::string>> table_preview_rows(std::string_view head, const TableLayout& layout,
                                                         std::size_t max_rows) {
  std::vector<std::vector<std::string>> rows;
  for (const HeadLine& line : content_lines(head, max_rows + 1)) {
    if (line.number == layout.header_line) continue;
    if (rows.size() < max_rows) rows.push_back(split_table_line(line.text, layout.format.delimiter));
  }
  return rows;
}

bool is_table_comment_or_empty(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && table_detail::is_blank(line[i])) ++i;
  if (i >= line.size()) return true;
  const char c = line[i];
  return c == '#' || c == '%' || c == '!' || (c == '/' && i + 1 < line.size() && line[i + 1] == '/');
}

std::vector<std::string> split_table_line(std::string_view line, TableDelimiter delimiter) {
  std::vector<std::string> fields;
  for_each_table_field(line, delimiter, [&](std::size_t, std::string_view text) {
    fields.emplace_back(text);
    return true;
  });
  return fields;
}

bool parse_table_number(std::string_view field, bool decimal_comma, double& value) {
  if (!decimal_comma || field.find(',') == std::string_view::npos) {
    if (decimal_comma && field.find('.') != std::string_view::npos) return false;
    return parse_data_field(field, value);
  }
  char copy[128];
  if (field.size() >= sizeof copy) return false;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '.') return false;  // a point is no decimal mark here
    copy[i] = field[i] == ',' ? '.' : field[i];
  }
  return parse_data_field(std::string_view(copy, field.size()), value);
}

std::string_view strip_byte_order_mark(std::string_view text) {
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
  return text;
}

const char* table_delimiter_name(TableDelimiter delimiter) {
  switch (delimiter) {
    case TableDelimiter::tab: return "tab";
    case TableDelimiter::comma: return "comma";
    case TableDelimiter::semicolon: return "semicolon";
    default: return "whitespace";
  }
}

bool table_delimiter_from_text(std::string_view text, TableDelimiter& delimiter) {
  struct Name {
    std::string_view a, b;
    TableDelimiter d;
  };
  const Name names[] = {{"whitespace", " ", TableDelimiter::whitespace},
                        {"tab", "\t", TableDelimiter::tab},
                        {"comma", ",", TableDelimiter::comma},
                        {"semicolon", ";", TableDelimiter::semicolon}};
  for (const Name& n : names)
    if (text == n.a || text == n.b) {
      delimiter = n.d;
      return true;
    }
  return false;
}

}  // namespace tessel
