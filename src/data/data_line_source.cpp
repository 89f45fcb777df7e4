#include "data/data_line_source.h"

#include <algorithm>
#include <cstring>

#include "data/data_line.h"

namespace tessel {

namespace {
// Room for a whole line of the longest accepted length and its line break.
constexpr std::int64_t kSmallestBlock = 4 * kDataLineLimit;

std::size_t block_size(std::int64_t requested) {
  return static_cast<std::size_t>(std::clamp(requested, kSmallestBlock, DataLineSource::kDefaultBlockBytes));
}
}  // namespace

DataLineSource::DataLineSource(std::FILE* file, std::int64_t offset, std::int64_t block_bytes)
    : read_([file](char* to, std::size_t bytes) -> std::int64_t {
        const std::size_t got = std::fread(to, 1, bytes, file);
        return got == 0 && std::ferror(file) ? -1 : static_cast<std::int64_t>(got);
      }),
      buffer_(new char[block_size(block_bytes)]),
      capacity_(block_size(block_bytes)),
      buffer_offset_(offset) {}

DataLineSource::DataLineSource(ReadBytes read, std::int64_t block_bytes)
    : read_(std::move(read)),
      buffer_(new char[block_size(block_bytes)]),
      capacity_(block_size(block_bytes)),
      buffer_offset_(0) {}

bool DataLineSource::refill() {
  if (at_end_) return false;
  if (stop_ && stop_->load(std::memory_order_relaxed)) {
    at_end_ = true;
    return false;
  }
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    buffer_offset_ += static_cast<std::int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::int64_t got = read_(buffer_.get() + end_, capacity_ - end_);
  if (got <= 0) {
    at_end_ = true;
    if (got < 0) failed_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  return true;
}

bool DataLineSource::skip_past_line_feed(std::int64_t limit) {
  for (;;) {
    const std::int64_t here = buffer_offset_ + static_cast<std::int64_t>(begin_);
    if (here >= limit) return false;
    const std::size_t window = static_cast<std::size_t>(std::min<std::int64_t>(end_ - begin_, limit - here));
    const char* start = buffer_.get() + begin_;
    const void* feed = std::memchr(start, '\n', window);
    if (feed) {
      begin_ += static_cast<std::size_t>(static_cast<const char*>(feed) - start) + 1;
      return true;
    }
    begin_ += window;
    if (begin_ == end_ && !refill()) return false;
  }
}

DataLineSource::Status DataLineSource::next(std::string_view& content, bool& had_break) {
  std::size_t searched = 0;  // bytes after begin_ already known to hold no line feed
  for (;;) {
    const char* start = buffer_.get() + begin_;
    std::size_t pending = end_ - begin_;
    line_offset_ = buffer_offset_ + static_cast<std::int64_t>(begin_);
    const void* feed = pending > searched ? std::memchr(start + searched, '\n', pending - searched) : nullptr;
    if (feed) {
      std::size_t length = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
      begin_ += length + 1;
      if (length > 0 && start[length - 1] == '\r') --length;
      content = std::string_view(start, length);
      had_break = true;
      return length + 1 >= kDataLineLimit ? Status::too_long : Status::line;
    }
    // Without a line feed in the first kDataLineLimit bytes the line is too
    // long whatever follows (even a dropped carriage return leaves enough).
    if (pending >= kDataLineLimit) {
      content = std::string_view(start, kDataLineLimit);
      had_break = false;
      return Status::too_long;
    }
    searched = pending;
    if (!refill()) {
      if (failed_) return Status::error;
      pending = end_ - begin_;
      line_offset_ = buffer_offset_ + static_cast<std::int64_t>(begin_);
      if (pending == 0) return Status::end;
      content = std::string_view(buffer_.get() + begin_, pending);
      begin_ = end_;
      had_break = false;
      return pending >= kDataLineLimit ? Status::too_long : Status::line;
    }
  }
}

}  // namespace tessel
