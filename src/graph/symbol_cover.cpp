#include "graph/symbol_cover.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graph/symbols.h"

namespace tessel {

namespace {

// Half-open ranges of device units or grid cells.
struct Box {
  int left, top, right, bottom;
  bool empty() const { return right <= left || bottom <= top; }
};

int floor_half(int a, int b) { return static_cast<int>(std::floor((a + b) / 2.0)); }
int ceil_half(int a, int b) { return static_cast<int>(std::ceil((a + b) / 2.0)); }

// The units lying wholly inside the fill of the symbol: a rectangle
// inscribed in the shape.
Box inner_box(const SymbolGeometry& g, int shape) {
  const auto& x = g.xs;
  const auto& y = g.ys;
  switch (shape) {
    case 0: return {x[0], y[1], x[2], y[3]};
    case 1: return {ceil_half(x[0], x[1]), y[1], floor_half(x[1], x[2]), floor_half(y[1], y[3])};
    case 3: {
      // The ellipse of the box [x0, x2) x [y1, y3) lies on x0 .. x2 - 1; a
      // unit less all round, as players round its outline differently.
      const double cx = (x[0] + x[2] - 1) / 2.0, cy = (y[1] + y[3] - 1) / 2.0;
      const double hx = ((x[2] - 1 - x[0]) / 2.0 - 1) / std::sqrt(2.0);
      const double hy = ((y[3] - 1 - y[1]) / 2.0 - 1) / std::sqrt(2.0);
      if (hx <= 0 || hy <= 0) return {0, 0, 0, 0};
      return {static_cast<int>(std::ceil(cx - hx)), static_cast<int>(std::ceil(cy - hy)),
              static_cast<int>(std::floor(cx + hx)), static_cast<int>(std::floor(cy + hy))};
    }
    case 4:
      return {ceil_half(x[0], x[1]), ceil_half(y[0], y[2]), floor_half(x[1], x[2]), floor_half(y[2], y[4])};
    default: return {ceil_half(x[0], x[1]), ceil_half(y[1], y[3]), floor_half(x[1], x[2]), y[3]};
  }
}

// The units the symbol may paint, its one-unit outline included.
Box outer_box(const SymbolGeometry& g, int shape) {
  const int top = shape == 4 ? g.ys[0] : g.ys[1];
  const int bottom = shape == 4 ? g.ys[4] : g.ys[3];
  return {g.xs[0] - 1, top - 1, g.xs[2] + 2, bottom + 2};
}

int floor_div(int a, int k) { return a >= 0 ? a / k : -((-a + k - 1) / k); }
int ceil_div(int a, int k) { return -floor_div(-a, k); }

// The coverage grid: cells of k by k device units from (ox, oy), with a
// summed-area table of (w + 1) x (h + 1) entries.
class Grid {
 public:
  Grid(int ox, int oy, int k, int w, int h)
      : ox_(ox), oy_(oy), k_(k), w_(w), h_(h), table_(static_cast<std::size_t>(w + 1) * (h + 1), 0),
        cells_(static_cast<std::size_t>(w) * h, 0) {}

  // Cells lying wholly inside the device box.
  Box inner(const Box& b) const {
    return {ceil_div(b.left - ox_, k_), ceil_div(b.top - oy_, k_), floor_div(b.right - ox_, k_),
            floor_div(b.bottom - oy_, k_)};
  }
  // Cells the device box reaches into.
  Box outer(const Box& b) const {
    return {floor_div(b.left - ox_, k_), floor_div(b.top - oy_, k_), ceil_div(b.right - ox_, k_),
            ceil_div(b.bottom - oy_, k_)};
  }
  CellRect device(const Box& c) const {
    return {ox_ + c.left * k_, oy_ + c.top * k_, ox_ + c.right * k_, oy_ + c.bottom * k_};
  }

  // Counting boxes: mark each with add_box, then resolve() sets the cells
  // that at least one box covers.
  void clear_counts() { std::fill(table_.begin(), table_.end(), 0); }
  void add_box(const Box& c) {
    const Box b{std::max(c.left, 0), std::max(c.top, 0), std::min(c.right, w_), std::min(c.bottom, h_)};
    if (b.empty()) return;
    table_[at(b.top, b.left)] += 1;
    table_[at(b.top, b.right)] -= 1;
    table_[at(b.bottom, b.left)] -= 1;
    table_[at(b.bottom, b.right)] += 1;
  }
  void resolve() {
    std::vector<std::int32_t> column(w_, 0);
    for (int y = 0; y < h_; ++y) {
      std::int32_t run = 0;
      for (int x = 0; x < w_; ++x) {
        run += table_[at(y, x)];
        column[x] += run;
        cells_[static_cast<std::size_t>(y) * w_ + x] = column[x] > 0;
      }
    }
  }

