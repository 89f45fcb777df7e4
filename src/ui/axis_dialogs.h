#pragma once
// The axis setup dialog EJE, the limits dialog LIMITS and the Lin/Log
// dialog, and the scale commands that use them.
#include <optional>

#include "graph/axis_editing.h"

namespace tessel {

struct App;

// EJE for one axis of the settings. Lin/Log clicks change the axis at once
// (a logarithmic one tells what of `store` it cannot draw); returns true when
// OK stored new limits.
bool run_axis_setup_dialog(AxisState& settings, const CurveStore& store, AxisRef axis);
// A double click (or a toolbar axis button) at layout point (x, y).
void open_axis_setup(App& app, int x, int y);
// LIMITS for its target (-1 the X axis, 0 or 1 that Y axis): the two texts,
// nullopt when cancelled.
std::optional<LimitTexts> run_limits_dialog(const AxisState& settings, int target);
// Command 2600.
void choose_lin_log(App&);

// Installs the double-click handler and the toolbar's axis buttons (done at
// start-up; tests call it themselves).
void install_axis_editing(App&);

}  // namespace tessel
