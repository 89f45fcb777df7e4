// Full redraw of one curve of 4,000,000 points in a 1280 x 960 client area:
// the empty frame with the toolbar, then the graph, for lines, symbols and
// both, on a smooth and on a noisy curve. Prints milliseconds per repaint.
//   bench_paint [--reference] [--single]
// --reference also times drawing every point once; --single keeps the fast
// path on one thread.
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/numbers.h"
#include "bench_curve.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"
#include "graph/curve_painter.h"
#include "adapters/painter_surface.h"
#include "graph/toolbar_faces.h"
#include "session/graph_session.h"

using namespace tessel;

namespace {

double repaint_ms(const GraphSession& graph, OwnedImageSurface& surface, PaintMode mode, int parts) {
  const auto start = std::chrono::steady_clock::now();
  draw_empty_frame(surface);
  paint_graph(surface, window_graph(graph), window_layout(graph.store, graph.axes), mode, parts);
  surface.end();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  tessel::keep_c_numeric_locale();
  bool reference = false;
  int parts = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--reference") == 0) reference = true;
    if (std::strcmp(argv[i], "--single") == 0) parts = 1;
  }
  OwnedImageSurface surface(1280, 960);
  const char* style_names[] = {"symbols", "lines", "lines+symbols"};
  for (bool noisy : {false, true}) {
    GraphSession graph;
    CurveStore& store = graph.store;
    bench::add_benchmark_curve(store, noisy);
    for (int style : {1, 0, 2}) {
      store.curves[0].plot_style = style;
      store.curves[0].symbol = 0;
      repaint_ms(graph, surface, PaintMode::Auto, parts);  // warm-up: fonts, stamps
      std::vector<double> runs;
      for (int i = 0; i < 10; ++i) runs.push_back(repaint_ms(graph, surface, PaintMode::Auto, parts));
      std::sort(runs.begin(), runs.end());
      std::printf("%-6s %-14s fast: median %7.1f ms  min %7.1f ms", noisy ? "noisy" : "smooth", style_names[style],
                  runs[runs.size() / 2], runs.front());
      if (reference) std::printf("   every point: %8.1f ms", repaint_ms(graph, surface, PaintMode::Reference, parts));
      std::printf("\n");
      std::fflush(stdout);
    }
  }
  return 0;
}
