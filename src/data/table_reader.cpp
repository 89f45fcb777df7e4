#include "data/table_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "data/data_file_reader.h"
#include "data/parallel_ranges.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessel {

namespace {

constexpr std::int64_t kMaxChunks = 64;
constexpr unsigned kMaxThreads = 8;
constexpr std::size_t kBlockBytes = 1 << 20;

class Fd {
 public:
  explicit Fd(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// pread until `bytes` are read or the file ends; -1 on failure.
std::int64_t read_at(int fd, char* to, std::size_t bytes, std::int64_t offset) {
  std::size_t got = 0;
  while (got < bytes) {
    const ssize_t r = ::pread(fd, to + got, bytes - got, static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return static_cast<std::int64_t>(got);
}

struct Range {
  std::int64_t begin = 0, end = 0;  // owns the lines that start in [begin, end)
  // Pass 1.
  std::int64_t line_feeds = 0;  // in [begin - 1, end - 1)
  bool quotes = false;
  bool failed = false;
  // Pass 2.
  std::int64_t row_base = 0;
  std::int64_t first_line = 0;
  std::int64_t rows = 0, skipped = 0, first_skipped = 0;
};

void count_line_feeds(int fd, Range& range, std::int64_t size) {
  const std::int64_t from = std::max<std::int64_t>(range.begin - 1, 0);
  const std::int64_t to = std::min(range.end, size) - 1;
  std::vector<char> block(kBlockBytes);
  for (std::int64_t at = from; at < to;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(to - at, kBlockBytes));
    const std::int64_t got = read_at(fd, block.data(), want, at);
    if (got <= 0) {
      range.failed = got < 0;
      return;
    }
    const char* p = block.data();
    const char* e = p + got;
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(e - p))))) {
      ++range.line_feeds;
      ++p;
    }
    if (!range.quotes && std::memchr(block.data(), '"', static_cast<std::size_t>(got))) range.quotes = true;
    at += got;
  }
}

// The lines that start in [start, end) of the file, each at most once in
// memory: the buffer grows only for a line longer than it.
class RangeLines {
 public:
  RangeLines(int fd, std::int64_t start, std::int64_t end, bool quotes)
      : fd_(fd), offset_(start), end_(end), quotes_(quotes), buffer_(kBlockBytes) {}

  // False at the end of the range or of the file; `failed` tells which.
  bool next(std::string_view& line) {
    if (line_start() >= end_) return false;
    std::size_t scan = begin_;
    bool quoted = false;
    for (;;) {
      const char* base = buffer_.data();
      std::size_t feed = std::string_view::npos;
      if (!quotes_) {
        const void* f = std::memchr(base + scan, '\n', filled_ - scan);
        if (f) feed = static_cast<std::size_t>(static_cast<const char*>(f) - base);
        else scan = filled_;
      } else {
        for (; scan < filled_; ++scan) {
          if (base[scan] == '"') quoted = !quoted;
          else if (base[scan] == '\n' && !quoted) {
            feed = scan;
            break;
          }
        }
      }
      if (feed != std::string_view::npos) {
        line = std::string_view(base + begin_, feed - begin_);
        begin_ = feed + 1;
        return true;
      }
      if (at_end_) {
        if (begin_ == filled_) return false;
        line = std::string_view(base + begin_, filled_ - begin_);
        begin_ = filled_;
        return true;
      }
      scan -= begin_;
      if (!refill()) return false;
    }
  }

  // Skips the partial line the range begins in; false when none starts before its end.
  bool skip_partial_line() {
    std::string_view ignored;
    const std::int64_t keep = end_;
    end_ = std::numeric_limits<std::int64_t>::max();
    const bool any = next(ignored);
    end_ = keep;
    return any && line_start() < end_;
  }

  bool failed() const { return failed_; }

 private:
  std::int64_t line_start() const { return offset_ + static_cast<std::int64_t>(begin_); }

  bool refill() {
    // Keep the unfinished line at the front; grow when it fills the buffer.
    const std::size_t keep = filled_ - begin_;
    std::memmove(buffer_.data(), buffer_.data() + begin_, keep);
    offset_ += static_cast<std::int64_t>(begin_);
    begin_ = 0;
    filled_ = keep;
    if (filled_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    const std::int64_t got = read_at(fd_, buffer_.data() + filled_, buffer_.size() - filled_,
                                     offset_ + static_cast<std::int64_t>(filled_));
    if (got < 0) {
      failed_ = true;
      return false;
    }
    if (got == 0) at_end_ = true;
    filled_ += static_cast<std::size_t>(got);
    return true;
  }

  int fd_;
  std::int64_t offset_;  // file offset of buffer_[0]
  std::int64_t end_;
  bool quotes_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, filled_ = 0;
  bool at_end_ = false, failed_ = false;
};

struct RowParser {
  const TableRequest& request;
  std::vector<int> slot_of_field;  // -1 for fields not asked for
  std::size_t last_field = 0;

