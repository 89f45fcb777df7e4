// Speed of one solver call on a large curve: the Gauss model of the NIST set
// (8 free parameters) over 2,000,000 points, and a straight line over the
// same points. Figures are milliseconds per solver step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "fit/models.h"
#include "fit/fit_loop.h"

namespace {

constexpr std::size_t kPoints = 2'000'000;

void run(benchmark::State& state, const char* formula, std::vector<double> start) {
  std::vector<double> x(kPoints), y(kPoints);
  const double truth[8] = {98.778, 0.0105, 100.49, 67.48, 23.13, 71.99, 178.99, 18.39};
  for (std::size_t i = 0; i < kPoints; ++i) {
    x[i] = 1.0 + 249.0 * static_cast<double>(i) / kPoints;
    const double u = (x[i] - truth[3]) / truth[4], v = (x[i] - truth[6]) / truth[7];
    y[i] = truth[0] * std::exp(-truth[1] * x[i]) + truth[2] * std::exp(-u * u) + truth[5] * std::exp(-v * v) +
           std::sin(1e3 * x[i]);
  }
  tessel::FitModel model;
  tessel::select_user_model(model, "x");
  model.formula_text = formula;
  if (!tessel::prepare_model_for_run(model, true)) {
    state.SkipWithError("formula refused");
    return;
  }
  for (std::size_t k = 0; k < start.size(); ++k) model.params[k] = start[k];
  tessel::LevenbergMarquardt s(tessel::model_fit_problem(model, 
      tessel::FitRange{x.data(), y.data(), 0, static_cast<std::int64_t>(kPoints) - 1, 1}, 1e-10));
  for (auto _ : state) {
    s.step();
    if (s.lambda > 1e6) s.lambda = 1e-3;
  }
}

void BM_GaussStep(benchmark::State& state) {
  run(state, "[a]*exp(-[b]*x)+[c]*exp(-(x-[d])^2/[e]^2)+[f]*exp(-(x-[g])^2/[h]^2)",
      {97.0, 0.009, 100.0, 65.0, 20.0, 70.0, 178.0, 16.5});
}
void BM_LineStep(benchmark::State& state) { run(state, "[a]+[b]*x", {1.0, 1.0}); }

BENCHMARK(BM_GaussStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
