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

  // Rows first, top to bottom, then columns, left to right; each set of
  // lines ends with its strokes beyond the area.
  void draw(Surface& s) const;

 private:
  // Parallel lines (rows or columns) of the area: per line, +1 where a
  // stroke starts and -1 where one ends; strokes beyond the area apart.
  struct Lines {
    struct Stroke {
      int at, from, to;
    };
    Lines(int first_line, int lines, int first_unit, int length);
    void add(int at, int from, int to);
    // draw(line, from, to) for every joined stroke, then those beyond the area.
    template <class Draw>
    void each(Draw&& draw) const;

    int first_line, lines, first_unit, length;
    std::vector<std::int32_t> marks;
    std::vector<Stroke> outside;
  };
  Lines rows_, columns_;
};

}  // namespace tessel
