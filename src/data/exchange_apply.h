#pragma once
// Putting a received set into the curve store.
#include <vector>

#include "data/exchange_layout.h"

namespace tessel {

struct CurveStore;

// Whether the store can take the set now: 0, or the notice that says why not
// (115 for the curve and set limits, 44 for the point capacity). Nothing is
// shown: the caller decides when.
int set_room_notice(const CurveStore& store, const ReceivedLayout& layout);

// Adds the set after the existing curves: member slots, first indexes,
// extents, axes, styles, segments, name, received_kind, multi_set_count.
// x and y hold member_count x point_count values each. 0 when it was added;
// otherwise the store is unchanged and the notice saying why (115, 44) is
// returned, not shown.
int add_received_set(CurveStore& store, const ReceivedLayout& layout, const std::vector<double>& x,
                     const std::vector<double>& y);

}  // namespace tessel
