#include "data/table_import.h"

#include <algorithm>
#include <cstdlib>

namespace tessel {

int table_column_from_text(const std::string& text, const std::vector<std::string>& header) {
  if (text.empty()) return -1;
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const long n = text.size() > 6 ? 0 : std::strtol(text.c_str(), nullptr, 10);
    return n >= 1 ? static_cast<int>(n - 1) : -1;
  }
  for (std::size_t i = 0; i < header.size(); ++i)
    if (header[i] == text) return static_cast<int>(i);
  return -1;
}

}  // namespace tessel
