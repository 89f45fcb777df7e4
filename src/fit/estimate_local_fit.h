#pragma once
// Short local fits for starting-value estimation: the solver under the
// estimator's step rules (kEstimateStepRules, fit/solver.h) over some of the
// parameters, and the exact solution for parameters in which the model is
// linear. Everything works on its own arguments only, so that many fits can
// run on several threads at once.
#include <array>

#include "fit/estimate_model.h"

namespace tessel {

using ParameterMask = std::array<bool, kMaxParams>;

// Improves the parameters p marked in free_mask for at most `iterations`
// tries of a step; the others stay. The points are in order of rising x, as
// gather_points gives them (a fit range walks from its low-x end). Returns
// the score of the parameters reached (never worse than at the start).
EstimateScore local_fit(const ModelFunction& model, const EstimatePoints& points, double* p,
                        const ParameterMask& free_mask, int iterations);

// Sets the parameters marked in linear_mask, in which the model must be
// linear, to their least-squares values given the others. False (p
// unchanged) when the points do not determine them.
bool solve_linear_parameters(const ModelFunction& model, const EstimatePoints& points, double* p,
                             const ParameterMask& linear_mask);

// The parameters among those marked in candidates in which the model is
// linear, found by evaluating it: a set of parameters whose derivatives do not
// change when any of them changes.
ParameterMask find_linear_parameters(const ModelFunction& model, const EstimatePoints& points,
                                     const ParameterMask& candidates);

}  // namespace tessel
