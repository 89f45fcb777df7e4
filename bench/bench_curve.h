#pragma once
// The curve the drawing benchmarks paint: 4,000,000 points of a damped sine
// with a little noise (smooth) or a sine under heavy noise (noisy), x from 0
// to 20, in dark red.
#include <cmath>
#include <cstdint>
#include <random>

#include "data/curve_store.h"

namespace tessel::bench {

constexpr std::int64_t kCurvePoints = 4'000'000;

// Adds the curve to an emptied store.
inline void add_benchmark_curve(CurveStore& store, bool noisy) {
  reserve_points(store, kCurvePoints);
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0, 1);
  for (std::int64_t i = 0; i < kCurvePoints; ++i) {
    const double x = 20.0 * i / kCurvePoints;
    store.x_values[i] = x;
    store.y_values[i] = noisy ? std::sin(x) + 0.5 * noise(rng) : std::sin(x) * std::exp(-x / 10) + 1e-3 * noise(rng);
  }
  add_curve(store, kCurvePoints);
  store.curves[0].colour = 0x00C00000;
}

}  // namespace tessel::bench
