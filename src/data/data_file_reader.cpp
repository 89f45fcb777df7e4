#include "data/data_file_reader.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "base/messages.h"
#include "data/curve_store.h"
#include "data/data_line.h"
#include "data/data_line_source.h"

namespace tessel {

namespace {

constexpr int kErrorReadingFile = 28;
constexpr int kErrorOpeningFile = 31;
constexpr int kNoRoomForPoints = 44;
constexpr int kTooManyColumns = 77;
constexpr int kLinesSkipped = 127;

ReaderCounts counts;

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

// Pass 1: counts the non-empty lines and keeps the last line read (empty or
// not). False when a line is too long (notice shown) or the file fails.
enum class Scan { ok, too_long, failed };
Scan scan_lines(std::FILE* file, std::int64_t& line_count, std::string& last_line) {
  DataLineSource source(file);
  std::string_view content;
  bool had_break = false;
  line_count = 0;
  last_line.clear();
  for (;;) {
    auto status = source.next(content, had_break);
    if (status == DataLineSource::Status::end) return Scan::ok;
    if (status == DataLineSource::Status::error) return Scan::failed;
    if (status == DataLineSource::Status::too_long) return Scan::too_long;
    last_line.assign(content);
    if (content.empty() && had_break) continue;
    ++line_count;
  }
}

void show_skipped_notice() {
  std::string text = catalogue_text(kLinesSkipped) + ": " + std::to_string(counts.skipped_lines);
  if (counts.skipped_lines == 1)
    text += " (line " + std::to_string(counts.first_skipped_line) + ")";
  else
    text += " (the first is line " + std::to_string(counts.first_skipped_line) + ")";
  show_text_notice(text);
}

}  // namespace

const ReaderCounts& last_reader_counts() { return counts; }

std::string set_name_for_path(const std::string& path) {
  std::string_view name(path);
  std::size_t slash = name.find_last_of('/');
  if (slash != std::string_view::npos) name = name.substr(slash + 1);
  return cut_to_characters(name, kSetNameLimit);
}

bool check_data_file(const std::string& path) { return check_data_file(path, set_name_for_path(path)); }

bool check_data_file(const std::string& path, const std::string& set_name) {
  std::string name = cut_to_characters(set_name, kSetNameLimit);
  store.sets[store.set_count].set_name = name;
  answer_text = name;
  FileHandle file = open_for_reading(path);
  if (!file) {
    show_notice(kErrorOpeningFile);
    return false;
  }
  return true;
}

bool read_data_file(const std::string& path) {
  counts = ReaderCounts{};

  // Pass 1: line lengths, the number of data lines and the last line.
  std::string last_line;
  {
    FileHandle file = open_for_reading(path);
    if (!file) {
      show_notice(kErrorOpeningFile);
      return false;
    }
    switch (scan_lines(file.get(), counts.data_line_count, last_line)) {
      case Scan::too_long: show_notice(kTooManyColumns); return false;
      case Scan::failed: show_notice(kErrorReadingFile); return false;
      case Scan::ok: break;
    }
  }
  // A file without data lines, or whose last line is not two fields (a
  // trailing empty line included), is refused.
  if (counts.data_line_count == 0 || count_fields(last_line) != 2) {
    show_notice(kErrorReadingFile);
    return false;
  }

  const std::int64_t first = store.next_free_index();
  if (first + counts.data_line_count >= store.point_capacity || !reserve_points(counts.data_line_count)) {
    show_notice(kNoRoomForPoints);
    return false;
  }

  // Pass 2: the points, written past the last curve; they become part of the
  // store only with add_curve below.
  {
    FileHandle file = open_for_reading(path);
    if (!file) {
      show_notice(kErrorOpeningFile);
      return false;
    }
    DataLineSource source(file.get());
    double* xs = store.x_values.data() + first;
    double* ys = store.y_values.data() + first;
    std::int64_t data_lines = 0;
    std::int64_t line_number = 0;
    std::int64_t stored = 0;
    std::string_view content;
    bool had_break = false;
    for (;;) {
      auto status = source.next(content, had_break);
      if (status == DataLineSource::Status::end) break;
      ++line_number;
      if (status == DataLineSource::Status::too_long) {
        show_notice(kTooManyColumns);
        return false;
      }
      // A file that changed since pass 1 is refused rather than overrun the
      // room reserved for the counted lines.
      if (status == DataLineSource::Status::error || (data_lines == counts.data_line_count && !content.empty())) {
        show_notice(kErrorReadingFile);
        return false;
      }
      if (content.empty() && had_break) continue;
      ++data_lines;
      double x, y;
      if (parse_point_line(content, x, y)) {
        xs[stored] = x;
        ys[stored] = y;
        ++stored;
      } else {
        if (counts.skipped_lines == 0) counts.first_skipped_line = line_number;
        ++counts.skipped_lines;
      }
    }
    counts.point_index = stored;
    if (data_lines != counts.data_line_count || stored == 0) {
      show_notice(kErrorReadingFile);
      return false;
    }
  }

  Curve& slot = store.curves[store.curve_count];
  slot.plot_style = 0;
  add_curve(counts.point_index);
  if (counts.skipped_lines > 0) show_skipped_notice();
  return true;
}

}  // namespace tessel
