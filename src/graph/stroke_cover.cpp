#include "graph/stroke_cover.h"

#include <algorithm>
#include <array>
#include <thread>

#include "graph/cover_grid.h"
#include "graph/symbols.h"

namespace tessel {

namespace {

// Directions of parallel strokes: along a row, down a column, down to the
// right and down to the left.
enum class Family { Row, Column, DownRight, DownLeft };

struct Step {
  int dx, dy;
};

Step step_of(Family f) {
  switch (f) {
    case Family::Row: return {1, 0};
    case Family::Column: return {0, 1};
    case Family::DownRight: return {1, 1};
    default: return {-1, 1};
  }
}

// Strokes are drawn downwards or to the right; others are not traced.
bool family_of(const SymbolStroke& k, Family& f) {
  const int dx = k.to.x - k.from.x, dy = k.to.y - k.from.y;
  if (dy == 0 && dx > 0) f = Family::Row;
  else if (dx == 0 && dy > 0) f = Family::Column;
  else if (dx > 0 && dy > 0) f = Family::DownRight;
  else if (dx < 0 && dy > 0) f = Family::DownLeft;
  else return false;
  return true;
}

// How many strokes of one family trace each device point of an area: runs
// marked at their ends, summed along the family's step.
class Tracer {
 public:
  Tracer(int left, int top, int width, int height)
      : left_(left), top_(top), width_(width), height_(height),
        marks_(static_cast<std::size_t>(width) * height, 0) {}

  // The points (x, y) + i * step for i in [0, length).
  void run(int x, int y, int length, Step step) {
    if (length <= 0) return;
    x -= left_, y -= top_;
    if (!inside(x, y)) return;
    add(index(x, y), 1);
    const int ex = x + length * step.dx, ey = y + length * step.dy;
    if (inside(ex, ey)) add(index(ex, ey), -1);
  }

  // The counts: the marks summed along `step`. A count pinned at the top
  // of the range only ever comes out lower than the true one.
  std::vector<std::int16_t> sum(Step step) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const int px = x - step.dx, py = y - step.dy;
        if (inside(px, py)) add(index(x, y), marks_[index(px, py)]);
      }
    return std::move(marks_);
  }

 private:
  void add(std::size_t i, int v) {
    marks_[i] = static_cast<std::int16_t>(std::clamp(marks_[i] + v, -32768, 32767));
  }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  int left_, top_, width_, height_;
  std::vector<std::int16_t> marks_;
};

// The points a stroke traces: for each unit along its longer side (the end
// points left out), the point nearest its centre line there. A slanted
// stroke whose sides differ by k units makes k + 1 straight diagonal runs.
void trace(const SymbolStroke& k, Family f, Tracer& tracer) {
  const Step step = step_of(f);
  const int dx = k.to.x - k.from.x, dy = k.to.y - k.from.y;
  const int ax = dx < 0 ? -dx : dx;
  const int n = std::max(ax, dy);
  if (f == Family::Row || f == Family::Column) {
    tracer.run(k.from.x + step.dx, k.from.y + step.dy, n - 2, step);
    return;
  }
  const int skew = n - std::min(ax, dy);
  // Offset j holds for s in [b_j, b_{j+1}): j = round(s * skew / n), halves up.
  const auto begin = [&](int j) {
    if (j == 0) return 0;
    if (j > skew) return n;
    const std::int64_t num = static_cast<std::int64_t>(2 * j - 1) * n, den = 2LL * skew;
    return static_cast<int>((num + den - 1) / den);
  };
  for (int j = 0; j <= skew; ++j) {
    const int a = std::max(begin(j), 1), b = std::min(begin(j + 1) - 1, n - 2);
    if (a > b) continue;
    const int x = ax >= dy ? k.from.x + step.dx * a : k.from.x + step.dx * (a - j);
    const int y = ax >= dy ? k.from.y + a - j : k.from.y + a;
    tracer.run(x, y, b - a + 1, step);
  }
}

