#include "fit/student_t.h"

#include <cmath>
#include <limits>

namespace tessel {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The continued fraction of I_x(a, b) (modified Lentz), which converges fast
// for x < (a + 1) / (a + b + 2).
double beta_continued_fraction(double a, double b, double x) {
  constexpr double kTiny = 1e-300;
  constexpr double kEpsilon = 1e-16;
  const double qab = a + b, qap = a + 1, qam = a - 1;
  double c = 1;
  double d = 1 - qab * x / qap;
  if (std::fabs(d) < kTiny) d = kTiny;
  d = 1 / d;
  double h = d;
  for (int m = 1; m <= 1000; ++m) {
    const int m2 = 2 * m;
    double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
    d = 1 + aa * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1 + aa / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    h *= d * c;
    aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
    d = 1 + aa * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1 + aa / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const double delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1) < kEpsilon) break;
  }
  return h;
}

// x^a (1-x)^b / (a B(a, b)), the factor in front of the continued fraction.
double beta_front(double a, double b, double x, double one_minus_x) {
  const double log_front = std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) +
                           b * std::log(one_minus_x);
  return std::exp(log_front) / a;
}

}  // namespace

double regularized_incomplete_beta(double a, double b, double x, double one_minus_x) {
  if (!(a > 0) || !(b > 0) || !(x >= 0) || !(x <= 1) || !(one_minus_x >= 0) || !(one_minus_x <= 1)) return kNaN;
  if (x == 0) return 0;
  if (one_minus_x == 0) return 1;
  if (x < (a + 1) / (a + b + 2)) return beta_front(a, b, x, one_minus_x) * beta_continued_fraction(a, b, x);
  return 1 - beta_front(b, a, one_minus_x, x) * beta_continued_fraction(b, a, one_minus_x);
}

double student_t_cdf(double t, double degrees) {
  if (!(degrees > 0) || std::isnan(t)) return kNaN;
  if (std::isinf(t)) return t > 0 ? 1 : 0;
  // P(|T| > |t|) = I_{v/(v+t^2)}(v/2, 1/2); both arguments formed without
  // cancellation.
  const double t2 = t * t;
  const double x = degrees / (degrees + t2);
  const double one_minus_x = t2 / (degrees + t2);
  const double tail = 0.5 * regularized_incomplete_beta(degrees / 2, 0.5, x, one_minus_x);
  return t > 0 ? 1 - tail : tail;
}

double student_t_quantile(double p, double degrees) {
  if (!(p > 0) || !(p < 1) || !(degrees > 0)) return kNaN;
  if (p == 0.5) return 0;
  // Symmetry: work on the upper tail q = P(T > t) with t > 0, found by
  // bisection on the tail probability, which falls with t.
  const bool lower = p < 0.5;
  const double q = lower ? p : 1 - p;
  auto upper_tail = [&](double t) {
    const double t2 = t * t;
    return 0.5 * regularized_incomplete_beta(degrees / 2, 0.5, degrees / (degrees + t2), t2 / (degrees + t2));
  };
  double low = 0, high = 1;
  while (upper_tail(high) > q) {
    low = high;
    high *= 2;
    if (std::isinf(high)) return lower ? -high : high;
  }
  for (int i = 0; i < 200; ++i) {
    const double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) break;
    if (upper_tail(middle) > q) low = middle;
    else high = middle;
  }
  const double t = low + (high - low) / 2;
  return lower ? -t : t;
}

}  // namespace tessel
