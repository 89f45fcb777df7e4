#include "fit/fit_loop.h"

namespace tessel {

namespace {
constexpr int kNoFittingParameters = 82;  // "Function contains no fitting parameters"
constexpr int kTooManyParameters = 33;    // "Too many fitting parameters"
constexpr int kNonValidParameter = 47;
}  // namespace

FitProblem model_fit_problem(const FitModel& model, const FitRange& range, double precision, int iteration_limit) {
  FitProblem problem;
  problem.range = range;
  problem.model = model_function(model);
  problem.precision = precision;
  problem.iteration_limit = iteration_limit;
  for (int k = 0; k < kMaxParams; ++k) {
    problem.initial[k] = model.params[k];
    problem.fixed[k] = model.param_fixed[k] != 0;
  }
  return problem;
}

FitResult fit_result(const LevenbergMarquardt& lm, FitEnd ended, int iterations) {
  FitResult r;
  r.ended = ended;
  r.covariance_singular = lm.lambda == 0 && lm.solver_failed != 0;
  r.iterations = iterations;
  r.values = lm.params;
  for (int k = 0; k < lm.model.param_count && k < kMaxParams; ++k) r.deviations[k] = standard_deviation(lm, k);
  r.chi_square = lm.chi_square;
  r.visited_points = lm.visited_points;
  r.free_list = lm.free_list;
  r.free_count = lm.free_count;
  r.covariance = lm.covar;
  r.weighted = lm.range.sigma != nullptr;
  return r;
}

FitResult run_fit_loop(LevenbergMarquardt& lm, double precision, int iteration_limit, FitObserver& observer) {
  int iterations = 0;
  lm.lambda = -1;
  lm.step();
  if (lm.solver_failed) {
    observer.singular_matrix();
    return fit_result(lm, FitEnd::singular_at_start, iterations);
  }
  FitEnd ended = FitEnd::converged;
  while (!lm.converged(precision)) {
    if (iteration_limit >= 0 && iterations >= iteration_limit) {
      ended = FitEnd::iteration_limit;
      break;
    }
    ++iterations;
    lm.step();
    if (iterations % 4 == 0) observer.progress({iterations, lm.params, lm.chi_square});
    const bool abort = observer.abort_requested();
    if (lm.solver_failed) {
      observer.singular_matrix();
      return fit_result(lm, FitEnd::singular_later, iterations);
    }
    if (abort) {
      lm.lambda = 0;
      lm.step();
      return fit_result(lm, FitEnd::aborted, iterations);
    }
  }
  lm.lambda = 0;
  lm.step();
  if (lm.solver_failed) observer.singular_matrix();
  return fit_result(lm, ended, iterations);
}

FitResult fit(const FitProblem& problem, FitObserver& observer) {
  LevenbergMarquardt lm(problem);
  return run_fit_loop(lm, problem.precision, problem.iteration_limit, observer);
}

FitResult fit(const FitProblem& problem) {
  FitObserver quiet;
  return fit(problem, quiet);
}

std::optional<Notice> check_fit_model_and_points(const FitProblem& problem) {
  const int parameters = problem.model.param_count;
  if (parameters == 0) return catalogue_notice(kNoFittingParameters);
  // The index span of the range, as the program has always counted it.
  if (problem.range.last - problem.range.first - 1 < parameters) return catalogue_notice(kTooManyParameters);
  return std::nullopt;
}

std::optional<Notice> check_fit_problem(const FitProblem& problem) {
  if (auto notice = check_fit_model_and_points(problem)) return notice;
  if (!(problem.precision > 0)) return catalogue_notice(kNonValidParameter);
  bool any_free = false;
  for (int k = 0; k < problem.model.param_count; ++k) any_free |= !problem.fixed[k];
  if (!any_free) return catalogue_notice(kNoFittingParameters);
  return std::nullopt;
}

}  // namespace tessel
