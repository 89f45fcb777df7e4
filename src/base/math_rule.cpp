#include "base/math_rule.h"

#include <cmath>

namespace tessel {

thread_local bool math_error = false;

namespace {
// A finite argument that gives a non-finite result is a domain error, a pole or
// an overflow; a non-finite argument is a domain error as well.
double apply_rule(double result, bool arguments_finite) {
  if (!arguments_finite || !std::isfinite(result)) {
    math_error = true;
    return 1.0;
  }
  return result;
}
}  // namespace

namespace checked {
double exp(double x) { return apply_rule(std::exp(x), std::isfinite(x)); }
double log(double x) {
  if (!(x > 0.0)) { math_error = true; return 1.0; }
  return apply_rule(std::log(x), std::isfinite(x));
}
double log10(double x) {
  if (!(x > 0.0)) { math_error = true; return 1.0; }
  return apply_rule(std::log10(x), std::isfinite(x));
}
double pow(double base, double exponent) {
  // 0 to the power 0 is a domain error of the rule (the polynomial term x^0
  // at x = 0 raises the flag, so the fitted curve leaves that point out).
  if (base == 0.0 && exponent == 0.0) { math_error = true; return 1.0; }
  return apply_rule(std::pow(base, exponent), std::isfinite(base) && std::isfinite(exponent));
}
double sqrt(double x) {
  if (x < 0.0) { math_error = true; return 1.0; }
  return apply_rule(std::sqrt(x), std::isfinite(x));
}
double sin(double x) { return apply_rule(std::sin(x), std::isfinite(x)); }
double cos(double x) { return apply_rule(std::cos(x), std::isfinite(x)); }
double tan(double x) { return apply_rule(std::tan(x), std::isfinite(x)); }
double atan(double x) { return apply_rule(std::atan(x), !std::isnan(x)); }
}  // namespace checked

}  // namespace tessel
