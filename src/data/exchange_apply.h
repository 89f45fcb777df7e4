#pragma once
// Putting a received set into the curve store.
#include <vector>

#include "data/exchange_layout.h"

namespace tessel {

// Whether the store can take the set now: the curve and set limits (message
// 115, shown by has_room_for_curve) and the point capacity (message 44).
bool store_has_room_for_set(const ReceivedLayout& layout);

// Adds the set after the existing curves: member slots, first indexes,
// extents, axes, styles, segments, name, received_kind, multi_set_count.
// x and y hold member_count x point_count values each. False, with the
// store unchanged, when the store has no room for it any more.
bool add_received_set(const ReceivedLayout& layout, const std::vector<double>& x,
                      const std::vector<double>& y);

}  // namespace tessel
