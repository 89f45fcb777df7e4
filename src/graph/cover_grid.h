#pragma once
// The grid both symbol covers work on: cells of k by k device units set where
// the curve's symbols certainly paint, eroded by the clearance into cores;
// the symbols lying wholly inside the cores are left out, and only the parts
// of the cores that stand in for them are drawn.
#include <cstdint>
#include <span>
#include <vector>

#include "graph/symbol_cover.h"
#include "graph/symbol_set.h"

namespace tessel {

// Half-open ranges of device units or grid cells.
struct Box {
  int left, top, right, bottom;
  bool empty() const { return right <= left || bottom <= top; }
};

// The units a symbol may paint, its one-unit outline included.
Box outer_box(const SymbolGeometry& g, int shape);

// The coverage grid: cells of k by k device units from (ox, oy), with a
// summed-area table of (w + 1) x (h + 1) entries.
class CoverGrid {
 public:
  CoverGrid(int ox, int oy, int k, int w, int h);

  // The grid for keys of `shape` in `parts` and the clearance: cells as small
  // as `max_cells` allows, a border of the clearance and one cell more so that
  // every box asked about lies inside; `reach` is the clearance in cells.
  // False when there are no keys.
  static bool fit(const std::vector<std::span<const SymbolKey>>& parts, int shape, int clearance,
                  std::int64_t max_cells, CoverGrid& grid, int& reach);

  int origin_x() const { return ox_; }
  int origin_y() const { return oy_; }
  int cell() const { return k_; }
  int columns() const { return w_; }
  int rows() const { return h_; }

  // Cells lying wholly inside the device box.
  Box inner(const Box& b) const;
  // Cells the device box reaches into.
  Box outer(const Box& b) const;
  CellRect device(const Box& c) const;

  // Counting boxes: mark each with add_box, then resolve() sets the cells
  // that at least one box covers.
  void clear_counts();
  void add_box(const Box& c);
  void resolve();
  void set(int x, int y) { cells_[static_cast<std::size_t>(y) * w_ + x] = 1; }

  // The summed-area table of the cells.
  void sum_up();
  // Every cell of the box is set (the table must be summed up).
  bool full(const Box& b) const;
  // Keeps the cells whose square of `reach` cells around lies wholly in the set.
  void erode(int reach);

  // The set cells as rectangles: runs of each row, a run continued
  // unchanged on the next row growing the same rectangle.
  std::vector<CellRect> rectangles() const;

 private:
  std::size_t at(int y, int x) const { return static_cast<std::size_t>(y) * (w_ + 1) + x; }
  int ox_, oy_, k_, w_, h_;
  std::vector<std::int32_t> table_;
  std::vector<std::uint8_t> cells_;
};

// With the grid's cells set where painting is certain: the cores, and the
// keys of `shape` whose outer box lies `reach` cells deep inside them.
SymbolCover cover_from_grid(CoverGrid& grid, int reach, const std::vector<std::span<const SymbolKey>>& parts,
                            int shape);

}  // namespace tessel
