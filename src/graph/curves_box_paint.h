#pragma once
// The picture inside the Curves box: one row of 14 units per loaded set with
// its number, the sample of its symbol or line, "#" when it is drawn against
// Y axis 1, and its name. The logical space is 130 units wide; the box's
// client area shows it at one pixel per unit.
#include "graph/surface.h"

namespace tessel {

struct CurveStore;

constexpr int kCurvesBoxWidth = 130;
constexpr int kCurvesBoxRowHeight = 14;

// 14 units a set.
int curves_box_height(const CurveStore& store);
// `background` fills the box first: the window passes its own background colour.
void paint_curves_box(Surface& surface, const CurveStore& store, Colour background = 0x00FFFFFF);

}  // namespace tessel
