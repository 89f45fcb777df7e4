// Curve store at full size: adding a 10,000,000-point curve (extent, reversal
// and rescaling), and deleting the first of 15 curves that fill the store
// (one block move of every later point).
#include <benchmark/benchmark.h>

#include "data/curve_store.h"
#include "graph/set_removal.h"
#include "session/graph_session.h"

using namespace tessel;

namespace {

void fill_curve(CurveStore& store, std::int64_t n, bool falling) {
  if (!reserve_points(store, n)) return;
  const std::int64_t at = store.next_free_index();
  for (std::int64_t i = 0; i < n; ++i) {
    store.x_values[at + i] = falling ? double(n - i) : double(i);
    store.y_values[at + i] = 0.5 * double(i % 1000);
  }
  add_curve(store, n);
}

void BM_AddFallingCurveOfTenMillion(benchmark::State& state) {
  CurveStore store;
  for (auto _ : state) {
    state.PauseTiming();
    store = make_curve_store();
    allocate_point_buffers(store);
    reserve_points(store, kDefaultPointCapacity);
    const std::int64_t n = kDefaultPointCapacity;
    for (std::int64_t i = 0; i < n; ++i) {
      store.x_values[i] = double(n - i);
      store.y_values[i] = double(i % 1000);
    }
    state.ResumeTiming();
    add_curve(store, n);
    benchmark::DoNotOptimize(store.x_values[0]);
  }
}
BENCHMARK(BM_AddFallingCurveOfTenMillion)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeleteFirstOfFifteenCurves(benchmark::State& state) {
  const std::int64_t per_curve = kDefaultPointCapacity / kMaxCurves;
  GraphSession graph;
  CurveStore& store = graph.store;
  for (auto _ : state) {
    state.PauseTiming();
    store = make_curve_store();
    allocate_point_buffers(store);
    for (int c = 0; c < kMaxCurves; ++c) fill_curve(store, per_curve, c % 2 == 1);
    store.selected_set = store.selected_curve = 0;
    state.ResumeTiming();
    delete_chosen_set(graph_parts(graph));
    benchmark::DoNotOptimize(store.x_values[0]);
  }
}
BENCHMARK(BM_DeleteFirstOfFifteenCurves)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
