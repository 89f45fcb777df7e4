#include "data/data_file_reader.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "base/messages.h"
#include "data/curve_store.h"
#include "data/data_line.h"
#include "data/data_line_source.h"
#include "data/data_stream_reader.h"
#include "data/parallel_ranges.h"

#include <unistd.h>

namespace tessel {

namespace {

constexpr int kLinesSkipped = 127;

// Large files are read in byte ranges by several threads; each range owns the
// lines that start in it. Small files are one range read on the caller's thread.
constexpr int kMaxChunks = 64;
constexpr unsigned kMaxThreads = 8;
constexpr std::int64_t kToEnd = std::numeric_limits<std::int64_t>::max();

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle open_for_reading(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return nullptr;
  return FileHandle(std::fopen(path.c_str(), "rb"));
}

std::string cut_to_characters(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t cut = limit;
  // Step back over UTF-8 continuation bytes so no character is split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut));
}

// A byte range of the file: it owns the lines whose first byte lies in
// [nominal_begin, nominal_end).
struct Chunk {
  std::int64_t nominal_begin = 0;
  std::int64_t nominal_end = kToEnd;
  std::int64_t block_bytes = DataLineSource::kDefaultBlockBytes;
  // Pass 1.
  std::int64_t start = -1;  // offset of its first line; -1 when it owns none
  std::int64_t data_lines = 0;
  std::int64_t physical_lines = 0;
  std::string last_line;  // its last line, empty or not
  bool too_long = false;
  bool failed = false;       // the file could not be read
  bool not_opened = false;   // the file could not be opened (it went away)
  // Pass 2.
  std::int64_t stored = 0;
  std::int64_t skipped = 0;
  std::int64_t first_skipped = 0;  // physical line within the chunk, from 1
  bool changed = false;
};

bool is_regular_file(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The size of a regular file, -1 for anything else.
std::int64_t regular_file_size(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return -1;
  auto bytes = std::filesystem::file_size(path, ec);
  return ec ? -1 : static_cast<std::int64_t>(bytes);
}

std::vector<Chunk> plan_chunks(std::int64_t size, std::int64_t chunk_bytes) {
  if (size < 0) size = 0;
  if (chunk_bytes <= 0) chunk_bytes = kReaderChunkBytes;
  std::int64_t count = std::clamp<std::int64_t>(size / chunk_bytes, 1, kMaxChunks);
  std::vector<Chunk> chunks(static_cast<std::size_t>(count));
  for (std::int64_t k = 0; k < count; ++k) {
    chunks[k].nominal_begin = k * size / count;
    chunks[k].nominal_end = k + 1 == count ? kToEnd : (k + 1) * size / count;
    // A range reads its bytes and at most the rest of its last line.
    if (size > 0) chunks[k].block_bytes = (k + 1) * size / count - chunks[k].nominal_begin + 2 * kDataLineLimit;
  }
  return chunks;
}

// Runs work(k) for every chunk, on up to kMaxThreads threads when the file is
// large enough to repay starting them.
template <class Work>
void for_each_chunk(const std::vector<Chunk>& chunks, Work work) {
  const bool large = chunks.back().nominal_begin >= kReaderChunkBytes;
  run_ranges_in_parallel(chunks.size(), large ? kMaxThreads : 1, work);
}

// Opens the file at the chunk's position. False when the file cannot be
// opened or read, or when no line starts inside the chunk (has_lines false):
// a partial line is skipped only up to the chunk's end.
bool open_at(const std::string& path, const Chunk& chunk, std::int64_t offset, bool skip_partial_line,
             const std::atomic<bool>* stop, FileHandle& file, std::unique_ptr<DataLineSource>& source,
             bool& has_lines) {
  has_lines = false;
  file = open_for_reading(path);
  if (!file) return false;
  std::int64_t seek_to = skip_partial_line ? offset - 1 : offset;
  if (seek_to > 0 && fseeko(file.get(), static_cast<off_t>(seek_to), SEEK_SET) != 0) return false;
  source = std::make_unique<DataLineSource>(file.get(), seek_to, chunk.block_bytes);
  source->stop_when(stop);
  // A line feed at nominal_end - 1 or later starts a line the chunk does not own.
  const std::int64_t skip_limit = chunk.nominal_end == kToEnd ? kToEnd : chunk.nominal_end - 1;
  if (skip_partial_line && !source->skip_past_line_feed(skip_limit)) return !source->failed();
  has_lines = true;
  return true;
}

// Pass 1 over one chunk: counts lines, keeps the last, finds long lines. A
// line too long decides the whole file: `decided` then stops the others.
void scan_chunk(const std::string& path, Chunk& chunk, std::atomic<bool>& decided) {
  FileHandle file;
  std::unique_ptr<DataLineSource> source;
  bool has_lines = false;
  if (!open_at(path, chunk, chunk.nominal_begin, chunk.nominal_begin > 0, &decided, file, source, has_lines)) {
    (file ? chunk.failed : chunk.not_opened) = true;
    return;
  }
  if (!has_lines) return;
  std::string_view content;
  bool had_break = false;
  for (;;) {
    auto status = source->next(content, had_break);
    if (status == DataLineSource::Status::end) return;
    if (status == DataLineSource::Status::error) {
      chunk.failed = true;
      return;
    }
    std::int64_t offset = source->line_offset();
    if (offset >= chunk.nominal_end) return;
    if (chunk.start < 0) chunk.start = offset;
    ++chunk.physical_lines;
    if (status == DataLineSource::Status::too_long) {
      chunk.too_long = true;
      decided = true;
      return;
    }
    chunk.last_line.assign(content);
    if (content.empty() && had_break) continue;
    ++chunk.data_lines;
  }
}

// Pass 2 over one chunk: its points go to xs/ys from `base` on, in order.
void read_chunk(const std::string& path, Chunk& chunk, double* xs, double* ys) {
  if (chunk.start < 0) return;
  FileHandle file;
  std::unique_ptr<DataLineSource> source;
  bool has_lines = false;
  if (!open_at(path, chunk, chunk.start, false, nullptr, file, source, has_lines)) {
    (file ? chunk.failed : chunk.not_opened) = true;
    return;
  }
  std::string_view content;
  bool had_break = false;
  std::int64_t data_lines = 0;
  std::int64_t physical = 0;
  for (;;) {
    auto status = source->next(content, had_break);
    if (status == DataLineSource::Status::end) break;
    if (status == DataLineSource::Status::error) {
      chunk.failed = true;
      return;
    }
    if (source->line_offset() >= chunk.nominal_end) break;
    ++physical;
    if (status == DataLineSource::Status::too_long) {
      chunk.too_long = true;
      return;
    }
    if (content.empty() && had_break) continue;
    // A file that changed since pass 1 must not overrun the reserved room.
    if (++data_lines > chunk.data_lines) break;
    double x, y;
    if (parse_point_line(content, x, y)) {
      xs[chunk.stored] = x;
      ys[chunk.stored] = y;
      ++chunk.stored;
    } else {
      if (chunk.skipped == 0) chunk.first_skipped = physical;
      ++chunk.skipped;
    }
  }
  if (data_lines != chunk.data_lines) chunk.changed = true;
}

}  // namespace

Notice skipped_lines_notice(std::int64_t skipped, std::int64_t first_line) {
  std::string text = catalogue_text(kLinesSkipped) + ": " + std::to_string(skipped);
  if (skipped == 1)
    text += " (line " + std::to_string(first_line) + ")";
  else
    text += " (the first is line " + std::to_string(first_line) + ")";
  return {-1, text};
}

std::string set_name_for_path(const std::string& path) {
  std::string_view name(path);
  std::size_t slash = name.find_last_of('/');
  if (slash != std::string_view::npos) name = name.substr(slash + 1);
  return cut_to_characters(name, kSetNameLimit);
}

std::optional<Notice> check_data_file(CurveStore& store, const std::string& path) {
  return check_data_file(store, path, set_name_for_path(path));
}

std::optional<Notice> check_data_file(CurveStore& store, const std::string& path, const std::string& set_name) {
  std::string name = cut_to_characters(set_name, kSetNameLimit);
  store.sets[store.set_count].set_name = name;
  // A pipe is opened once only, by the reading itself: opening it here would
  // wait for a writer, and closing it again would cut the writer off.
  std::error_code ec;
  const bool readable = is_regular_file(path) || std::filesystem::is_directory(path, ec)
                            ? static_cast<bool>(open_for_reading(path))
                            : ::access(path.c_str(), R_OK) == 0;
  if (!readable) return catalogue_notice(kErrorOpeningFile);
  return std::nullopt;
}

namespace {

ReadResult add_read_curve(CurveStore& store, const ReaderCounts& counts) {
  Curve& slot = store.curves[store.curve_count];
  slot.plot_style = 0;
  add_curve(store, counts.point_index);
  ReadResult result{true, std::nullopt, counts};
  if (counts.skipped_lines > 0) result.notice = skipped_lines_notice(counts.skipped_lines, counts.first_skipped_line);
  return result;
}

ReadResult refused(int notice, const ReaderCounts& counts) { return {false, catalogue_notice(notice), counts}; }

}  // namespace

ReadResult read_data_file(CurveStore& store, const std::string& path, const ReadOptions& options) {
  ReaderCounts counts;
  std::error_code ec;
  if (!is_regular_file(path) && !std::filesystem::is_directory(path, ec) && std::filesystem::exists(path, ec)) {
    if (const int notice = read_stream_points(store, path, counts); notice != 0) return refused(notice, counts);
    return add_read_curve(store, counts);
  }
  if (!open_for_reading(path)) return refused(kErrorOpeningFile, counts);

  // Pass 1: line lengths, the number of data lines and the last line.
  const std::int64_t size = regular_file_size(path);
  std::vector<Chunk> chunks = plan_chunks(size, options.chunk_bytes);
  std::atomic<bool> decided{false};
  for_each_chunk(chunks, [&](std::size_t k) { scan_chunk(path, chunks[k], decided); });
  const std::string* last_line = nullptr;
  for (const Chunk& chunk : chunks) {
    if (chunk.too_long) return refused(kTooManyColumns, counts);
    if (chunk.not_opened) return refused(kErrorOpeningFile, counts);
    if (chunk.failed) return refused(kErrorReadingFile, counts);
    counts.data_line_count += chunk.data_lines;
    if (chunk.physical_lines > 0) last_line = &chunk.last_line;
  }
  // A file without data lines, or whose last line is not two fields (a
  // trailing empty line included), is refused.
  if (counts.data_line_count == 0 || !last_line || count_fields(*last_line) != 2)
    return refused(kErrorReadingFile, counts);

  const std::int64_t first = store.next_free_index();
  if (first + counts.data_line_count > store.point_capacity || !reserve_points(store, counts.data_line_count))
    return refused(kNoRoomForPoints, counts);

  if (options.between_passes) options.between_passes(path);

  // Pass 2: the points, written past the last curve; they become part of the
  // store only with add_curve below. Each chunk writes where its lines begin.
  double* xs = store.x_values.data() + first;
  double* ys = store.y_values.data() + first;
  std::vector<std::int64_t> data_before(chunks.size());
  for (std::size_t k = 1; k < chunks.size(); ++k) data_before[k] = data_before[k - 1] + chunks[k - 1].data_lines;
  for_each_chunk(chunks, [&](std::size_t k) {
    read_chunk(path, chunks[k], xs + data_before[k], ys + data_before[k]);
  });

  std::int64_t stored = 0;
  std::int64_t physical_before = 0;
  for (std::size_t k = 0; k < chunks.size(); ++k) {
    const Chunk& chunk = chunks[k];
    if (chunk.too_long) return refused(kTooManyColumns, counts);
    if (chunk.not_opened) return refused(kErrorOpeningFile, counts);
    if (chunk.failed || chunk.changed) return refused(kErrorReadingFile, counts);
    // Skipped lines leave gaps; close them up.
    if (stored != data_before[k] && chunk.stored > 0) {
      std::memmove(xs + stored, xs + data_before[k], static_cast<std::size_t>(chunk.stored) * sizeof(double));
      std::memmove(ys + stored, ys + data_before[k], static_cast<std::size_t>(chunk.stored) * sizeof(double));
    }
    stored += chunk.stored;
    if (chunk.skipped > 0 && counts.skipped_lines == 0) counts.first_skipped_line = physical_before + chunk.first_skipped;
    counts.skipped_lines += chunk.skipped;
    physical_before += chunk.physical_lines;
  }
  counts.point_index = stored;
  // Lines added at the end of the file would start past the last range that
  // owns lines: the size tells.
  if (stored == 0 || regular_file_size(path) != size) return refused(kErrorReadingFile, counts);

  return add_read_curve(store, counts);
}

}  // namespace tessel
