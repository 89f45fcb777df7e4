// Starting values estimated from the data.
//
//   bench_estimate [DIRECTORY] [--no-peers] [--verbose]
//
// 1. The 26 NIST StRD nonlinear problems (DIRECTORY holds problems.json and
//    xy/, default /work/shared/nist) fitted with no starting values at all:
//    the estimate, then an automatic fit with precision 1e-15. Beside it the
//    same fit from every parameter at 1 (what the peers start from), and, when
//    python3 with scipy is installed, scipy's curve_fit from all ones at its
//    tightest tolerances (bench/nist_scipy_ones.py). A case counts when every
//    parameter agrees with the certified value to 6 digits (LRE >= 6).
// 2. The time of the search for a user's formula of 8 parameters on 1,000
//    points, on one core and on all of them.
// 3. The time of each catalogue estimate on 1,000,000 points.
// --verbose prints each estimate beside the certified values.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "base/messages.h"
#include "fit/estimate_start.h"
#include "fit/fit_loop.h"
#include "fit/formula.h"
#include "fit/models.h"
#include "nist_problems.h"

namespace {

using namespace tessel;
using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Problem {
  std::string name, formula;
  std::vector<double> x, y, certified;
  double rss = 0.0;
};

// Worst LRE over the parameters after a fit from the values in fit_model;
// rss_lre (may be null) receives that of the residual sum of squares.
double fit_and_compare(FitModel& fit_model, const Problem& p, const std::vector<int>& slot,
                       double* rss_lre = nullptr) {
  FitRange range{p.x.data(), p.y.data(), 0, static_cast<std::int64_t>(p.x.size()) - 1, 1};
  LevenbergMarquardt s(model_fit_problem(fit_model, range, 1e-15, 1000000));
  FitObserver quiet;
  const FitResult outcome = run_fit_loop(s, 1e-15, 1000000, quiet);
  fit_model.params = outcome.values;
  if (rss_lre) *rss_lre = outcome.solved() ? nist::log_relative_error(residual_sum_of_squares(s), p.rss) : 0.0;
  if (!outcome.solved()) return 0.0;
  double worst = 11.0;
  for (int k = 0; k < fit_model.param_count; ++k)
    worst = std::min(worst, nist::log_relative_error(fit_model.params[k], p.certified[slot[k]]));
  return worst;
}

bool prepare(FitModel& fit_model, const Problem& p, std::vector<int>& slot) {
  fit_model = FitModel{};
  fit_model.model_id = 0;
  fit_model.formula_text = p.formula;
  if (!prepare_model_for_run(fit_model, true)) return false;
  slot.assign(fit_model.param_count, 0);
  for (int k = 0; k < fit_model.param_count; ++k) slot[k] = fit_model.param_letters[k] - 'a';
  return true;
}

double estimate_ms(FitModel& fit_model, const FitRange& range, int threads, SearchOutcome* outcome = nullptr) {
  double values[kMaxParams] = {};
  SearchControl control;
  control.threads = threads;
  const auto t0 = Clock::now();
  estimate_starting_values(fit_model, range, values, ParameterMask{}, control, outcome);
  const double ms = milliseconds_since(t0);
  std::copy(values, values + kMaxParams, fit_model.params.begin());
  return ms;
}

// scipy's worst parameter LRE per problem (empty when it cannot be run).
std::map<std::string, double> scipy_from_ones(const std::string& directory) {
  std::map<std::string, double> lre;
  const std::string script = std::string(TESSEL_SOURCE_DIR) + "/bench/nist_scipy_ones.py";
  // Debian's python3, which has python3-scipy, before any other on the path.
  const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
  const std::string command = std::string(python) + " '" + script + "' '" + directory + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lre;
  char line[256], name[64];
  double value;
  while (std::fgets(line, sizeof line, pipe))
    if (std::sscanf(line, "%63s %lf", name, &value) == 2 && std::string(name) != "scipy") lre[name] = value;
  pclose(pipe);
  return lre;
}

bool verbose = false;

void nist_table(const std::string& directory, bool peers) {
  const QJsonObject problems = nist::read_problems(directory);
  if (problems.isEmpty()) {
    std::printf("no NIST problems in %s\n", directory.c_str());
    return;
  }
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::printf("NIST StRD, automatic fit with precision 1e-15: worst parameter LRE (rss: LRE of the residual sum\n"
              "of squares after the estimated start; high with a parameter LRE of 0 means the same optimum with\n"
              "interchangeable parameters in another order)\n");
  const std::map<std::string, double> scipy = peers ? scipy_from_ones(directory) : std::map<std::string, double>{};
  std::printf("%-10s %10s %10s %10s %8s %12s %12s %8s %7s\n", "problem", "scipy ones", "from ones", "estimated",
              "rss", "estimate ms", "1 core ms", "trials", "fits");
  int from_ones_ok = 0, estimated_ok = 0, scipy_ok = 0, cases = 0;
  for (auto it = problems.begin(); it != problems.end(); ++it) {
    const QJsonObject o = it.value().toObject();
    Problem p{it.key().toStdString(), o["formula"].toString().toStdString(), {}, {}, nist::numbers(o["certified"]),
              o["rss"].toDouble()};
    if (!nist::read_xy(directory + "/" + o["file"].toString().toStdString(), p.x, p.y)) continue;
    std::vector<int> slot;
    FitModel fit_model;
    if (!prepare(fit_model, p, slot)) continue;
    ++cases;
    for (int k = 0; k < fit_model.param_count; ++k) fit_model.params[k] = 1.0;
    const double ones = fit_and_compare(fit_model, p, slot);
    const FitRange range{p.x.data(), p.y.data(), 0, static_cast<std::int64_t>(p.x.size()) - 1, 1};
    const double single_ms = estimate_ms(fit_model, range, 1);
    SearchOutcome search;
    const double ms = estimate_ms(fit_model, range, cores, &search);
    if (verbose) {
      std::printf("  estimate:");
      for (int k = 0; k < fit_model.param_count; ++k)
        std::printf(" %c=%.6g (%.6g)", fit_model.param_letters[k], fit_model.params[k], p.certified[slot[k]]);
      std::printf("  ssr %.6g errors %ld\n", search.score.ssr, static_cast<long>(search.score.errors));
    }
    double rss_lre = 0.0;
    const double estimated = fit_and_compare(fit_model, p, slot, &rss_lre);
    from_ones_ok += ones >= 6.0;
    estimated_ok += estimated >= 6.0;
    const auto peer = scipy.find(p.name);
    char peer_text[16] = "-";
    if (peer != scipy.end()) {
      std::snprintf(peer_text, sizeof peer_text, "%.1f", peer->second);
      scipy_ok += peer->second >= 6.0;
    }
    std::printf("%-10s %10s %10.1f %10.1f %8.1f %12.1f %12.1f %8ld %7ld\n", p.name.c_str(), peer_text, ones, estimated,
                rss_lre, ms, single_ms, search.trials, search.local_fits);
  }
  std::printf("parameters LRE >= 6 of %d: Tessel estimated %d, Tessel from all ones %d", cases, estimated_ok,
              from_ones_ok);
  if (!scipy.empty()) std::printf(", scipy curve_fit from all ones %d", scipy_ok);
  else std::printf(", scipy not run");
  std::printf("\n\n");
}

// The search for a formula of 8 parameters on 1,000 points: a decay and two peaks.
void search_timing() {
  const char* formula = "[a]*exp(-[b]*x)+[c]*exp(-(x-[d])^2/[e]^2)+[f]*exp(-(x-[g])^2/[h]^2)";
  const double truth[8] = {100, 0.01, 90, 70, 20, 60, 170, 15};
  std::vector<double> x(1000), y(1000);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = 0.25 * static_cast<double>(i + 1);
    x[i] = t;
    y[i] = truth[0] * std::exp(-truth[1] * t) + truth[2] * std::exp(-std::pow((t - truth[3]) / truth[4], 2)) +
           truth[5] * std::exp(-std::pow((t - truth[6]) / truth[7], 2)) + 2.0 * std::sin(12.9898 * t);
  }
  FitModel fit_model;
  fit_model.model_id = 0;
  fit_model.formula_text = formula;
  if (!prepare_model_for_run(fit_model, true)) return;
  const FitRange range{x.data(), y.data(), 0, 999, 1};
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::printf("search, 8 parameters, 1,000 points (%s)\n", formula);
  for (int threads : {1, cores}) {
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) times.push_back(estimate_ms(fit_model, range, threads));
    std::sort(times.begin(), times.end());
    std::printf("  %2d thread%s: %8.1f ms (median of 3; targets 2000 ms on one core, 500 ms on all)\n", threads,
                threads == 1 ? " " : "s", times[1]);
  }
  std::printf("\n");
}

