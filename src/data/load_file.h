#pragma once
#include <string>

namespace tessel {

struct CurveStore;

// Loads the data file at `path` as Load file does once a file is chosen: the
// room check ("There is no place for more curves"), the reader, x made to
// rise, the graph redrawn and the menu state refreshed. The set is named after
// the file (without directory), or `set_name` when one is given. True when a
// curve was added; every failure has shown its notice.
bool load_file_path(CurveStore& store, const std::string& path);
bool load_file_path(CurveStore& store, const std::string& path, const std::string& set_name);

// The check and the reader with their notices shown, then x made to rise:
// true when the file became a curve named `set_name`.
bool read_file_as_curve(CurveStore& store, const std::string& path, const std::string& set_name);

}  // namespace tessel
