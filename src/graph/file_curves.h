#pragma once
// Files into curves of the graph: Load file and Import table once the file is
// chosen. What a new curve means for the graph comes with it: a logarithmic
// axis of `axes` that cannot show the curves turns linear with its notice
// (see settle_log_axes), as each curve is added.
#include <string>

#include "data/data_file_reader.h"
#include "data/table_import.h"
#include "data/table_reader.h"

namespace tessel {

struct AxisState;
struct CurveStore;

// Loads the data file at `path` as Load file does once a file is chosen: the
// room check ("There is no place for more curves"), the reader, x made to
// rise, the graph redrawn and the menu state refreshed. The set is named after
// the file (without directory), or `set_name` when one is given. True when a
// curve was added; every failure has shown its notice. `options` go to the
// reader.
bool load_file_path(CurveStore& store, AxisState& axes, const std::string& path, const ReadOptions& options = {});
bool load_file_path(CurveStore& store, AxisState& axes, const std::string& path, const std::string& set_name,
                    const ReadOptions& options = {});

// The check and the reader with their notices shown, then x made to rise:
// true when the file became a curve named `set_name`.
bool read_file_as_curve(CurveStore& store, AxisState& axes, const std::string& path, const std::string& set_name,
                        const ReadOptions& options = {});

// Import table: adds the curves to the store, each named after its column's header (the
// file's name without a header) and shows the notices: skipped rows once, as
// Load file does; a σ that is not positive refuses the file. True when curves
// were added. Large files are read in byte ranges of about `chunk_bytes`.
bool import_table(CurveStore& store, AxisState& axes, const TableImport& import,
                  std::int64_t chunk_bytes = kTableChunkBytes);

}  // namespace tessel
