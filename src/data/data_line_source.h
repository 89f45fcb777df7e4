#pragma once
// Streams the lines of a data file in large blocks without holding the file:
// each call gives one line (at most the first kDataLineLimit characters are
// ever needed), so a file of any size or one enormous line costs one block of
// memory.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

namespace tessel {

class DataLineSource {
 public:
  enum class Status {
    line,      // `content` holds the line without its line break
    too_long,  // the line has kDataLineLimit characters or more
    end,       // no more lines
    error,     // the file could not be read
  };

  // Reads `file` from its current position, which is file offset `offset`,
  // in blocks of `block_bytes` (a short range of a file needs no large block).
  explicit DataLineSource(std::FILE* file, std::int64_t offset = 0, std::int64_t block_bytes = kDefaultBlockBytes);
  // Reads through `read`, which returns the bytes it put (0 at the end, -1 on
  // failure): a stream with no position of its own.
  using ReadBytes = std::function<std::int64_t(char* to, std::size_t bytes)>;
  explicit DataLineSource(ReadBytes read, std::int64_t block_bytes = kDefaultBlockBytes);

  static constexpr std::int64_t kDefaultBlockBytes = 256 << 10;

  // The next line. A carriage return just before the line feed is dropped (as
  // text-mode reading does); `had_break` tells whether the line ended with a
  // line feed (only the file's last line may not). `content` stays valid until
  // the next call.
  Status next(std::string_view& content, bool& had_break);

  // File offset of the first character of the line `next` returned last.
  std::int64_t line_offset() const { return line_offset_; }

  // Discards everything up to and including the next line feed; false when the
  // file ended (or failed) first, or when no line feed lies before file offset
  // `limit`.
  bool skip_past_line_feed(std::int64_t limit = INT64_MAX);

  // Reading ends as at the end of the file once `*stop` is true (checked at
  // every block): another range has decided the file already.
  void stop_when(const std::atomic<bool>* stop) { stop_ = stop; }

  bool failed() const { return failed_; }

 private:
  bool refill();

  ReadBytes read_;
  const std::atomic<bool>* stop_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::int64_t buffer_offset_;  // file offset of buffer_[0]
  std::int64_t line_offset_ = 0;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  bool failed_ = false;
};

}  // namespace tessel
