#include "graph/stroke_merger.h"

#include <algorithm>

namespace tessel {

StrokeMerger::Lines::Lines(int first_line, int lines, int first_unit, int length)
    : first_line(first_line), lines(std::max(0, lines)), first_unit(first_unit), length(std::max(0, length)),
      marks(static_cast<std::size_t>(this->lines) * (this->length + 1), 0) {}

void StrokeMerger::Lines::add(int at, int from, int to) {
  if (to <= from) return;
  const int line = at - first_line, a = from - first_unit, b = to - first_unit;
  if (line < 0 || line >= lines || a < 0 || b > length) {
    outside.push_back({at, from, to});
    return;
  }
  const std::size_t start = static_cast<std::size_t>(line) * (length + 1);
  marks[start + a] += 1;
  marks[start + b] -= 1;
}

template <class Draw>
void StrokeMerger::Lines::each(Draw&& draw) const {
  for (int line = 0; line < lines; ++line) {
    const std::int32_t* m = &marks[static_cast<std::size_t>(line) * (length + 1)];
    std::int32_t depth = 0;
    int start = 0;
    for (int i = 0; i <= length; ++i) {
      const std::int32_t before = depth;
      depth += m[i];
      if (before <= 0 && depth > 0) start = i;
      if (before > 0 && depth <= 0) draw(first_line + line, first_unit + start, first_unit + i);
    }
  }
  for (const Stroke& k : outside) draw(k.at, k.from, k.to);
}

StrokeMerger::StrokeMerger(int left, int top, int right, int bottom)
    : rows_(top, bottom - top, left, right - left), columns_(left, right - left, top, bottom - top) {}

void StrokeMerger::add_row(int y, int x0, int x1) { rows_.add(y, x0, x1); }
void StrokeMerger::add_column(int x, int y0, int y1) { columns_.add(x, y0, y1); }

void StrokeMerger::draw(Surface& s) const {
  rows_.each([&](int y, int x0, int x1) {
    s.move_to(x0, y);
    s.line_to(x1, y);
  });
  columns_.each([&](int x, int y0, int y1) {
    s.move_to(x, y0);
    s.line_to(x, y1);
  });
}

}  // namespace tessel
