#include "data/curve_axis.h"

#include "data/curve_store.h"

namespace tessel {

namespace {

int first_member(const CurveStore& store, int set) {
  int c = 0;
  for (int s = 0; s < set; ++s) c += store.sets[s].member_count;
  return c;
}

}  // namespace

int set_axis(const CurveStore& store, int set) {
  if (set < 0 || set >= store.set_count) return -1;
  const int c = first_member(store, set);
  return c < store.curve_count ? store.curves[c].y_axis : -1;
}

bool move_set_to_axis(CurveStore& store, int set, int axis) {
  if (set < 0 || set >= store.set_count || (axis != 0 && axis != 1)) return false;
  const int first = first_member(store, set);
  for (int c = first; c < first + store.sets[set].member_count && c < store.curve_count; ++c) store.curves[c].y_axis = axis;
  return true;
}

}  // namespace tessel
