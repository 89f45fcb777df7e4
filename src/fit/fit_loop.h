#pragma once
// A whole fit: the starting call, calls until the convergence test
// (precision * best chi-square >= change of the last candidate), the
// iteration limit or an abort, then the final call with lambda = 0 for the
// covariance. The program's fit runs and `tessel-batch fit` both run fits
// this way; what they show on the way comes from a FitObserver.
#include <optional>

#include "base/messages.h"
#include "fit/fit_problem.h"
#include "fit/solver.h"

namespace tessel {

struct FitProgress {
  int iteration = 0;
  Vector10 values{};
  double chi_square = 0;
};

// Called on the thread the loop runs on.
class FitObserver {
 public:
  virtual ~FitObserver() = default;
  // After every fourth iteration.
  virtual void progress(const FitProgress&) {}
  // Polled after every iteration; true stops the loop (FitEnd::aborted).
  virtual bool abort_requested() { return false; }
  // A call met a singular matrix: the starting call or an iteration (the
  // loop ends) or the final call (the covariance is not formed). Not raised
  // for the covariance of an aborted loop: whoever uses that result decides.
  virtual void singular_matrix() {}
};

// The loop on a solver made from the problem (or prepared by hand with
// lambda < 0); its state stays in `lm` for a caller that wants more than the result.
FitResult run_fit_loop(LevenbergMarquardt& lm, double precision, int iteration_limit, FitObserver& observer);
FitResult fit(const FitProblem& problem, FitObserver& observer);
FitResult fit(const FitProblem& problem);

// The result as the solver holds it now.
FitResult fit_result(const LevenbergMarquardt& lm, FitEnd ended, int iterations);

// The checks of a problem: the notice that refuses it, for the caller to show
// (none when it can be fitted). The model and the points: a model without
// parameters (82), fewer walked points than parameters allow (33).
std::optional<Notice> check_fit_model_and_points(const FitProblem& problem);
// The whole problem: the above, a precision that is not positive (47), every
// parameter fixed (82).
std::optional<Notice> check_fit_problem(const FitProblem& problem);

}  // namespace tessel
