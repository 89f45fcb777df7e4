// One NIST StRD problem from one of its starts, call by call, as an automatic
// fit makes it: for each solver call the damping it used, whether its
// candidate was taken, the candidate's chi-square and math-error points, the
// change of chi-square the convergence test reads, and the parameters. Meant
// for finding out why a case ends where it ends.
//
//   bench_nist_trace PROBLEM START [--precision P] [--limit N] [DIRECTORY]
// START is 1 or 2; P defaults to 1e-15; DIRECTORY as for bench_nist.
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/messages.h"
#include "fit/models.h"
#include "fit/solver.h"
#include "nist_problems.h"

namespace {

using namespace tessel;

void print_values(const char* label, const double* values, int count) {
  std::printf("  %-9s", label);
  for (int k = 0; k < count; ++k) std::printf(" %.10g", values[k]);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  double precision = 1e-15;
  int limit = 100000;
  nist::NamedCase named;
  const auto option = [&](int i) {
    const std::string a = argv[i];
    if (a == "--precision" && i + 1 < argc) precision = std::atof(argv[i + 1]);
    else if (a == "--limit" && i + 1 < argc) limit = std::atoi(argv[i + 1]);
    else return 0;
    return 2;
  };
  if (const int status = nist::open_named_case(
          argc, argv, option, "bench_nist_trace PROBLEM START [--precision P] [--limit N] [DIRECTORY]", named))
    return status;
  const std::string& name = named.name;
  const int start = named.start;
  const nist::Case& c = named.data;
  const std::vector<double>& certified = named.certified;
  const FitModel& fit_model = named.model;
  std::printf("%s from start %d, precision %g; parameters", name.c_str(), start, precision);
  for (int k = 0; k < fit_model.param_count; ++k) std::printf(" %c", fit_model.param_letters[k]);
  std::printf("\n");
  print_values("start", fit_model.params.data(), fit_model.param_count);

  LevenbergMarquardt s(
      model_fit_problem(fit_model, FitRange{c.x.data(), c.y.data(), 0, static_cast<std::int64_t>(c.x.size()) - 1, 1}, precision));
  // The first call is the starting one; the run control counts the others.
  for (int call = 0; call <= limit; ++call) {
    const double lambda = s.lambda < 0 ? kStartingLambda : s.lambda;
    const int accepted = s.accepted_steps;
    s.step();
    if (s.solver_failed) {
      std::printf("%6d singular matrix at lambda %.3g\n", call, lambda);
      break;
    }
    // A refused candidate leaves no trace in the state: evaluate it again.
    LevenbergMarquardt candidate = s;
    candidate.accumulate_normal_equations(s.candidate_params.data(), NormalTarget::candidate);
    std::printf("%6d %s lambda %9.3g  candidate chi2 %.17g errors %lld  change %.3g", call,
                s.accepted_steps > accepted ? "taken  " : "refused", lambda, candidate.chi_square,
                static_cast<long long>(candidate.error_points), s.chi_square_change);
    for (int j = 0; j < s.free_count; ++j)
      if (candidate.candidate_alpha_wide[j][j] == 0)
        std::printf("  no slope in %c", fit_model.param_letters[s.free_list[j]]);
    std::printf("\n");
    print_values("candidate", s.candidate_params.data(), fit_model.param_count);
    if (s.converged(precision)) {
      std::printf("converged, chi2 %.17g after %d calls\n", s.best_chi_square, call);
      break;
    }
  }
  print_values("ended at", s.params.data(), fit_model.param_count);
  print_values("certified", certified.data(), fit_model.param_count);
  std::printf("  %-9s", "LRE");
  for (int k = 0; k < fit_model.param_count; ++k)
    std::printf(" %.1f", nist::log_relative_error(s.params[k], certified[k]));
  std::printf("\n");
  return 0;
}
