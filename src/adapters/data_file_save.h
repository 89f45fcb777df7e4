#pragma once
// Save file's writing: points of the store as the lines of a data file,
// through the atomic save, so that a failure keeps the old file.
#include <cstdint>
#include <string>

#include "adapters/atomic_save.h"

namespace tessel {

struct CurveStore;

// Writes the points first..last of the store to path, one data line each.
SaveResult save_points_atomically(const std::string& path, const CurveStore& store, std::int64_t first,
                                  std::int64_t last);

}  // namespace tessel
