#pragma once
// The rules behind the axis dialogs that need no window: which axis a double
// click names, what the dialogs show on opening, how their answers are
// checked and stored in the axis settings they are given, and the scale
// commands built on them.
// The dialogs themselves (src/ui) only move texts in and out of controls.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "graph/coordinates.h"
#include "graph/plot_layout.h"

namespace tessel {

// The axis an editing operation acts on: the X axis or one Y axis.
struct AxisRef {
  bool x_axis = true;
  int y_axis = 0;  // 0 or 1, when !x_axis
  bool operator==(const AxisRef&) const = default;
};
constexpr AxisRef kXAxisRef{true, 0};
inline AxisRef y_axis_ref(int k) { return AxisRef{false, k}; }

// The axis band under a layout point, strict bounds: the X axis for
// 55 < x < 504 and 382 < y < 392, else the current Y axis for 50 < x < 60
// and 75 < y < 387, else none.
std::optional<AxisRef> axis_band_at(int x, int y, int current_axis);

// Log flag of an axis (0 linear, 1 logarithmic).
int axis_log_flag(const AxisState& settings, AxisRef axis);
void set_axis_log_flag(AxisState& settings, AxisRef axis, int log);

// Texts of the two fields of the axis setup dialog on opening: the fixed
// limits of a fixed axis, else the range drawn; 9 significant digits, the
// fixed maximum of the X axis 7.
struct LimitTexts {
  std::string minimum;
  std::string maximum;
};
LimitTexts axis_setup_texts(const AxisState& settings, AxisRef axis, const PlotLayout& drawn);

// The names the refusals give the two limit fields (the dialogs' labels).
struct LimitNames {
  std::string minimum;
  std::string maximum;
};
extern const LimitNames kAxisSetupNames;  // "Minimum value", "Maximum value"
extern const LimitNames kLimitsNames;     // "Min. value", "Max. value"

// The refusals that keep a limits dialog open with what was typed, each with
// its notice: a field that is not one finite number ("Non valid parameter"
// naming it), limits whose width overflows or is subnormal (naming the
// maximum), a limit at or below 0 on a logarithmic axis ("A logarithmic axis
// needs limits above 0"). Empty fields pass: they close the dialog unchanged.
bool limits_kept_open(const AxisState& settings, AxisRef axis, std::string_view minimum, std::string_view maximum,
                      const LimitNames& names);

// OK in the axis setup dialog. The minimum and maximum texts are read (at
// most 13 characters each). An empty field stores nothing; refused texts
// (limits_kept_open) store nothing; a maximum not above the minimum shows
// "Non valid parameter". Returns true when the limits were stored and the
// axis fixed.
bool apply_axis_setup(AxisState& settings, AxisRef axis, std::string_view minimum, std::string_view maximum,
                      const LimitNames& names = kAxisSetupNames);
constexpr std::size_t kAxisSetupFieldLimit = 13;

// Texts of the limits dialog on opening for its target (-1 the X axis, 0 or
// 1 that Y axis), 6 significant digits.
LimitTexts limits_texts(const AxisState& settings, int target, const PlotLayout& drawn);
// The answers of the limits dialog (nullopt when it was cancelled), checked
// and stored as the target's fixed limits (the caller sets the fixed flag).
bool store_axis_limits(AxisState& settings, int target, const std::optional<LimitTexts>& answer,
                       const LimitNames& names = kLimitsNames);

// How the limits dialog is run: receives its target (-1 the X axis, else
// that Y axis), returns the two texts or nullopt when cancelled.
using LimitsAsker = std::function<std::optional<LimitTexts>(int target)>;
bool ask_axis_limits(AxisState& settings, AxisRef axis, const LimitsAsker& ask);

// Commands 2800..2802 (which: 1 X, 2 Y, 3 both) and 2700..2702 (which: 0 X,
// 1 Y, 2 both). Y always means the store's current Y axis. Both rescale and
// redraw when they complete; the automatic scale first recomputes the
// extents of the curves.
void set_fixed_scale(AxisState& settings, const CurveStore& store, int which, const LimitsAsker& ask);
void set_automatic_scale(AxisState& settings, CurveStore& store, int which);

// OK in the Lin/Log dialog: the X axis and Y axis 0 (never Y axis 1). An
// axis made logarithmic tells what it cannot draw (tell_log_axis_losses).
void apply_lin_log(AxisState& settings, const CurveStore& store, int x_log, int y0_log);

// Points on `axis` (x of every curve, or y of the curves on that Y axis) at
// or below 0, which a logarithmic axis cannot draw.
std::int64_t points_at_or_below_zero(const CurveStore& store, AxisRef axis);
// For an axis just made logarithmic: "N points cannot be drawn on a
// logarithmic axis" when some but not all of its points are at or below 0
// (when none is above 0 the next scaling says "Axis contains <=0 ..." and
// turns the axis back), or "A logarithmic axis needs limits above 0" when its
// fixed limits reach 0 or below.
void tell_log_axis_losses(const AxisState& settings, const CurveStore& store, AxisRef axis);

// Gives the autoscaling's notices (settle_log_axes), then the full redraw.
void rescale_and_redraw(AxisState& settings, const CurveStore& store);

// True when the store holds curves; otherwise notice 30 "No curves loaded".
bool curves_loaded_or_notice(const CurveStore& store);

}  // namespace tessel
