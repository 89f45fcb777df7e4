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
#include "session/graph_session.h"

using namespace tessel;

namespace {

void load_decay(CurveStore& store, int n) {
  store = make_curve_store();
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
  QuietRun(FitModel& model, FitRun& run) : model_(model), run_(run) {}
  bool ask_initial_values() override {
    return take_initial_values(model_, run_, {"1", "0"}, {false, false}, "1e-9") == InitialValuesAnswer::accepted;
  }
  void open_iterations_window() override {}
  void close_iterations_window() override {}
  void show_fit_results() override {}

 private:
  FitModel& model_;
  FitRun& run_;
};

void BM_SolverCall(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CurveStore store;
  load_decay(store, n);
  FitModel model;
  select_catalogue_model(model, 1, "");
  prepare_model_for_run(model, true);
  model.params[0] = 4;
  model.params[1] = -0.1;
  LevenbergMarquardt started(
      model_fit_problem(model, FitRange{store.x_values.data(), store.y_values.data(), 0, n - 1, 1}, 1e-9));
  started.start();
  // Every call starts from the same state: calls made one after another
  // would converge, then only refuse until lambda overflows and the solve
  // fails at once, and that would be timed instead.
  for (auto _ : state) {
    LevenbergMarquardt s = started;
    s.step();
    if (s.solver_failed) {
      state.SkipWithError("singular matrix");
      return;
    }
    benchmark::DoNotOptimize(s.chi_square);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SolverCall)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_AutomaticFit(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  GraphSession graph;
  for (auto _ : state) {
    state.PauseTiming();
    graph = GraphSession{};
    load_decay(graph.store, n);
    select_catalogue_model(graph.fit_model, 1, "");
    QuietRun ui(graph.fit_model, graph.fit_run);
    state.ResumeTiming();
    run_fit_command({graph.store, graph.axes, graph.fit_model, graph.fit_run}, -2, ui);
    benchmark::DoNotOptimize(graph.fit_model.params[0]);
  }
}
BENCHMARK(BM_AutomaticFit)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
