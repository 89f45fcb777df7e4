#pragma once
// Clouds of one curve's symbol keys for the cover tests.
#include <algorithm>
#include <random>
#include <span>
#include <vector>

#include "graph/symbol_set.h"
#include "graph/symbols.h"
#include "output_recording_surface.h"

namespace tessel::testing {

constexpr int kCloudWidth = 1600, kCloudHeight = 1200;
constexpr double kCloudUnit = 5;  // device units to a symbol offset unit, as on a page

// A noisy band of symbols across the area, keys split into two parts that
// share some keys (a curve mapped in two pieces).
inline std::vector<std::vector<SymbolKey>> cloud(int symbol, int points, double spread, unsigned seed,
                                                 double unit = kCloudUnit) {
  std::mt19937 rng(seed);
  std::normal_distribution<double> noise(0, 1);
  const PixelRule rule{1, 1, unit, unit};
  std::vector<std::vector<SymbolKey>> parts(2);
  for (int i = 0; i < points; ++i) {
    const double u = 100 + (kCloudWidth - 200.0) * i / points;
    const double v = std::clamp(kCloudHeight / 2 + spread * noise(rng), 60.0, kCloudHeight - 60.0);
    SymbolKey key;
    if (!symbol_key(drawn_part(symbol_geometry(u, v, rule), symbol), key)) continue;
    parts[i * 2 < points ? 0 : 1].push_back(key);
    if (i % 50 == 0) parts[1].push_back(key);
  }
  return parts;
}

inline std::vector<std::span<const SymbolKey>> spans(const std::vector<std::vector<SymbolKey>>& parts) {
  return {parts.begin(), parts.end()};
}

// The calls draw_symbol makes for the symbol of the key.
inline std::vector<DrawnOp> drawn(const SymbolKey& key, int symbol) {
  RecordingSurface s(kCloudWidth, kCloudHeight);
  draw_symbol(s, symbol_of_key(key), symbol);
  return s.ops;
}

// Symbols looked at, and those a cover leaves out.
struct CoverCount {
  std::size_t symbols = 0, hidden = 0;
};

}  // namespace tessel::testing
