#pragma once
// Draws a polyline through many points with few line calls and the same
// pixels. Consecutive points in one pixel column are joined by vertical
// pieces only, and the pixels those pieces cover are known exactly: every
// pixel between the lowest and the highest point, except an extreme that is
// reached only at the very end of the column's run (a line leaves out its end
// pixel). So each run is replaced by at most five points with that coverage,
// and the lines between runs are drawn as they are.
#include "graph/surface.h"

namespace tessel {

class PolylineReducer {
 public:
  explicit PolylineReducer(Surface& surface) : s_(surface) {}

  void add(int x, int y) {
    if (!open_) {
      open_ = true;
      start_run(x, y);
      return;
    }
    if (x != column_) {
      flush_run();
      s_.line_to(x, y);
      start_run(x, y);
      return;
    }
    if (y != last_) {
      if (last_ == min_) min_left_ = true;
      if (last_ == max_) max_left_ = true;
    }
    if (y < min_) {
      min_ = y;
      min_left_ = false;
    }
    if (y > max_) {
      max_ = y;
      max_left_ = false;
    }
    last_ = y;
  }

  // Ends the polyline; the current position is its last point.
  void finish() {
    if (open_) flush_run();
    open_ = false;
    started_ = false;
  }

 private:
  void start_run(int x, int y) {
    if (!started_) {
      s_.move_to(x, y);
      started_ = true;
    }
    column_ = x;
    first_ = last_ = min_ = max_ = y;
    min_left_ = max_left_ = false;
  }

  // The run's entry point is already the current position.
  void flush_run() {
    const int x = column_;
    if (min_ == max_) return;
    if (last_ == min_ && !min_left_) {
      s_.line_to(x, max_);
      s_.line_to(x, min_);
    } else if (last_ == max_ && !max_left_) {
      s_.line_to(x, min_);
      s_.line_to(x, max_);
    } else {
      s_.line_to(x, min_);
      s_.line_to(x, max_);
      s_.line_to(x, min_);
      s_.line_to(x, last_);
    }
  }

  Surface& s_;
  bool open_ = false;
  bool started_ = false;
  int column_ = 0;
  int first_ = 0, last_ = 0, min_ = 0, max_ = 0;
  bool min_left_ = false, max_left_ = false;
};

}  // namespace tessel
