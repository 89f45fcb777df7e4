#include "graph/cover_grid.h"

#include <algorithm>
#include <limits>
#include <thread>

namespace tessel {

namespace {

int floor_div(int a, int k) { return a >= 0 ? a / k : -((-a + k - 1) / k); }
int ceil_div(int a, int k) { return -floor_div(-a, k); }

}  // namespace

Box outer_box(const SymbolGeometry& g, int shape) {
  const int top = shape == 4 ? g.ys[0] : g.ys[1];
  const int bottom = shape == 4 ? g.ys[4] : g.ys[3];
  return {g.xs[0] - 1, top - 1, g.xs[2] + 2, bottom + 2};
}

CoverGrid::CoverGrid(int ox, int oy, int k, int w, int h)
    : ox_(ox), oy_(oy), k_(k), w_(w), h_(h), table_(static_cast<std::size_t>(w + 1) * (h + 1), 0),
      cells_(static_cast<std::size_t>(w) * h, 0) {}

bool CoverGrid::fit(const std::vector<std::span<const SymbolKey>>& parts, int shape, int clearance,
                    std::int64_t max_cells, CoverGrid& grid, int& reach) {
  int min_x = std::numeric_limits<int>::max(), min_y = min_x;
  int max_x = std::numeric_limits<int>::min(), max_y = max_x;
  for (const auto& part : parts)
    for (const SymbolKey& key : part) {
      const Box b = outer_box(symbol_of_key(key), shape);
      min_x = std::min(min_x, b.left), min_y = std::min(min_y, b.top);
      max_x = std::max(max_x, b.right), max_y = std::max(max_y, b.bottom);
    }
  if (min_x > max_x) return false;
  for (int k = 1;; ++k) {
    reach = (clearance + k - 1) / k;
    const std::int64_t pad = 2LL * (reach + 1) * k;
    const std::int64_t cw = (static_cast<std::int64_t>(max_x) - min_x + pad + k - 1) / k + 1;
    const std::int64_t ch = (static_cast<std::int64_t>(max_y) - min_y + pad + k - 1) / k + 1;
    if (cw * ch <= max_cells) {
      grid = CoverGrid(min_x - (reach + 1) * k, min_y - (reach + 1) * k, k, static_cast<int>(cw),
                       static_cast<int>(ch));
      return true;
    }
  }
}

Box CoverGrid::inner(const Box& b) const {
  return {ceil_div(b.left - ox_, k_), ceil_div(b.top - oy_, k_), floor_div(b.right - ox_, k_),
          floor_div(b.bottom - oy_, k_)};
}

Box CoverGrid::outer(const Box& b) const {
  return {floor_div(b.left - ox_, k_), floor_div(b.top - oy_, k_), ceil_div(b.right - ox_, k_),
          ceil_div(b.bottom - oy_, k_)};
}

CellRect CoverGrid::device(const Box& c) const {
  return {ox_ + c.left * k_, oy_ + c.top * k_, ox_ + c.right * k_, oy_ + c.bottom * k_};
}

void CoverGrid::clear_counts() { std::fill(table_.begin(), table_.end(), 0); }

void CoverGrid::add_box(const Box& c) {
  const Box b{std::max(c.left, 0), std::max(c.top, 0), std::min(c.right, w_), std::min(c.bottom, h_)};
  if (b.empty()) return;
  table_[at(b.top, b.left)] += 1;
  table_[at(b.top, b.right)] -= 1;
  table_[at(b.bottom, b.left)] -= 1;
  table_[at(b.bottom, b.right)] += 1;
}

void CoverGrid::resolve() {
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

void CoverGrid::sum_up() {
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

bool CoverGrid::full(const Box& b) const {
  if (b.left < 0 || b.top < 0 || b.right > w_ || b.bottom > h_ || b.empty()) return false;
  const std::int64_t area = static_cast<std::int64_t>(b.right - b.left) * (b.bottom - b.top);
  return table_[at(b.bottom, b.right)] - table_[at(b.top, b.right)] - table_[at(b.bottom, b.left)] +
             table_[at(b.top, b.left)] ==
         area;
}

void CoverGrid::erode(int reach) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      cells_[static_cast<std::size_t>(y) * w_ + x] = full({x - reach, y - reach, x + reach + 1, y + reach + 1});
}

std::vector<CellRect> CoverGrid::rectangles() const {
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

SymbolCover cover_from_grid(CoverGrid& grid, int reach, const std::vector<std::span<const SymbolKey>>& parts,
                            int shape) {
  SymbolCover cover;
  grid.sum_up();
  grid.erode(reach);  // the cores: deep inside the painted ground
  grid.sum_up();

  // The parts are looked at on threads of their own: the grid is only read.
  cover.hidden.resize(parts.size());
  std::vector<std::size_t> hidden(parts.size(), 0);
  const auto look = [&](std::size_t p) {
    cover.hidden[p].resize(parts[p].size());
    for (std::size_t i = 0; i < parts[p].size(); ++i) {
      const Box o = grid.outer(outer_box(symbol_of_key(parts[p][i]), shape));
      const bool inside = grid.full({o.left - reach, o.top - reach, o.right + reach, o.bottom + reach});
      cover.hidden[p][i] = inside;
      hidden[p] += inside;
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t p = 1; p < parts.size(); ++p) threads.emplace_back(look, p);
  if (!parts.empty()) look(0);
  for (std::thread& t : threads) t.join();
  if (std::all_of(hidden.begin(), hidden.end(), [](std::size_t n) { return n == 0; })) return {};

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
