// What every full redraw does to the Curves box: close it and open it afresh
// (build the FILES window, place it, show it), with three sets loaded.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <cstdlib>
#include <functional>

#include "base/numbers.h"
#include "app/app.h"
#include "app/curves_box.h"
#include "app/main_window.h"
#include "data/curve_store.h"

using namespace tessel;

namespace {

void close_and_reopen(benchmark::State& state, App& program) {
  for (auto _ : state) {
    close_curves_box_keeping_wish(program);
    refresh_curves_box(program);
    QApplication::processEvents();  // the closed box is deleted later
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  tessel::keep_c_numeric_locale();
  App program{GraphSession(1000)};
  CurveStore& store = program.session.store;
  // Three two-point curves: the graph window behind the box draws them too.
  for (int s = 0; s < 3; ++s) {
    reserve_points(store, 2);
    const std::int64_t at = store.next_free_index();
    store.x_values[at] = 0;
    store.x_values[at + 1] = 1;
    store.y_values[at] = s;
    store.y_values[at + 1] = s + 1;
    store.sets[s].set_name = "set" + std::to_string(s + 1) + ".dat";
    add_curve(store, 2);
  }
  create_main_window(program)->show();
  benchmark::RegisterBenchmark("close_and_reopen", close_and_reopen, std::ref(program))->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  destroy_main_window();
  return 0;
}
