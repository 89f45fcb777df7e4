#pragma once
// Starting values for the catalogue models, worked out from the data:
// linear least squares where the model is linear in its parameters (Linear,
// Polynomial, Hyperbolic, Logarithmic), log-linear fits (Arrhenius,
// Exponential(2 param.)), the straight line of 1/y (Inverse linear), a fit of
// y against its own running integral for the models with an asymptote
// (Exponential(3 param.), Power law) and the same with repeated integrals for
// Sum of exponentials (a Prony-type estimate for unevenly spaced points).
// Where the data rule a transformation out (no positive y for a logarithm,
// say) a plainer guess takes its place, so that there is always an answer.
#include "fit/estimate_local_fit.h"

namespace tessel {

// The closed-form estimate of all param_count parameters of catalogue model
// model_id (1..10) from points in rising x; false only without points.
bool closed_form_estimate(int model_id, int param_count, const EstimatePoints& points, double* p);

// Least squares of a polynomial of param_count coefficients (Polynomial,
// and Linear with 2) on n points, in a scaled variable; n > 0.
void polynomial_estimate(const double* x, const double* y, std::size_t n, int param_count, double* p);

// The closed-form estimate with the parameters marked in held kept at their
// values in p, then improved by a short local fit of the others.
bool estimate_catalogue(int model_id, int param_count, const EstimatePoints& points, double* p,
                        const ParameterMask& held);

}  // namespace tessel
