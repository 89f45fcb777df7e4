#pragma once
// Reduces a polyline through many points to few points with the same pixels.
// Consecutive points in one pixel column are joined by vertical pieces only,
// and the pixels those pieces cover are known exactly: every pixel between
// the lowest and the highest point, except an extreme that is reached only at
// the very end of the column's run (a line leaves out its end pixel). So each
// run is replaced by at most five points with that coverage, and the lines
// between runs stay as they are.
#include <vector>

#include "graph/surface.h"

namespace tessel {

class PolylineReducer {
 public:
  // The reduced polyline is appended to `out`: its first point is where the
  // pen moves to, every later one is a line to it.
  explicit PolylineReducer(std::vector<SurfacePoint>& out) : out_(out) {}

  void add(int x, int y) {
    if (!open_) {
      open_ = true;
      start_run(x, y);
      return;
    }
    if (x != column_) {
      flush_run();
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

  // Ends the polyline.
  void finish() {
    if (open_) flush_run();
    open_ = false;
  }

 private:
  void start_run(int x, int y) {
    out_.push_back({x, y});
    column_ = x;
    last_ = min_ = max_ = y;
    min_left_ = max_left_ = false;
  }

  // The run's first point is already out.
  void flush_run() {
    const int x = column_;
    if (min_ == max_) return;
    if (last_ == min_ && !min_left_) {
      out_.push_back({x, max_});
      out_.push_back({x, min_});
    } else if (last_ == max_ && !max_left_) {
      out_.push_back({x, min_});
      out_.push_back({x, max_});
    } else {
      out_.push_back({x, min_});
      out_.push_back({x, max_});
      out_.push_back({x, min_});
      out_.push_back({x, last_});
    }
  }

  std::vector<SurfacePoint>& out_;
  bool open_ = false;
  int column_ = 0;
  int last_ = 0, min_ = 0, max_ = 0;
  bool min_left_ = false, max_left_ = false;
};

}  // namespace tessel
