#include "graph/stroke_merger.h"

#include <algorithm>

namespace tessel {

StrokeMerger::StrokeMerger(int left, int top, int right, int bottom)
    : left_(left), top_(top), width_(std::max(0, right - left)), height_(std::max(0, bottom - top)),
      rows_(static_cast<std::size_t>(height_) * (width_ + 1), 0),
      columns_(static_cast<std::size_t>(width_) * (height_ + 1), 0) {}

void StrokeMerger::add_row(int y, int x0, int x1) {
  if (x1 <= x0) return;
  const int r = y - top_, a = x0 - left_, b = x1 - left_;
  if (r < 0 || r >= height_ || a < 0 || b > width_) {
    outside_rows_.push_back({y, x0, x1});
    return;
  }
  const std::size_t row = static_cast<std::size_t>(r) * (width_ + 1);
  rows_[row + a] += 1;
  rows_[row + b] -= 1;
}

void StrokeMerger::add_column(int x, int y0, int y1) {
  if (y1 <= y0) return;
  const int c = x - left_, a = y0 - top_, b = y1 - top_;
  if (c < 0 || c >= width_ || a < 0 || b > height_) {
    outside_columns_.push_back({x, y0, y1});
    return;
  }
  const std::size_t column = static_cast<std::size_t>(c) * (height_ + 1);
  columns_[column + a] += 1;
  columns_[column + b] -= 1;
}

namespace {

// The runs where the count of strokes over a line is positive, as [from, to).
template <class Run>
void runs(const std::int32_t* marks, int length, Run&& run) {
  std::int32_t depth = 0;
  int start = 0;
  for (int i = 0; i <= length; ++i) {
    const std::int32_t before = depth;
    depth += marks[i];
    if (before <= 0 && depth > 0) start = i;
    if (before > 0 && depth <= 0) run(start, i);
  }
}

}  // namespace

void StrokeMerger::draw(Surface& s) const {
  for (int r = 0; r < height_; ++r)
    runs(&rows_[static_cast<std::size_t>(r) * (width_ + 1)], width_, [&](int a, int b) {
      s.move_to(left_ + a, top_ + r);
      s.line_to(left_ + b, top_ + r);
    });
  for (const Stroke& k : outside_rows_) {
    s.move_to(k.from, k.at);
    s.line_to(k.to, k.at);
  }
  for (int c = 0; c < width_; ++c)
    runs(&columns_[static_cast<std::size_t>(c) * (height_ + 1)], height_, [&](int a, int b) {
      s.move_to(left_ + c, top_ + a);
      s.line_to(left_ + c, top_ + b);
    });
  for (const Stroke& k : outside_columns_) {
    s.move_to(k.at, k.from);
    s.line_to(k.at, k.to);
  }
}

}  // namespace tessel
