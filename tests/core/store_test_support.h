#pragma once
// Test helpers shared by the core and window tests: a curve from values, and
// the numbers of the notices shown.
#include <cstdint>
#include <vector>

#include "base/messages.h"
#include "data/curve_store.h"

namespace tessel::test_support {

// Adds a curve on Y axis `axis` (the current axis while it is added); false
// when the store has no room for its points.
inline bool put_test_curve(CurveStore& store, const std::vector<double>& x, const std::vector<double>& y,
                           int axis = 0) {
  const int keep = store.current_axis;
  store.current_axis = axis;
  if (!reserve_points(store, static_cast<std::int64_t>(x.size()))) {
    store.current_axis = keep;
    return false;
  }
  const std::int64_t at = store.next_free_index();
  for (std::size_t i = 0; i < x.size(); ++i) {
    store.x_values[at + i] = x[i];
    store.y_values[at + i] = y[i];
  }
  add_curve(store, static_cast<std::int64_t>(x.size()));
  store.current_axis = keep;
  return true;
}

inline std::vector<int> notice_numbers() {
  std::vector<int> out;
  for (const NoticeRecord& r : notice_log()) out.push_back(r.number);
  return out;
}

}  // namespace tessel::test_support
