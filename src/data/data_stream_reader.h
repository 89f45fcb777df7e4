#pragma once
// Data files that are not regular files (named pipes, devices) cannot be
// opened twice or measured: they are read once, front to back, as the bytes
// come, by the same line rules as a file. A stream that gives nothing for
// kStreamIdleLimit is refused, so a silent pipe never holds the program.
#include <chrono>
#include <string>

#include "data/data_file_reader.h"

namespace tessel {

constexpr std::chrono::milliseconds kStreamIdleLimit{2000};

// Reads the points of the stream at `path` into the store's point buffers
// past the last curve (not yet a curve: the caller adds it) and fills `counts`.
// 0 when the whole stream was read and gave points; otherwise the notice that
// refuses it (28 reading, 31 opening, 44 no room, 77 a line too long), with
// the store's curves unchanged.
int read_stream_points(CurveStore& store, const std::string& path, ReaderCounts& counts,
                       std::chrono::milliseconds idle_limit = kStreamIdleLimit);

}  // namespace tessel
