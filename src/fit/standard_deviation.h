#pragma once
// When a standard deviation is a number: the data must determine the
// parameter. Shown as "not determined" otherwise, never as a stand-in value.
#include <string>

namespace tessel {

// Whether the data determine a free parameter, from the last solver call:
// the covariance matrix could be formed (`covariance_singular` false), the
// parameter's variance (its diagonal element) is a finite non-negative number,
// and its derivative is not, to working precision, a combination of the other
// parameters' derivatives. `curvature` is the parameter's diagonal element of
// the curvature matrix; variance * curvature is 1 / (1 - R^2), R the multiple
// correlation of its derivative with the others'.
bool deviation_determined(double variance, double curvature, bool covariance_singular);

// A standard deviation with `digits` significant digits; "not determined" for
// one that is not a number.
std::string deviation_text(double deviation, int digits);

}  // namespace tessel
