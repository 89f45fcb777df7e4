#include "data/curve_store.h"

#include <algorithm>
#include <new>
#include <utility>


namespace tessel {

namespace {

// Values per buffer taken at start-up; the buffers grow from there as data
// arrives.
constexpr std::int64_t kInitialPoints = 30000;

constexpr int kSlotSymbols[kMaxCurves] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6};
constexpr Colour kSlotColours[kMaxCurves] = {
    rgb(127, 0, 0),     rgb(0, 0, 255),   rgb(0, 0, 0),   rgb(0, 127, 0),   rgb(127, 0, 127),
    rgb(0, 127, 127),   rgb(127, 127, 127), rgb(255, 0, 0), rgb(0, 0, 255), rgb(127, 127, 0),
    rgb(191, 191, 191), rgb(255, 255, 0), rgb(0, 255, 0), rgb(0, 255, 255), rgb(255, 0, 255)};

}  // namespace

CurveStore make_curve_store(std::int64_t capacity) {
  CurveStore s;
  s.point_capacity = capacity;
  for (int c = 0; c < kMaxCurves; ++c) {
    s.curves[c].symbol = kSlotSymbols[c];
    s.curves[c].colour = kSlotColours[c];
  }
  s.member_visible.fill(1);
  s.segment_visible.fill(1);
  return s;
}

namespace {

void select_whole_curve(CurveStore& store, int c) {
  store.selected_first = store.curves[c].first_index;
  store.selected_last = store.curves[c].last_index;
}

}  // namespace

bool allocate_point_buffers(CurveStore& store) {
  try {
    const std::int64_t n = std::min(kInitialPoints, store.point_capacity);
    store.x_values.assign(static_cast<std::size_t>(n), 0.0);
    store.y_values.assign(static_cast<std::size_t>(n), 0.0);
  } catch (const std::bad_alloc&) {
    store.x_values = {};
    store.y_values = {};
    return false;
  }
  store.member_visible.fill(1);
  store.segment_visible.fill(1);
  return true;
}

bool curve_slots_free(const CurveStore& store, int curves_before) {
  return curves_before < store.max_curves && store.set_count < kMaxSets;
}

int curve_room_notice(const CurveStore& store, int curves_before) {
  return curve_slots_free(store, curves_before) ? 0 : kNoPlaceForCurvesNotice;
}

bool reserve_points(CurveStore& store, std::int64_t n) {
  if (n < 0) return false;
  const std::int64_t need = store.next_free_index() + n;
  if (need > store.point_capacity) return false;
  const std::size_t have = store.x_values.size();
  if (static_cast<std::int64_t>(have) >= need) return true;
  // Grow geometrically so that many small curves do not copy the buffers each time.
  const std::int64_t grown = std::min<std::int64_t>(store.point_capacity, std::max<std::int64_t>(need, 2 * static_cast<std::int64_t>(have)));
  try {
    store.x_values.resize(static_cast<std::size_t>(grown));
    store.y_values.resize(static_cast<std::size_t>(grown));
  } catch (const std::bad_alloc&) {
    store.x_values.resize(have);
    store.y_values.resize(have);
    return false;
  }
  return true;
}

void add_curve(CurveStore& store, std::int64_t n, std::vector<double> sigma) {
  const int c = store.curve_count;
  // A producer that skipped the room checks or reserve_points gets no curve
  // rather than a broken store.
  if (n < 1 || c >= kMaxCurves || store.set_count >= kMaxSets) return;
  Curve& curve = store.curves[c];
  if (curve.first_index + n > static_cast<std::int64_t>(store.x_values.size())) return;

  curve.y_axis = store.current_axis;
  if (static_cast<std::int64_t>(sigma.size()) == n)
    curve.sigma = std::move(sigma);
  else
    curve.sigma.clear();
  curve.last_index = curve.first_index + n - 1;
  curve.extent.point_count = static_cast<double>(n);
  compute_extent(store, c);
  normalise_order(store, c);

  store.curve_count += 1;
  store.sets[store.set_count].member_count = 1;
  store.sets[store.set_count].received = false;
  store.set_count += 1;
  store.curves[store.curve_count].first_index = store.curves[store.curve_count - 1].last_index + 1;
}

void compute_extent(CurveStore& store, int c) {
  Curve& curve = store.curves[c];
  const std::int64_t first = curve.first_index;
  double x_max = store.x_values[first], x_min = x_max;
  double y_max = store.y_values[first], y_min = y_max;
  for (std::int64_t i = first; i <= curve.last_index; ++i) {
    const double x = store.x_values[i], y = store.y_values[i];
    if (x > x_max) x_max = x;
    if (x < x_min) x_min = x;
    if (y > y_max) y_max = y;
    if (y < y_min) y_min = y;
  }
  curve.extent.extent_x_max = x_max;
  curve.extent.extent_y_max = y_max;
  curve.extent.extent_x_min = x_min;
  curve.extent.extent_y_min = y_min;
}

void normalise_order(CurveStore& store, int c) {
  const Curve& curve = store.curves[c];
  const std::int64_t first = curve.first_index, last = curve.last_index;
  if (!(store.x_values[last] < store.x_values[first])) return;
  const double half = curve.extent.point_count / 2 - 1;
  for (std::int64_t o = 0; o <= half; ++o) {
    std::swap(store.x_values[first + o], store.x_values[last - o]);
    std::swap(store.y_values[first + o], store.y_values[last - o]);
  }
  if (!curve.sigma.empty()) std::reverse(store.curves[c].sigma.begin(), store.curves[c].sigma.end());
}

