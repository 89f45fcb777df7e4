// Time of one solver call and of a whole automatic fit of a*exp(b*x) on a
// curve of a million points: what a user waits for between two refreshes of
// the iterations window.
#include <benchmark/benchmark.h>

#include <cmath>

#include "data/curve_store.h"
#include "fit/fit_model.h"
#include "fit/fit_run.h"
#include "fit/fitted_curve.h"
#include "fit/models.h"

using namespace tessel;

namespace {

void load_decay(int n) {
  reset_curve_store();
  reserve_points(store, n);
  for (int i = 0; i < n; ++i) {
    double x = 1 + 29.0 * i / (n - 1);
    store.x_values[i] = x;
    store.y_values[i] = 5 * std::exp(-0.2 * x) + ((i % 7) - 3) * 0.001;
  }
  store.sets[0].set_name = "decay";
  add_curve(store, n);
}

class QuietRun : public FitRunUi {
 public:
  explicit QuietRun(FitRun& run) : run_(run) {}
  bool ask_initial_values() override {
    return take_initial_values(run_, {"1", "0"}, {false, false}, "1e-9") == InitialValuesAnswer::accepted;
  }
  void open_iterations_window() override {}
  void close_iterations_window() override {}
  void show_fit_results() override {}

 private:
  FitRun& run_;
};

void BM_SolverCall(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  load_decay(n);
  reset_fit_model();
  select_catalogue_model(1, "");
  prepare_model_for_run(true);
  fit_model.params[0] = 4;
  fit_model.params[1] = -0.1;
  LevenbergMarquardt s(current_fit_problem(FitRange{store.x_values.data(), store.y_values.data(), 0, n - 1, 1}, 1e-9));
  s.step();
  for (auto _ : state) {
    s.step();
    benchmark::DoNotOptimize(s.chi_square);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SolverCall)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_AutomaticFit(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    load_decay(n);
    reset_fit_model();
    FitRun run;
    select_catalogue_model(1, "");
    QuietRun ui(run);
    state.ResumeTiming();
    run_fit_command(run, -2, ui);
    benchmark::DoNotOptimize(fit_model.params[0]);
  }
}
BENCHMARK(BM_AutomaticFit)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
