#pragma once
// Choosing the curve a command works on: the chooser question when there is
// more than one curve, then the selection in the store.
#include "data/curve_store.h"

namespace tessel {

// Selects the chosen set for `purpose` (see select_set); false when nothing
// was chosen. A refused answer shows notice 47.
bool choose_curve(CurveStore& store, int purpose);

}  // namespace tessel