  // The summed-area table of the cells.
  void sum_up() {
    std::fill(table_.begin(), table_.begin() + w_ + 1, 0);
    for (int y = 0; y < h_; ++y) {
      std::int32_t run = 0;
      table_[at(y + 1, 0)] = 0;
      for (int x = 0; x < w_; ++x) {
        run += cells_[static_cast<std::size_t>(y) * w_ + x];
        table_[at(y + 1, x + 1)] = table_[at(y, x + 1)] + run;
      }
    }
  }
  // Every cell of the box is set (the table must be summed up).
  bool full(const Box& b) const {
    if (b.left < 0 || b.top < 0 || b.right > w_ || b.bottom > h_ || b.empty()) return false;
    const std::int64_t area = static_cast<std::int64_t>(b.right - b.left) * (b.bottom - b.top);
    return table_[at(b.bottom, b.right)] - table_[at(b.top, b.right)] - table_[at(b.bottom, b.left)] +
               table_[at(b.top, b.left)] ==
           area;
  }
  // Keeps the cells whose square of `reach` cells around lies wholly in the set.
  void erode(int reach) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        cells_[static_cast<std::size_t>(y) * w_ + x] = full({x - reach, y - reach, x + reach + 1, y + reach + 1});
  }

  // The set cells as rectangles: runs of each row, a run continued
  // unchanged on the next row growing the same rectangle.
  std::vector<CellRect> rectangles() const {
    std::vector<CellRect> done;
    std::vector<Box> open, next;
    for (int y = 0; y <= h_; ++y) {
      next.clear();
      std::size_t o = 0;
      for (int x = 0; y < h_ && x < w_;) {
        const std::uint8_t* row = &cells_[static_cast<std::size_t>(y) * w_];
        if (!row[x]) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < w_ && row[x]) ++x;
        while (o < open.size() && open[o].left < start) done.push_back(device(open[o++]));
        if (o < open.size() && open[o].left == start && open[o].right == x) {
          next.push_back({start, open[o].top, x, y + 1});
          ++o;
        } else {
          next.push_back({start, y, x, y + 1});
        }
      }
      while (o < open.size()) done.push_back(device(open[o++]));
      open.swap(next);
    }
    return done;
  }

 private:
  std::size_t at(int y, int x) const { return static_cast<std::size_t>(y) * (w_ + 1) + x; }
  int ox_, oy_, k_, w_, h_;
  std::vector<std::int32_t> table_;
  std::vector<std::uint8_t> cells_;
};

}  // namespace

bool symbol_fills(int symbol, bool ellipses_filled) {
  const int shape = symbol_shape(symbol);
  return shape == 0 || shape == 1 || shape == 4 || shape == 7 || (shape == 3 && ellipses_filled);
}

SymbolCover cover_symbols(const std::vector<std::span<const SymbolKey>>& parts, int symbol, int clearance,
                          std::int64_t max_cells) {
  SymbolCover cover;
  const int shape = symbol_shape(symbol);
  if (!symbol_fills(symbol, true)) return cover;
  clearance = std::max(clearance, 1);

  int min_x = std::numeric_limits<int>::max(), min_y = min_x;
  int max_x = std::numeric_limits<int>::min(), max_y = max_x;
  for (const auto& part : parts)
    for (const SymbolKey& key : part) {
      const Box b = outer_box(symbol_of_key(key), shape);
      min_x = std::min(min_x, b.left), min_y = std::min(min_y, b.top);
      max_x = std::max(max_x, b.right), max_y = std::max(max_y, b.bottom);
    }
  if (min_x > max_x) return cover;

  // Cells of k units, k as small as the grid size allows; a border of the
  // clearance and one cell more keeps every box asked about inside.
  int k = 1, reach = 0, w = 0, h = 0;
  for (;; ++k) {
    reach = (clearance + k - 1) / k;
    const std::int64_t pad = 2LL * (reach + 1) * k;
    const std::int64_t cw = (static_cast<std::int64_t>(max_x) - min_x + pad + k - 1) / k + 1;
    const std::int64_t ch = (static_cast<std::int64_t>(max_y) - min_y + pad + k - 1) / k + 1;
    if (cw * ch <= max_cells) {
      w = static_cast<int>(cw), h = static_cast<int>(ch);
      break;
    }
  }
  Grid grid(min_x - (reach + 1) * k, min_y - (reach + 1) * k, k, w, h);

  for (const auto& part : parts)
    for (const SymbolKey& key : part) grid.add_box(grid.inner(inner_box(symbol_of_key(key), shape)));
  grid.resolve();
  grid.sum_up();
  grid.erode(reach);  // the cores: deep inside the symbols' fill
  grid.sum_up();

  std::size_t hidden = 0;
  cover.hidden.resize(parts.size());
  for (std::size_t p = 0; p < parts.size(); ++p) {
    cover.hidden[p].resize(parts[p].size());
    for (std::size_t i = 0; i < parts[p].size(); ++i) {
      const Box o = grid.outer(outer_box(symbol_of_key(parts[p][i]), shape));
      const bool inside = grid.full({o.left - reach, o.top - reach, o.right + reach, o.bottom + reach});
      cover.hidden[p][i] = inside;
      hidden += inside;
    }
  }
  if (hidden == 0) return {};

  // Only the cores' parts that stand in for a symbol left out are drawn.
  grid.clear_counts();
  for (std::size_t p = 0; p < parts.size(); ++p)
    for (std::size_t i = 0; i < parts[p].size(); ++i) {
      if (!cover.hidden[p][i]) continue;
      const Box o = grid.outer(outer_box(symbol_of_key(parts[p][i]), shape));
      grid.add_box({o.left - reach, o.top - reach, o.right + reach, o.bottom + reach});
    }
  grid.resolve();
  cover.cores = grid.rectangles();
  return cover;
}

}  // namespace tessel
