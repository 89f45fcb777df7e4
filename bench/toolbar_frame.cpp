// The first half of every full redraw: the empty frame with the toolbar, on
// the window's image surface at the sizes of the pixel tests; and a pressed
// button face alone (what a press or a move on the toolbar draws).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "base/numbers.h"
#include "adapters/painter_surface.h"
#include "graph/toolbar_faces.h"

using namespace tessel;

namespace {

void empty_frame(benchmark::State& state) {
  OwnedImageSurface surface(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    draw_empty_frame(surface);
    surface.end();
    benchmark::DoNotOptimize(surface.owned_image().constBits());
  }
}
BENCHMARK(empty_frame)->Args({640, 480})->Args({1280, 960})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

void toolbar_only(benchmark::State& state) {
  OwnedImageSurface surface(1280, 960);
  for (auto _ : state) {
    draw_toolbar(surface);
    surface.end();
  }
}
BENCHMARK(toolbar_only)->Unit(benchmark::kMicrosecond);

void pressed_button(benchmark::State& state) {
  OwnedImageSurface surface(1280, 960);
  for (auto _ : state) {
    draw_button(surface, 5, true);
    surface.end();
  }
}
BENCHMARK(pressed_button)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  tessel::keep_c_numeric_locale();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
