#include "data/load_file.h"

#include "base/frontend.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "data/data_file_reader.h"

namespace tessel {

bool load_file_path(CurveStore& store, const std::string& path) {
  return load_file_path(store, path, set_name_for_path(path));
}

bool read_file_as_curve(CurveStore& store, const std::string& path, const std::string& set_name) {
  if (const std::optional<Notice> refused = check_data_file(store, path, set_name)) {
    show_notice(*refused);
    return false;
  }
  const ReadResult read = read_data_file(store, path);
  if (read.notice) show_notice(*read.notice);
  if (!read.added) return false;
  normalise_order(store, store.curve_count - 1);
  return true;
}

bool load_file_path(CurveStore& store, const std::string& path, const std::string& set_name) {
  if (notice_refuses(curve_room_notice(store, store.curve_count))) return false;
  if (!read_file_as_curve(store, path, set_name)) return false;
  frontend().redraw_graph();
  frontend().refresh_command_state();
  return true;
}

}  // namespace tessel
