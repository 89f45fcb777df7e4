#include "data/exchange_apply.h"

#include "data/curve_store.h"

namespace tessel {

namespace {
std::int64_t set_points(const ReceivedLayout& layout) {
  return static_cast<std::int64_t>(layout.member_count) * layout.point_count;
}

constexpr int kNoPlaceForCurves = 115;
constexpr int kNoRoomForPoints = 44;
}  // namespace

int set_room_notice(const CurveStore& store, const ReceivedLayout& layout) {
  // As curve_room_notice counts: the curves before the last member must
  // leave it a slot, so a set that exactly fills the store is taken, as a
  // loaded file would be.
  if (!curve_slots_free(store, store.curve_count + layout.member_count - 1)) return kNoPlaceForCurves;
  if (store.next_free_index() + set_points(layout) > store.point_capacity) return kNoRoomForPoints;
  return 0;
}

int add_received_set(CurveStore& store, const ReceivedLayout& layout, const std::vector<double>& x,
                     const std::vector<double>& y) {
  const std::int64_t total = set_points(layout);
  if (static_cast<std::int64_t>(x.size()) != total || static_cast<std::int64_t>(y.size()) != total)
    return kNoRoomForPoints;
  if (const int no_room = set_room_notice(store, layout); no_room != 0) return no_room;
  if (!reserve_points(store, total)) return kNoRoomForPoints;
  const int c0 = store.curve_count;
  const int s = store.set_count;
  const std::int64_t base = store.next_free_index();
  const std::int64_t n = layout.point_count;
  if (static_cast<std::int64_t>(store.x_values.size()) < base + total ||
      static_cast<std::int64_t>(store.y_values.size()) < base + total)
    return kNoRoomForPoints;

  for (std::int64_t i = 0; i < total; ++i) {
    store.x_values[base + i] = x[i];
    store.y_values[base + i] = y[i];
  }
  for (int j = 0; j < layout.member_count; ++j) {
    Curve& curve = store.curves[c0 + j];
    curve.first_index = base + j * n;
    curve.last_index = curve.first_index + n - 1;
    curve.extent = layout.members[j].extent;
    curve.y_axis = layout.members[j].y_axis;
    curve.plot_style = layout.members[j].plot_style;
    curve.sigma.clear();
  }
  CurveSet& set = store.sets[s];
  set.set_name = layout.name;
  set.member_count = layout.member_count;
  set.segment_count = layout.segment_count;
  set.segment_lengths.fill(0);
  for (int g = 0; g < layout.segment_count; ++g) set.segment_lengths[g] = layout.segment_lengths[g];
  set.received = true;

  store.received_kind = layout.kind;
  if (layout.member_count != 1) store.multi_set_count += 1;
  store.curve_count += layout.member_count;
  store.set_count += 1;
  store.curves[store.curve_count].first_index = base + total;
  return 0;
}

}  // namespace tessel
