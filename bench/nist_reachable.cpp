// Whether any rule for taking or refusing candidates could bring one NIST StRD
// case to its certified values. From the start, the sequences of solver calls
// are searched in which each candidate the solver would take is either taken
// or refused; refusing makes lambda grow as for a worse step, and a candidate
// the solver refuses anyway has that one continuation. Chi-square falls along
// every sequence, so the states are searched lowest chi-square first (with
// --breadth: in the order they were met, fewest calls first). A state
// is the parameters (to 7 digits) and lambda; the convergence test is not
// applied, so the search goes on where a run would stop. Prints the lowest
// residual sum of squares met and the most digits of agreement with the
// certified values any state reached.
//
//   bench_nist_reachable PROBLEM START [--states N] [--breadth] [DIRECTORY]
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/messages.h"
#include "fit/solver.h"
#include "nist_problems.h"

namespace {

using namespace tessel;

struct Node {
  Vector10 params;
  double lambda;
  double rank;  // chi-square at params, or the order in which the state was met
  bool operator<(const Node& other) const { return rank > other.rank; }  // lowest on top
};

std::string state_key(const Node& node, int param_count) {
  std::string key;
  char text[32];
  for (int k = 0; k < param_count; ++k) {
    std::snprintf(text, sizeof text, "%.6e ", node.params[k]);
    key += text;
  }
  std::snprintf(text, sizeof text, "%.1e", node.lambda);
  return key + text;
}

}  // namespace

int main(int argc, char** argv) {
  long limit = 200000;
  bool breadth = false;
  nist::NamedCase named;
  const auto option = [&](int i) {
    const std::string a = argv[i];
    if (a == "--breadth") breadth = true;
    else if (a == "--states" && i + 1 < argc) limit = std::atol(argv[i + 1]);
    else return 0;
    return a == "--breadth" ? 1 : 2;
  };
  if (const int status = nist::open_named_case(
          argc, argv, option, "bench_nist_reachable PROBLEM START [--states N] [--breadth] [DIRECTORY]", named))
    return status;
  const nist::Case& c = named.data;
  const std::vector<double>& certified = named.certified;
  const FitModel& fit_model = named.model;
  const FitRange range{c.x.data(), c.y.data(), 0, static_cast<std::int64_t>(c.x.size()) - 1, 1};

  std::priority_queue<Node> queue;
  queue.push(Node{fit_model.params, kStartingLambda, 0.0});
  std::unordered_set<std::string> seen{state_key(queue.top(), fit_model.param_count)};
  long expanded = 0;
  double lowest = -1, most_digits = 0;
  Vector10 lowest_at{}, most_digits_at{};
  double met = 0;
  const auto visit = [&](Vector10 params, double lambda, double chi_square) {
    const Node node{params, lambda, breadth ? ++met : chi_square};
    if (lambda > 1e40 || !seen.insert(state_key(node, fit_model.param_count)).second) return;
    queue.push(node);
  };
  while (!queue.empty() && expanded < limit) {
    const Node node = queue.top();
    queue.pop();
    ++expanded;
    // The solver as it stands after taking a step to node.params.
    LevenbergMarquardt s(model_fit_problem(fit_model, range, 1e-15));
    s.params = node.params;
    s.accumulate_normal_equations(node.params.data(), NormalTarget::accepted);
    s.best_chi_square = s.chi_square;
    const double chi_square = s.chi_square;
    s.best_error_points = s.error_points;
    s.candidate_params = node.params;
    s.lambda = node.lambda;
    s.step();
    if (s.solver_failed) continue;
    if (s.accepted_steps == 0) {
      visit(node.params, node.lambda * 10.0, chi_square);
      continue;
    }
    const double rss = residual_sum_of_squares(s);
    if (lowest < 0 || rss < lowest) {
      lowest = rss;
      lowest_at = s.params;
    }
    double digits = 11.0;
    for (int k = 0; k < fit_model.param_count; ++k)
      digits = std::min(digits, nist::log_relative_error(s.params[k], certified[k]));
    if (digits > most_digits) {
      most_digits = digits;
      most_digits_at = s.params;
    }
    visit(s.params, s.lambda, s.best_chi_square);
    visit(node.params, node.lambda * 10.0, chi_square);
  }
  std::printf("%s from start %d: %ld states searched, %zu distinct%s\n", named.name.c_str(), named.start, expanded, seen.size(),
              queue.empty() ? " (all there are)" : "");
  const auto print = [&](const char* label, const Vector10& values) {
    std::printf("  %-22s", label);
    for (int k = 0; k < fit_model.param_count; ++k) std::printf(" %.10g", values[k]);
    std::printf("\n");
  };
  std::printf("  lowest residual sum    %.10g (certified %.10g)\n", lowest, c.problem["rss"].toDouble());
  print("  at", lowest_at);
  std::printf("  most digits reached    %.1f\n", most_digits);
  if (most_digits > 0) print("  at", most_digits_at);
  Vector10 certified_values{};
  std::copy(certified.begin(), certified.end(), certified_values.begin());
  print("certified", certified_values);
  return 0;
}
