// A whole fit without windows, as the run control makes it.
#include "fit/fit_loop.h"

namespace tessel {

FitOutcome run_headless_fit(SolverState& s, const FitRange& range, double precision, int iteration_limit) {
  FitOutcome outcome;
  s.range = range;
  s.fit_point_count = range.last - range.first;
  build_free_list(s);
  s.lambda = -1;
  marquardt_step(s);
  if (s.solver_failed) {
    outcome.failed_at_start = true;
    return outcome;
  }
  while (!(precision * s.best_chi_square >= s.chi_square_change)) {
    if (iteration_limit >= 0 && outcome.iterations >= iteration_limit) break;
    ++outcome.iterations;
    marquardt_step(s);
    if (s.solver_failed) return outcome;
  }
  s.lambda = 0;
  marquardt_step(s);
  outcome.solved = !s.solver_failed;
  outcome.covariance_singular = s.solver_failed != 0;
  return outcome;
}

}  // namespace tessel
