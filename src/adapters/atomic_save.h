#pragma once
// Saving a file so that a failure never leaves it half written: the text goes
// into a new file beside it, which replaces the old one only once complete
// (QSaveFile). A failed save leaves the old file as it was.
#include <QString>
#include <functional>
#include <string>

namespace tessel {

enum class SaveResult {
  saved,
  cannot_open,  // the file could not be created or replaced
  write_failed, // writing stopped (the disk is full)
};

// Writes what `produce` hands to `write` (it may call it many times; it
// returns false when a write failed). The result tells how it ended.
SaveResult save_atomically(const QString& path,
                           const std::function<bool(const std::function<bool(const std::string&)>& write)>& produce);

// Notice 31 "Error opening file" or the disk-full notice for a failed save.
void show_save_failure(SaveResult result);

constexpr int kDiskFullNotice = 130;

}  // namespace tessel