  explicit RowParser(const TableRequest& r) : request(r) {
    int highest = 0;
    for (int c : r.columns) highest = std::max(highest, c);
    slot_of_field.assign(static_cast<std::size_t>(highest) + 1, -1);
    for (std::size_t s = 0; s < r.columns.size(); ++s) slot_of_field[static_cast<std::size_t>(r.columns[s])] = static_cast<int>(s);
    last_field = static_cast<std::size_t>(highest);
  }

  // True when every chosen field of the line is a finite number.
  bool parse(std::string_view line, double* values) const {
    std::size_t found = 0;
    bool good = true;
    for_each_table_field(line, request.format.delimiter, [&](std::size_t index, std::string_view text) {
      const int slot = slot_of_field[index];
      if (slot >= 0) {
        if (!parse_table_number(text, request.format.decimal_comma, values[slot])) {
          good = false;
          return false;
        }
        ++found;
      }
      return index < last_field;
    });
    return good && found == request.columns.size();
  }
};

void read_range(int fd, Range& range, const RowParser& parser, bool quotes, const std::vector<double*>& to) {
  // A later range starts one byte early: the partial line it skips then ends
  // at the line feed just before its first byte when a line starts there.
  RangeLines lines(fd, range.begin > 0 ? range.begin - 1 : 0, range.end, quotes);
  if (range.begin > 0 && !lines.skip_partial_line()) {
    range.failed = lines.failed();
    return;
  }
  const std::size_t columns = to.size();
  std::vector<double> values(columns);
  std::int64_t number = range.first_line - 1;
  std::string_view line;
  while (lines.next(line)) {
    ++number;
    if (number == 1) line = strip_byte_order_mark(line);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (number == parser.request.header_line || is_table_comment_or_empty(line)) continue;
    if (parser.parse(line, values.data())) {
      const std::int64_t at = range.row_base + range.rows++;
      for (std::size_t c = 0; c < columns; ++c) to[c][at] = values[c];
    } else if (range.skipped++ == 0) {
      range.first_skipped = number;
    }
  }
  range.failed = lines.failed();
}

}  // namespace

std::string read_table_head(const std::string& path, std::size_t bytes) {
  Fd fd(path);
  if (fd.get() < 0) return {};
  std::string head(bytes, '\0');
  const std::int64_t got = read_at(fd.get(), head.data(), bytes, 0);
  head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return head;
}

TableReadResult read_table(const std::string& path, const TableRequest& request, const TableAllocate& allocate,
                           std::int64_t chunk_bytes) {
  if (chunk_bytes <= 0) chunk_bytes = kTableChunkBytes;
  TableReadResult result;
  Fd fd(path);
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    result.refused = kErrorOpeningFile;
    return result;
  }
  if (request.columns.empty()) {
    result.refused = kErrorReadingFile;
    return result;
  }
  const std::int64_t size = info.st_size;
  const std::int64_t count = std::clamp<std::int64_t>(size / chunk_bytes, 1, kMaxChunks);
  std::vector<Range> ranges(static_cast<std::size_t>(count));
  for (std::int64_t k = 0; k < count; ++k) {
    ranges[k].begin = k * size / count;
    ranges[k].end = k + 1 == count ? size : (k + 1) * size / count;
  }
  const unsigned threads = size >= 2 * kTableChunkBytes ? kMaxThreads : 1;
  run_ranges_in_parallel(ranges.size(), threads, [&](std::size_t k) { count_line_feeds(fd.get(), ranges[k], size); });
  bool quotes = false;
  std::int64_t line_feeds = 0;
  for (const Range& r : ranges) {
    if (r.failed) {
      result.refused = kErrorReadingFile;
      return result;
    }
    quotes = quotes || r.quotes;
    line_feeds += r.line_feeds;
  }
  if (quotes) {
    // One range over the whole file: a quoted field may hold a line break.
    Range whole;
    whole.end = size;
    whole.line_feeds = line_feeds;
    ranges.assign(1, whole);
  }
  std::int64_t max_rows = 0, feeds_before = 0;
  for (std::size_t k = 0; k < ranges.size(); ++k) {
    ranges[k].row_base = max_rows;
    ranges[k].first_line = 1 + feeds_before + (k > 0 ? 1 : 0);
    max_rows += ranges[k].line_feeds + 1;
    feeds_before += ranges[k].line_feeds;
  }
  const std::vector<double*> to = allocate(max_rows);
  if (to.size() != request.columns.size()) {
    result.refused = kNoRoomForPoints;
    return result;
  }
  const RowParser parser(request);
  run_ranges_in_parallel(ranges.size(), quotes ? 1 : threads,
                         [&](std::size_t k) { read_range(fd.get(), ranges[k], parser, quotes, to); });
  for (const Range& r : ranges) {
    if (r.failed) {
      result.refused = kErrorReadingFile;
      return result;
    }
    // Pack the rows of each range after those of the ranges before it.
    if (r.row_base != result.rows)
      for (double* column : to) std::memmove(column + result.rows, column + r.row_base, static_cast<std::size_t>(r.rows) * sizeof(double));
    result.rows += r.rows;
    if (r.skipped > 0 && result.skipped == 0) result.first_skipped_line = r.first_skipped;
    result.skipped += r.skipped;
  }
  return result;
}

}  // namespace tessel
