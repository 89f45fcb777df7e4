#pragma once
// Student's t distribution: its distribution function and its quantiles, for
// the confidence intervals of fitted parameters.

namespace tessel {

// The regularised incomplete beta function I_x(a, b) for a, b > 0 and x in
// [0, 1]. `one_minus_x` is 1 - x, given separately so that x near 1 keeps
// its digits; not a number for arguments outside the ranges.
double regularized_incomplete_beta(double a, double b, double x, double one_minus_x);

// P(T <= t) for T with `degrees` (> 0) degrees of freedom.
double student_t_cdf(double t, double degrees);

// The t with P(T <= t) = p, for p in (0, 1) and degrees > 0; not a number
// otherwise.
double student_t_quantile(double p, double degrees);

}  // namespace tessel
