#pragma once
// A whole fit without windows: the starting call, calls until the convergence
// test (precision * best chi-square >= change of the last candidate) or the
// iteration limit, then the final call with lambda = 0 for the covariance.
// The batch companion and the accuracy driver run fits this way; the
// windowed run control makes the same calls with its own windows between.
#include <cstdint>

#include "fit/solver.h"

namespace tessel {

struct FitOutcome {
  bool solved = false;  // false: singular matrix (the box was shown)
  bool failed_at_start = false;  // the singular matrix came at the starting call
  bool covariance_singular = false;  // the iterations ended, the final call found it singular
  int iterations = 0;   // calls after the starting one
};

// fit_model must hold the model (prepared) and the initial values;
// iteration_limit < 0 means no limit.
FitOutcome run_headless_fit(SolverState& s, const FitRange& range, double precision,
                            int iteration_limit = -1);

}  // namespace tessel
