#pragma once
// Reads chosen columns of a table file (any line length, any number of
// columns) into arrays the caller provides. Large files are read in byte
// ranges by several threads: a first pass counts line feeds to size the
// arrays, a second parses each range straight into its place. A file that
// holds a double quote is read by one thread, since a quoted field may hold a
// line break.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/table_format.h"

namespace tessel {

struct TableRequest {
  TableFormat format;
  std::int64_t header_line = 0;  // this line (from 1) is not data; 0: none
  std::vector<int> columns;      // field indexes from 0, in the order of the arrays
};

struct TableReadResult {
  int refused = 0;  // 0, or the notice that refuses the file (31, 28, 44)
  std::int64_t rows = 0;
  std::int64_t skipped = 0;             // data lines whose chosen fields are not all finite numbers
  std::int64_t first_skipped_line = 0;  // from 1
};

// Gives one array per requested column, each with room for `max_rows`
// values, or an empty vector when there is no room (the read is then refused
// with 44). Rows are left packed from index 0.
using TableAllocate = std::function<std::vector<double*>(std::int64_t max_rows)>;

// Large files are read in byte ranges of about this size; tests take small
// files through several ranges with a few bytes. 0 or less means the default.
constexpr std::int64_t kTableChunkBytes = 4 << 20;

TableReadResult read_table(const std::string& path, const TableRequest& request, const TableAllocate& allocate,
                           std::int64_t chunk_bytes = kTableChunkBytes);

// The first `bytes` bytes of a file (for detection and the preview); empty
// when it cannot be read.
std::string read_table_head(const std::string& path, std::size_t bytes = 64 << 10);

}  // namespace tessel
