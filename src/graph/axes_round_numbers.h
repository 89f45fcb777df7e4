#pragma once
// Round-number scales for a linear axis: ticks at multiples of a 1-2-5 step
// (1, 2 or 5 times a power of ten) giving 4 to 10 divisions, labels as the
// shortest text for that step. An automatic range is widened only to the
// nearest multiples of the step; fixed limits are kept exactly and the ticks
// fall on the round values inside them.
#include <optional>
#include <string>

namespace tessel {

// Which rounding the linear axes use: the whole-division rounding (4 to 7
// divisions, the default) or round numbers.
enum class TickRounding { WholeDivisions, RoundNumbers };

struct RoundTicks {
  int mantissa = 1;   // the step is mantissa * 10^exponent
  int exponent = 0;
  double first = 0;   // the major ticks are the multiples first..last of the step
  double last = 0;
  int minor_parts = 5;  // minor divisions of one step (4 for a step of 2)

  double step() const;
  // The value of multiple i of the step (or of the minor step), computed
  // from the whole multiple so that no error accumulates along the axis.
  double value(double i) const;
  double minor_value(double i) const;
};

// Chooses the ticks for lo..hi and, unless `keep_limits`, widens lo and hi
// to the multiples of the step. nullopt for a range that cannot carry such
// ticks (empty, not finite, or too narrow for its magnitude); lo and hi are
// then unchanged.
std::optional<RoundTicks> round_number_ticks(double& lo, double& hi, bool keep_limits);

// The shortest text that names `value` at the step's resolution: fixed
// notation with the step's decimals or %g notation, whichever is shorter.
std::string round_tick_label(double value, const RoundTicks& ticks);

}  // namespace tessel