bool curve_has_sigma(const CurveStore& store, int c) {
  return c >= 0 && c < store.curve_count && !store.curves[c].sigma.empty();
}

std::vector<double> sigma_of_range(const CurveStore& store, std::int64_t first, std::int64_t last) {
  for (int c = 0; c < store.curve_count; ++c) {
    const Curve& curve = store.curves[c];
    if (first < curve.first_index || first > curve.last_index) continue;
    if (last > curve.last_index || last < first || curve.sigma.empty()) return {};
    return std::vector<double>(curve.sigma.begin() + (first - curve.first_index),
                               curve.sigma.begin() + (last - curve.first_index + 1));
  }
  return {};
}

bool curve_choice_needs_question(const CurveStore& store) {
  return store.curve_count > 1 && !(store.set_count == 1 && store.received_kind != -1);
}

SetSelection select_set(CurveStore& store, int set, int purpose) {
  constexpr SetSelection kNoSuchCurve{false, 47};
  store.selected_set = store.selected_curve = set;
  if (set < 0 || set > store.curve_count - 1) return kNoSuchCurve;
  if (store.received_kind != -1) {
    int first_curve = 0;
    for (int t = 0; t < set && t < kMaxSets; ++t) first_curve += store.sets[t].member_count;
    store.selected_curve = first_curve;
    if (store.sets[set].member_count > 1 && (purpose == 0 || purpose == 1)) return {};
  }
  if (store.selected_curve < 0 || store.selected_curve > store.curve_count - 1) return kNoSuchCurve;
  if (!(store.sets[set].member_count > 1 && purpose == 2)) select_whole_curve(store, store.selected_curve);
  return {true, 0};
}

bool axis_has_curves(const CurveStore& store, int axis) {
  for (int c = 0; c < store.curve_count; ++c)
    if (store.curves[c].y_axis == axis) return true;
  return false;
}

void remove_selected_set(CurveStore& store) {
  const int S = store.selected_set;
  const int C = store.selected_curve;
  if (S < 0 || S >= store.set_count || C < 0 || C >= store.curve_count) return;
  const int m = std::max(1, std::min(store.sets[S].member_count, store.curve_count - C));
  const std::int64_t p = store.point_count(C);
  const int old_count = store.curve_count;

  // One block move of every later point.
  const std::int64_t shift = m * p;
  const std::int64_t end = store.curves[old_count - 1].last_index;
  for (std::int64_t i = store.curves[C].first_index; i <= end - shift; ++i) {
    store.x_values[i] = store.x_values[i + shift];
    store.y_values[i] = store.y_values[i + shift];
  }

  // Data attributes move down; symbol and colour stay with their slot.
  for (int c = C; c + m < old_count; ++c) {
    store.curves[c].extent = store.curves[c + m].extent;
    store.curves[c].y_axis = store.curves[c + m].y_axis;
    store.curves[c].plot_style = store.curves[c + m].plot_style;
    store.curves[c].sigma = std::move(store.curves[c + m].sigma);
  }
  for (int c = old_count - m; c < old_count; ++c) {
    store.curves[c].sigma.clear();
    store.curves[c].extent = CurveExtent{};
    store.curves[c].y_axis = 0;
    store.curves[c].plot_style = 0;
  }
  const int new_count = old_count - m;
  // Vacated slots have no points, so they all end up at the next free index.
  for (int c = C; c <= old_count; ++c) {
    if (c > C) store.curves[c].first_index = store.curves[c - 1].last_index + 1;
    store.curves[c].last_index = store.curves[c].first_index + static_cast<std::int64_t>(store.curves[c].extent.point_count) - 1;
  }
  store.curve_count = new_count;

  for (int s = S; s < store.set_count - 1; ++s) store.sets[s] = store.sets[s + 1];
  store.sets[store.set_count - 1] = CurveSet{};
  if (m != 1) store.multi_set_count -= 1;
  store.set_count -= 1;
  // What is locked for received data (the axis titles) is free again once no received set is left.
  bool received_left = false;
  for (int s = 0; s < store.set_count; ++s) received_left |= store.sets[s].received;
  if (!received_left) store.received_kind = -1;
}

void clear_curves(CurveStore& store) {
  store.max_curves = kMaxCurves;
  store.received_kind = -1;
  store.current_axis = 0;
  store.member_visible.fill(1);
  store.segment_visible.fill(1);
  for (CurveSet& set : store.sets) set = CurveSet{};
  store.multi_set_count = 0;
  store.curve_count = 0;
  store.set_count = 0;
  for (Curve& curve : store.curves) {
    curve.first_index = curve.last_index = 0;
    curve.extent = CurveExtent{};
    curve.plot_style = 0;
    curve.sigma = {};
  }
  // Give back what a large graph took; the start-up size stays.
  if (static_cast<std::int64_t>(store.x_values.size()) > kInitialPoints) {
    store.x_values.resize(static_cast<std::size_t>(kInitialPoints));
    store.x_values.shrink_to_fit();
    store.y_values.resize(static_cast<std::size_t>(kInitialPoints));
    store.y_values.shrink_to_fit();
  }
}

}  // namespace tessel
