#pragma once
// Horizontal and vertical strokes of one pen, joined where they overlap or
// meet on the same row or column: such strokes cover exactly the ground of
// the one stroke that spans them, at any resolution. The upright crosses of
// a dense curve become a few long strokes instead of millions of short ones.
#include <cstdint>
#include <vector>

#include "graph/surface.h"

namespace tessel {

class StrokeMerger {
 public:
  // Strokes lie in [left, right) x [top, bottom) (device units); strokes
  // outside are drawn as they are.
  StrokeMerger(int left, int top, int right, int bottom);

  // The stroke from (x0, y) up to but not including (x1, y); x0 <= x1.
  void add_row(int y, int x0, int x1);
  // The stroke from (x, y0) up to but not including (x, y1); y0 <= y1.
  void add_column(int x, int y0, int y1);

  // Rows first, top to bottom, then columns, left to right.
  void draw(Surface& s) const;

 private:
  struct Stroke {
    int at, from, to;
  };
  int left_, top_, width_, height_;
  // Per row (per column): +1 where a stroke starts, -1 where it ends.
  std::vector<std::int32_t> rows_, columns_;
  std::vector<Stroke> outside_rows_, outside_columns_;
};

}  // namespace tessel