void catalogue_timing() {
  constexpr std::size_t n = 1000000;
  std::vector<double> x(n), y(n);
  struct Case {
    const char* name;
    int id, count;
    double p[6];
  };
  const Case cases[] = {{"Arrhenius", 1, 2, {3, -2}},          {"Exponential(2 param.)", 2, 2, {3, -0.5}},
                        {"Exponential(3 param.)", 3, 3, {1, 3, -0.5}}, {"Inverse linear", 4, 2, {1, 0.5}},
                        {"Logarithmic", 5, 2, {1, 2}},         {"Polynomial (degree 9)", 6, 10, {1, 2, 3}},
                        {"Hyperbolic", 7, 2, {1, 2}},          {"Linear", 8, 2, {1, 2}},
                        {"Power law", 9, 3, {1, 2, 1.5}},      {"Sum of exponentials (3)", 10, 6, {1, -1, 2, -0.2, 0.5, -3}}};
  std::printf("catalogue estimates, 1,000,000 points (target 10 ms)\n");
  for (const Case& c : cases) {
    FitModel fit_model;
    if (c.id == kPolynomialModel) select_catalogue_model(fit_model, c.id - 1, "9");
    else if (c.id == kExponentialSumModel) select_catalogue_model(fit_model, c.id - 1, "3");
    else select_catalogue_model(fit_model, c.id - 1, "");
    prepare_model_for_run(fit_model, true);
    double p[kMaxParams] = {};
    std::copy(c.p, c.p + c.count, p);
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = 0.5 + 9.5 * static_cast<double>(i) / (n - 1);
      y[i] = model_value(fit_model, x[i], p) * (1.0 + 1e-3 * std::sin(7.31 * static_cast<double>(i)));
    }
    const FitRange range{x.data(), y.data(), 0, static_cast<std::int64_t>(n) - 1, 1};
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) times.push_back(estimate_ms(fit_model, range, 1));
    std::sort(times.begin(), times.end());
    std::printf("  %-26s %7.2f ms\n", c.name, times[2]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string directory = "/work/shared/nist";
  bool peers = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--no-peers") peers = false;
    else if (a == "--verbose") verbose = true;
    else directory = a;
  }
  nist_table(directory, peers);
  search_timing();
  catalogue_timing();
  return 0;
}
