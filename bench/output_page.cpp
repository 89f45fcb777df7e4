// The page picture of large curves: drawn into the metafile writer at the
// export size, and recorded for the printer, for curves of symbols and of
// lines of 10^3 .. 10^6 points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "data/curve_store.h"
#include "graph/coordinates.h"
#include "output/page_picture.h"
#include "output/surface_recording.h"
#include "output/wmf_writer.h"
#include "session/graph_session.h"

namespace {

using namespace tessel;

// A graph of one curve of n points.
std::unique_ptr<GraphSession> load_curve(std::int64_t n, int plot_style) {
  auto graph = std::make_unique<GraphSession>();
  CurveStore& store = graph->store;
  reserve_points(store, n);
  const std::int64_t at = store.next_free_index();
  for (std::int64_t i = 0; i < n; ++i) {
    store.x_values[at + i] = static_cast<double>(i);
    store.y_values[at + i] = std::sin(i * 0.001) * 100 + (i % 17);
  }
  store.curves[0].plot_style = plot_style;
  add_curve(store, n);
  return graph;
}

void export_page(benchmark::State& state) {
  const auto graph = load_curve(state.range(0), static_cast<int>(state.range(1)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    PageParameters page;
    page.device_ext_x = kExportWidth;
    page.device_ext_y = kExportHeight;
    page.metafile_output = 1;
    WmfSurface wmf(kExportWidth, kExportHeight);
    draw_page_picture(wmf, page_graph(*graph, page));
    bytes = wmf.finish().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(export_page)->ArgsProduct({{1000, 100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond);

void record_printer_page(benchmark::State& state) {
  const auto graph = load_curve(state.range(0), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    const PageParameters page = printer_page(PageParameters{}, 4958, 1.0f);
    SurfaceRecording rec(page.device_ext_x, page.device_ext_y);
    draw_page_picture(rec, page_graph(*graph, page));
    benchmark::DoNotOptimize(rec.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(record_printer_page)->ArgsProduct({{1000, 100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
