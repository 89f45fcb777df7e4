#include "graph/toolbar_faces.h"

#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"
#include "graph/toolbar.h"
#include "graph/toolbar_icons.h"

namespace tessel {

namespace {

constexpr Colour kStripGrey = rgb(127, 127, 127);
constexpr Colour kFace = rgb(192, 192, 192);
constexpr Colour kShadow = rgb(128, 128, 128);
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlack = rgb(0, 0, 0);

void thin_pen(Surface& s, Colour colour) { s.set_pen({PenSpec::Style::Solid, 1, colour}); }

// Pixels x0 .. x1 - 1 of row y (the line primitive leaves out its end pixel).
void row_run(Surface& s, int x0, int x1, int y) {
  s.move_to(x0, y);
  s.line_to(x1, y);
}

// Pixels y0 .. y1 - 1 of column x.
void column_run(Surface& s, int x, int y0, int y1) {
  s.move_to(x, y0);
  s.line_to(x, y1);
}

// Pixels left .. right - 1 by top .. bottom - 1: a rectangle without outline.
void fill_box(Surface& s, int left, int top, int right, int bottom, Colour colour) {
  s.set_pen({PenSpec::Style::None, 1, colour});
  s.set_brush({BrushSpec::Style::Solid, colour});
  s.rectangle(left, top, right, bottom);
}

void draw_icon(Surface& s, int index, int left, int top) {
  const IconArt& art = toolbar_icon(index);
  for (int row = 0; row < kIconSize; ++row) {
    const char* line = art[static_cast<std::size_t>(row)];
    int col = 0;
    while (col < kIconSize) {
      Colour colour = 0;
      if (!icon_colour(line[col], colour)) {
        ++col;
        continue;
      }
      int end = col + 1;
      while (end < kIconSize && line[end] == line[col]) ++end;
      thin_pen(s, colour);
      row_run(s, left + col, left + end, top + row);
      col = end;
    }
  }
}

}  // namespace

void draw_button_face(Surface& s, int index, bool pressed, int left, int top) {
  const int right = left + kButtonFaceWidth;    // one past the last column
  const int bottom = top + kButtonFaceHeight;   // one past the last row

  // Black outline, then the grey face inside it.
  thin_pen(s, kBlack);
  row_run(s, left, right, top);
  row_run(s, left, right, bottom - 1);
  column_run(s, left, top, bottom);
  column_run(s, right - 1, top, bottom);
  fill_box(s, left + 1, top + 1, right - 1, bottom - 1, kFace);

  if (pressed) {
    // Sunken: a shadow along the top and the left, the picture one pixel lower right.
    thin_pen(s, kShadow);
    row_run(s, left + 1, right - 1, top + 1);
    column_run(s, left + 1, top + 1, bottom - 1);
  } else {
    // Raised: white along the top and the left, a two-pixel shadow below and right.
    thin_pen(s, kWhite);
    row_run(s, left + 1, right - 2, top + 1);
    column_run(s, left + 1, top + 1, bottom - 2);
    thin_pen(s, kShadow);
    row_run(s, left + 1, right - 1, bottom - 2);
    row_run(s, left + 2, right - 1, bottom - 3);
    column_run(s, right - 2, top + 1, bottom - 1);
    column_run(s, right - 3, top + 2, bottom - 1);
  }
  const int shift = pressed ? 1 : 0;
  const int icon_left = left + (kButtonFaceWidth - kIconSize) / 2 + shift;
  const int icon_top = top + (kButtonFaceHeight - kIconSize) / 2 - 1 + shift;
  draw_icon(s, index, icon_left, icon_top);
}

void draw_button(Surface& s, int index, bool pressed) {
  if (index < 0 || index >= kButtonCount) return;
  draw_button_face(s, index, pressed, kButtonPitch * index, kButtonTop);
}

void draw_toolbar(Surface& s) {
  const int width = s.width();
  fill_box(s, 0, 0, width, kToolbarHeight, kStripGrey);
  thin_pen(s, kWhite);
  row_run(s, 0, width, 1);
  s.set_pen({PenSpec::Style::Solid, 2, kBlack});
  row_run(s, 0, width, 33);
  for (int i = 0; i < kButtonCount; ++i) draw_button(s, i, false);
}

void draw_empty_frame(Surface& s) {
  frontend().begin_busy();
  frontend().hide_curve_list();

  fill_box(s, 0, 0, s.width(), s.height(), kWhite);

  const PixelScale scale = PixelScale::for_client(s.width(), s.height());
  const int left = scale.px(kPlotLeft);
  const int right = scale.px(kPlotLeft + kPlotWidth + 1);  // 504
  const int top = scale.py(kPlotTop - 1);                   // 74
  const int bottom = scale.py(kPlotBottom);                 // 387

  s.set_pen({PenSpec::Style::Solid, 3, kWhite});
  s.set_brush({BrushSpec::Style::Solid, kWhite});
  s.rectangle(left, top, right, bottom);

  s.set_pen({PenSpec::Style::Solid, 3, kBlack});
  s.move_to(left, bottom);
  s.line_to(right, bottom);
  s.move_to(left, bottom);
  s.line_to(left, top);

  draw_toolbar(s);
  frontend().end_busy();
}

}  // namespace tessel
