#pragma once
// Clouds of one curve's symbol keys for the cover tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

#include "graph/symbol_cover.h"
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

// Counts the symbols of `parts` and those the cover's flags leave out,
// checking that it has a flag for each; `check_hidden(key)` looks at each one
// left out, and its false ends the walk.
template <class Check>
CoverCount count_hidden(const std::vector<std::vector<SymbolKey>>& parts, const SymbolCover& cover,
                        Check check_hidden) {
  CoverCount out;
  EXPECT_EQ(cover.hidden.size(), parts.size());
  for (std::size_t p = 0; p < parts.size() && p < cover.hidden.size(); ++p) {
    EXPECT_EQ(cover.hidden[p].size(), parts[p].size());
    for (std::size_t i = 0; i < parts[p].size() && i < cover.hidden[p].size(); ++i) {
      ++out.symbols;
      if (!cover.hidden[p][i]) continue;
      ++out.hidden;
      if (!check_hidden(parts[p][i])) return out;
    }
  }
  return out;
}

}  // namespace tessel::testing
