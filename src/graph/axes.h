#pragma once
// The number scales of the X axis and of one Y axis on the window surface:
// ranges rounded to whole steps, scale factors, tick marks or grid lines and
// number labels.
#include <optional>
#include <string>
#include <vector>

#include "graph/axes_round_numbers.h"
#include "graph/coordinates.h"
#include "graph/surface.h"

namespace tessel {

enum class AxisKind { X, Y };

constexpr Colour kGridGrey = 0x00BFBFBF;     // RGB(191, 191, 191)
constexpr Colour kAxisOneLabel = 0x0000007F; // RGB(127, 0, 0)

// Floors the lower end, ceils the upper one and raises the upper end by
// whole units until the span divides into 4, 5, 6 or 7 parts; returns that
// number.
int round_range(double& nice_lo, double& nice_hi);
// Rounds a linear axis range in the two checks the axis drawing makes: a
// span below 10 is scaled up by a power of ten first, and a span of 10 or
// more (possibly after the first check) is rounded as it stands. Returns the
// divisions of the last rounding (0 for a span that is not a number).
int round_linear_range(double& lo, double& hi);
// The label of a tick value: %g with 7 significant digits; Y labels drop
// digits (down to 2) while they are longer than 6 characters.
std::string tick_label(double value, AxisKind kind);

// The tick values of a linear axis drawn from lo to hi, and how they are
// labelled. Whole divisions walk from lo by span / divisions (minor steps a
// fifth of that); round numbers take the multiples of their step.
struct LinearTicks {
  std::vector<double> major;
  std::vector<double> minor;
  std::optional<RoundTicks> round;
  int divisions = 0;  // major divisions between the rounded limits
  // Round numbers: the shortest text for the step; otherwise tick_label.
  std::string label(double value, AxisKind kind) const;
};

// Rounds the range of a linear axis for drawing (whole divisions, or round
// numbers keeping the limits of a fixed axis) and returns its ticks.
LinearTicks linear_axis_ticks(double& lo, double& hi, bool fixed, TickRounding rounding);

// The rounding the view's choice (Scale > Round numbers) asks for.
TickRounding tick_rounding(const AxisState& state);

struct GraphTexts;
struct ScalePass;

// Draws one drawing of the scales of a laid-out plot on the window surface:
// the X axis and the pass's Y axis, with grid lines when `grid`.
void draw_axes(Surface& surface, const GraphTexts& texts, const ScalePass& pass, bool grid);

}  // namespace tessel
