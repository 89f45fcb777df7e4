#pragma once
// Which Y axis a set's curves are drawn on.
namespace tessel {

struct CurveStore;

// Puts every member of set `set` (from 0) on Y axis `axis` (0 or 1); false
// when there is no such set or axis. The caller settles the axes.
bool move_set_to_axis(CurveStore& store, int set, int axis);

// The Y axis of the set's first member; -1 when there is no such set.
int set_axis(const CurveStore& store, int set);

}  // namespace tessel
