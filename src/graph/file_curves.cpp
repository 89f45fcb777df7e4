#include "graph/file_curves.h"

#include <algorithm>

#include "base/frontend.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "data/data_file_reader.h"
#include "data/table_reader.h"
#include "graph/coordinates.h"

namespace tessel {

namespace {

constexpr int kSigmaNotPositive = 180;

std::string curve_name(const TableImport& import, int column) {
  const std::vector<std::string>& header = import.layout.header;
  std::string name = column < static_cast<int>(header.size()) && !header[column].empty() ? header[column]
                                                                                          : set_name_for_path(import.path);
  if (name.size() > static_cast<std::size_t>(kSetNameLimit)) {
    std::size_t cut = kSetNameLimit;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name;
}

}  // namespace

bool load_file_path(CurveStore& store, AxisState& axes, const std::string& path, const ReadOptions& options) {
  return load_file_path(store, axes, path, set_name_for_path(path), options);
}

bool read_file_as_curve(CurveStore& store, AxisState& axes, const std::string& path, const std::string& set_name,
                        const ReadOptions& options) {
  if (const std::optional<Notice> refused = check_data_file(store, path, set_name)) {
    show_notice(*refused);
    return false;
  }
  const ReadResult read = read_data_file(store, path, options);
  if (read.added) settle_log_axes(axes, store);
  if (read.notice) show_notice(*read.notice);
  if (!read.added) return false;
  normalise_order(store, store.curve_count - 1);
  return true;
}

bool load_file_path(CurveStore& store, AxisState& axes, const std::string& path, const std::string& set_name,
                    const ReadOptions& options) {
  if (notice_refuses(curve_room_notice(store, store.curve_count))) return false;
  if (!read_file_as_curve(store, axes, path, set_name, options)) return false;
  frontend().redraw_graph();
  frontend().refresh_command_state();
  return true;
}

bool import_table(CurveStore& store, AxisState& axes, const TableImport& import, std::int64_t chunk_bytes) {
  const int y_count = static_cast<int>(import.y_columns.size());
  if (y_count == 0) return false;
  if (notice_refuses(curve_room_notice(store, store.curve_count + y_count - 1))) return false;

  // The columns read, in order: X (unless the row number), each Y, σ.
  TableRequest request;
  request.format = import.layout.format;
  request.header_line = import.layout.header_line;
  const bool x_from_file = import.x_column != kRowNumber;
  if (x_from_file) request.columns.push_back(import.x_column);
  for (const TableYColumn& y : import.y_columns) request.columns.push_back(y.column);
  const bool with_sigma = import.sigma_column >= 0;
  if (with_sigma) request.columns.push_back(import.sigma_column);

  // X and the first Y go straight into the store; the others wait beside it.
  std::vector<PointBuffer> waiting(static_cast<std::size_t>(y_count - 1));
  std::vector<double> sigma;
  std::int64_t base = 0;
  auto allocate = [&](std::int64_t max_rows) -> std::vector<double*> {
    if (!reserve_points(store, max_rows)) return {};
    base = store.next_free_index();
    std::vector<double*> to;
    if (x_from_file) to.push_back(store.x_values.data() + base);
    to.push_back(store.y_values.data() + base);
    for (PointBuffer& column : waiting) {
      column.resize(static_cast<std::size_t>(max_rows));
      to.push_back(column.data());
    }
    if (with_sigma) {
      sigma.resize(static_cast<std::size_t>(max_rows));
      to.push_back(sigma.data());
    }
    return to;
  };
  const TableReadResult read = read_table(import.path, request, allocate, chunk_bytes);
  if (read.refused != 0) {
    show_notice(read.refused);
    return false;
  }
  const std::int64_t n = read.rows;
  if (n == 0) {
    show_notice(kErrorReadingFile);
    return false;
  }
  if (with_sigma) {
    sigma.resize(static_cast<std::size_t>(n));
    if (!std::all_of(sigma.begin(), sigma.end(), [](double s) { return s > 0; })) {
      show_notice(kSigmaNotPositive);
      return false;
    }
  }
  if (!reserve_points(store, n * y_count)) {
    show_notice(kNoRoomForPoints);
    return false;
  }
  if (!x_from_file)
    for (std::int64_t i = 0; i < n; ++i) store.x_values[base + i] = static_cast<double>(i + 1);
  for (int j = 1; j < y_count; ++j) {
    const std::int64_t at = base + j * n;
    std::copy_n(store.x_values.data() + base, n, store.x_values.data() + at);
    std::copy_n(waiting[j - 1].data(), n, store.y_values.data() + at);
    waiting[j - 1] = PointBuffer();
  }

  const int keep_axis = store.current_axis;
  for (int j = 0; j < y_count; ++j) {
    store.sets[store.set_count].set_name = curve_name(import, import.y_columns[j].column);
    store.curves[store.curve_count].plot_style = 0;
    store.current_axis = import.y_columns[j].axis == 1 ? 1 : 0;
    add_curve(store, n, with_sigma && j == import.sigma_of ? std::move(sigma) : std::vector<double>());
    settle_log_axes(axes, store);
  }
  store.current_axis = keep_axis;
  if (read.skipped > 0) show_notice(skipped_lines_notice(read.skipped, read.first_skipped_line));
  frontend().redraw_graph();
  frontend().refresh_command_state();
  return true;
}

}  // namespace tessel
