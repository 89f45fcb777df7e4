#include "graph/curves_box_paint.h"

#include <string>

#include "base/text_encoding.h"
#include "data/curve_store.h"
#include "graph/symbols.h"

namespace tessel {

namespace {

constexpr Colour kSeveralMembers = rgb(0, 0, 127);

FontSpec box_font(const char* face) {
  FontSpec f;
  f.face = face;
  f.height = 13;
  f.width = 6;
  f.weight = 400;
  return f;
}

}  // namespace

int curves_box_height(const CurveStore& store) { return kCurvesBoxRowHeight * store.set_count; }

void paint_curves_box(Surface& s, const CurveStore& store, Colour background) {
  s.set_pen({PenSpec::Style::None, 1, 0});
  s.set_brush({BrushSpec::Style::Solid, background});
  s.rectangle(0, 0, s.width(), s.height());
  s.set_background(false, background);

  int c = 0;  // first curve of the set
  for (int i = 0; i < store.set_count; ++i) {
    const CurveSet& set = store.sets[i];
    const int top = kCurvesBoxRowHeight * i;
    Colour colour = kSeveralMembers;
    if (set.member_count == 1) colour = store.curves[c].colour;
    draw_symbol_sample(s, store, i, 0, 0, 0, colour);
    s.set_text_colour(colour);
    if (set.member_count == 1 && store.curves[c].y_axis == 1) {
      s.set_font(box_font("Helv"));
      s.text_out(28, top, "#");
    }
    s.set_font(box_font("Courier New"));
    s.text_out(4, top, std::to_string(i + 1));
    s.text_out(34, top, graph_text_from_utf8(set.set_name));
    c += set.member_count;
  }
}

}  // namespace tessel