// The strokes draw_symbol makes for a cross.
int cross_strokes(const SymbolGeometry& g, int shape, std::array<SymbolStroke, 4>& out) {
  int n = 0;
  if (shape == 2 || shape == 6)
    for (const SymbolStroke& k : diagonal_cross_strokes(g)) out[n++] = k;
  if (shape == 5 || shape == 6)
    for (const SymbolStroke& k : upright_cross_strokes(g)) out[n++] = k;
  return n;
}

}  // namespace

bool symbol_is_cross(int symbol) {
  const int shape = symbol_shape(symbol);
  return shape == 2 || shape == 5 || shape == 6;
}

SymbolCover cover_strokes(const std::vector<std::span<const SymbolKey>>& parts, int symbol, int clearance,
                          int layers, std::int64_t max_cells) {
  if (!symbol_is_cross(symbol)) return {};
  const int shape = symbol_shape(symbol);
  clearance = std::max(clearance, 1);
  layers = std::max(layers, 1);
  CoverGrid grid(0, 0, 1, 0, 0);
  int reach = 0;
  if (!CoverGrid::fit(parts, shape, clearance, max_cells, grid, reach)) return {};

  // A key repeated in another part is one set of strokes.
  const PartColumns columns(parts);
  SymbolSet seen;
  std::vector<std::vector<std::uint8_t>> counted(parts.size());
  for (std::size_t p = 0; p < parts.size(); ++p) {
    counted[p].resize(parts[p].size());
    for (std::size_t i = 0; i < parts[p].size(); ++i) {
      const SymbolKey& key = parts[p][i];
      counted[p][i] = !columns.shared(p, key.column()) || seen.insert(key);
    }
  }

  // The closed cells' corners lie on the area, its right and bottom edges
  // included. Each family of strokes the shape has is traced on a thread
  // of its own.
  const int k = grid.cell(), width = grid.columns() * k + 1, height = grid.rows() * k + 1;
  std::vector<Family> families;
  if (shape == 5 || shape == 6) families.insert(families.end(), {Family::Row, Family::Column});
  if (shape == 2 || shape == 6) families.insert(families.end(), {Family::DownRight, Family::DownLeft});
  std::vector<std::vector<std::int16_t>> counts(families.size());
  const auto trace_family = [&](std::size_t n) {
    Tracer tracer(grid.origin_x(), grid.origin_y(), width, height);
    std::array<SymbolStroke, 4> strokes;
    for (std::size_t p = 0; p < parts.size(); ++p)
      for (std::size_t i = 0; i < parts[p].size(); ++i) {
        if (!counted[p][i]) continue;
        const int drawn = cross_strokes(symbol_of_key(parts[p][i]), shape, strokes);
        for (int s = 0; s < drawn; ++s) {
          Family f;
          if (family_of(strokes[s], f) && f == families[n]) trace(strokes[s], f, tracer);
        }
      }
    counts[n] = tracer.sum(step_of(families[n]));
  };
  std::vector<std::thread> threads;
  for (std::size_t n = 1; n < families.size(); ++n) threads.emplace_back(trace_family, n);
  trace_family(0);
  for (std::thread& t : threads) t.join();
  std::vector<std::uint8_t> traced(static_cast<std::size_t>(width) * height, 0);
  for (const std::vector<std::int16_t>& c : counts)
    for (std::size_t i = 0; i < traced.size(); ++i)
      traced[i] = static_cast<std::uint8_t>(std::min(255, traced[i] + std::max(0, static_cast<int>(c[i]))));
  counts.clear();

  // A cell is certain when every point of it, its edges included, is.
  const auto certain = [&](int x, int y) { return traced[static_cast<std::size_t>(y) * width + x] >= layers; };
  for (int cy = 0; cy < grid.rows(); ++cy)
    for (int cx = 0; cx < grid.columns(); ++cx) {
      bool all = true;
      for (int y = cy * k; all && y <= cy * k + k; ++y)
        for (int x = cx * k; all && x <= cx * k + k; ++x) all = certain(x, y);
      if (all) grid.set(cx, cy);
    }
  return cover_from_grid(grid, reach, parts, shape);
}

}  // namespace tessel
