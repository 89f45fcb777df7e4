#pragma once
// The fitted curve: the model evaluated across the fitted range and added to
// the store as a new set "Fit", drawn as a line.
#include <cstdint>
#include <functional>
#include <vector>

namespace tessel {

struct AxisState;
struct CurveStore;

constexpr int kMinOutputResolution = 10;
constexpr int kMaxOutputResolution = 5000;
constexpr int kDefaultOutputResolution = 300;

// The abscissae of a fitted curve from x_lo to x_hi in `steps` equal steps
// (equal in log x when `logarithmic` and x_lo > 0), both ends included and the
// last exactly x_hi; a range of zero width gives one point.
std::vector<double> fitted_curve_abscissae(double x_lo, double x_hi, int steps, bool logarithmic);

// Evaluates `model` at the abscissae from the smallest to the largest x of
// the range store.selected_first .. store.selected_last and adds the kept
// points to the store as a new curve, settling the log axes of `axes` for it. Values above 1e15 and values that raise
// math_error are dropped. Returns the number of points added (0: nothing
// added; message 44 when the buffers are full).
std::int64_t add_fitted_curve(CurveStore& store, AxisState& axes, const std::function<double(double)>& model, bool x_log,
                              int steps);

// Command 3500: asks "Data points in fitted curve?" and sets `resolution`,
// the steps across the range of the fitted curves to come.
void set_output_resolution(int& resolution);

}  // namespace tessel
