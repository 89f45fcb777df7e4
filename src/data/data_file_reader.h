#pragma once
// The ASCII data file reader: one curve of x-y pairs from a plain text file.
//
// Two passes: the first counts the data lines and checks their length and the
// column layout of the last line; the second reads the numbers straight into
// the point buffers of the store. Nothing is added unless the whole file was
// read. Lines whose first two fields are not both finite numbers give no
// point; after loading, one notice tells how many were skipped.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/messages.h"

namespace tessel {

struct CurveStore;

// The notices that refuse a data file.
constexpr int kErrorReadingFile = 28;
constexpr int kErrorOpeningFile = 31;
constexpr int kNoRoomForPoints = 44;
constexpr int kTooManyColumns = 77;

// Opens and closes the file to see that it can be read and puts the set name
// (at most 14 characters, by default the file's name without directory) into
// the store's next set slot. The notice "Error opening file" when it cannot
// be read.
std::optional<Notice> check_data_file(CurveStore& store, const std::string& path);
std::optional<Notice> check_data_file(CurveStore& store, const std::string& path, const std::string& set_name);

// What a read counted.
struct ReaderCounts {
  std::int64_t data_line_count = 0;  // non-empty lines of pass 1
  std::int64_t point_index = 0;      // points stored
  std::int64_t skipped_lines = 0;    // data lines that gave no point
  std::int64_t first_skipped_line = 0;  // its line number in the file, from 1
};

// Large files are read in byte ranges of about this size, by several threads.
constexpr std::int64_t kReaderChunkBytes = 4 << 20;

struct ReadOptions {
  // Tests use tiny ranges to take small files through the same path; 0 or
  // less means kReaderChunkBytes.
  std::int64_t chunk_bytes = kReaderChunkBytes;
  // Called between the two passes with the file's path (tests change or
  // remove the file there).
  std::function<void(const std::string&)> between_passes;
};

// Reads the file and adds its points to the store as one new curve. The
// notice for the caller to show: the one that refused the file (the store is
// left as it was), or after the curve was added how many lines gave no point.
struct ReadResult {
  bool added = false;
  std::optional<Notice> notice;
  ReaderCounts counts;
};
ReadResult read_data_file(CurveStore& store, const std::string& path, const ReadOptions& options = {});

// The one notice after loading: how many lines gave no point, and the first.
Notice skipped_lines_notice(std::int64_t skipped, std::int64_t first_line);

// The set name a path gives: its last component cut to 14 characters without
// splitting a multi-byte character.
std::string set_name_for_path(const std::string& path);

}  // namespace tessel
