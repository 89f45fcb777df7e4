#include "data/data_stream_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "data/curve_store.h"
#include "data/data_line.h"
#include "data/data_line_source.h"

namespace tessel {

namespace {

constexpr std::int64_t kFirstRoom = 4096;

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Bytes as they come; -1 when the stream fails or stays silent too long.
std::int64_t read_some(int fd, char* to, std::size_t bytes, int idle_ms) {
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    const int n = ::poll(&ready, 1, idle_ms);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    const ssize_t got = ::read(fd, to, bytes);
    if (got >= 0) return got;
    if (errno != EAGAIN && errno != EINTR) return -1;
  }
}

}  // namespace

int read_stream_points(CurveStore& store, const std::string& path, ReaderCounts& counts,
                       std::chrono::milliseconds idle_limit) {
  counts = ReaderCounts{};
  // Without O_NONBLOCK, opening a pipe waits for a writer for ever.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return kErrorOpeningFile;
  const int idle_ms = static_cast<int>(std::min<std::int64_t>(idle_limit.count(), 1 << 30));
  DataLineSource source([&](char* to, std::size_t bytes) { return read_some(file.fd, to, bytes, idle_ms); });

  const std::int64_t first = store.next_free_index();
  std::int64_t room = 0;  // points reserved past `first`
  std::string last_line;
  std::int64_t physical = 0;
  std::string_view content;
  bool had_break = false;
  for (;;) {
    const auto status = source.next(content, had_break);
    if (status == DataLineSource::Status::end) break;
    if (status == DataLineSource::Status::error) return kErrorReadingFile;
    if (status == DataLineSource::Status::too_long) return kTooManyColumns;
    ++physical;
    last_line.assign(content);
    if (content.empty() && had_break) continue;
    if (first + ++counts.data_line_count > store.point_capacity) return kNoRoomForPoints;
    double x, y;
    if (!parse_point_line(content, x, y)) {
      if (counts.skipped_lines++ == 0) counts.first_skipped_line = physical;
      continue;
    }
    if (counts.point_index == room) {
      room = std::min(std::max(2 * room, kFirstRoom), store.point_capacity - first);
      if (counts.point_index == room || !reserve_points(store, room)) return kNoRoomForPoints;
    }
    store.x_values[first + counts.point_index] = x;
    store.y_values[first + counts.point_index] = y;
    ++counts.point_index;
  }
  // As for files: no data, or a last line that is not two fields, is refused.
  if (counts.data_line_count == 0 || count_fields(last_line) != 2 || counts.point_index == 0)
    return kErrorReadingFile;
  return 0;
}

}  // namespace tessel
