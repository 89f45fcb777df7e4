// Pixels of the toolbar, its button faces and the empty graph frame, drawn on
// image surfaces of known sizes.
#include <QtTest>

#include "data/curve_store.h"
#include "adapters/painter_surface.h"
#include "graph/toolbar.h"
#include "graph/toolbar_faces.h"
#include "graph/toolbar_icons.h"

using namespace tessel;

namespace {

QRgb px(OwnedImageSurface& s, int x, int y) {
  s.end();
  return s.owned_image().pixel(x, y) & 0xFFFFFF;
}

QRgb qrgb_of(Colour c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFF; }

constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kFace = 0xC0C0C0;
constexpr QRgb kShadow = 0x808080;
constexpr QRgb kStrip = 0x7F7F7F;

}  // namespace

class ToolbarFacesTest : public QObject {
  Q_OBJECT
 private slots:
  void icons_are_drawn_pixel_for_pixel_released_and_one_pixel_lower_right_pressed() {
    for (int pressed = 0; pressed <= 1; ++pressed) {
      for (int i = 0; i < kButtonCount; ++i) {
        OwnedImageSurface s(kButtonFaceWidth, kButtonFaceHeight);
        draw_button_face(s, i, pressed != 0, 0, 0);
        const IconArt& art = toolbar_icon(i);
        for (int r = 0; r < kIconSize; ++r) {
          for (int c = 0; c < kIconSize; ++c) {
            Colour colour = 0;
            if (!icon_colour(art[r][c], colour)) continue;
            const int x = 4 + c + pressed, y = 4 + r + pressed;
            if (px(s, x, y) != qrgb_of(colour)) qWarning("button %d pressed %d art (%d, %d)", i, pressed, c, r);
            QCOMPARE(px(s, x, y), qrgb_of(colour));
          }
        }
      }
    }
  }

  void bevels_are_raised_when_released_and_sunken_when_pressed() {
    OwnedImageSurface up(kButtonFaceWidth, kButtonFaceHeight);
    draw_button_face(up, 0, false, 0, 0);
    OwnedImageSurface down(kButtonFaceWidth, kButtonFaceHeight);
    draw_button_face(down, 0, true, 0, 0);
    struct Case { int x, y; QRgb released, pressed; };
    const Case cases[] = {
        {0, 0, kBlack, kBlack},     {26, 27, kBlack, kBlack},  {26, 0, kBlack, kBlack},
        {1, 1, kWhite, kShadow},    {12, 1, kWhite, kShadow},  {1, 12, kWhite, kShadow},
        {25, 26, kShadow, kFace},   {24, 25, kShadow, kFace},  {25, 12, kShadow, kFace},
        {12, 26, kShadow, kFace},   {2, 2, kFace, kFace},      {3, 24, kFace, kFace},
    };
    for (const auto& c : cases) {
      QCOMPARE(px(up, c.x, c.y), c.released);
      QCOMPARE(px(down, c.x, c.y), c.pressed);
    }
  }

  void strip_lines_and_button_positions() {
    OwnedImageSurface s(640, 480);
    draw_toolbar(s);
    QCOMPARE(px(s, 400, 0), kStrip);
    QCOMPARE(px(s, 400, 1), kWhite);
    QCOMPARE(px(s, 639, 1), kWhite);
    QCOMPARE(px(s, 400, 2), kStrip);
    QCOMPARE(px(s, 400, 31), kStrip);
    QCOMPARE(px(s, 400, 33), kBlack);
    QCOMPARE(px(s, 400, 35), kWhite);  // below the strip nothing is drawn
    for (int i = 0; i < kButtonCount; ++i) {
      QCOMPARE(px(s, 27 * i, 3), kBlack);             // outline corner of button i
      QCOMPARE(px(s, 27 * i + 1, 4), kWhite);         // its highlight
      QCOMPARE(px(s, 27 * i + 26, 30), kBlack);
    }
    QCOMPARE(px(s, 324, 10), kStrip);  // right of the last button
  }

  void pressed_button_replaces_only_its_own_face() {
    OwnedImageSurface s(640, 480);
    draw_toolbar(s);
    draw_button(s, 5, true);
    QCOMPARE(px(s, 27 * 5 + 1, 4), kShadow);
    QCOMPARE(px(s, 27 * 4 + 1, 4), kWhite);
    QCOMPARE(px(s, 27 * 6 + 1, 4), kWhite);
    draw_button(s, 5, false);
    QCOMPARE(px(s, 27 * 5 + 1, 4), kWhite);
  }

  void empty_frame_puts_the_axis_lines_where_the_layout_says() {
    struct Case { int w, h; int left, bottom, right, top; };
    // Layout (55, 387) and (504, 74) through px = u * W / 32, py = v * H / 24.
    const Case cases[] = {
        {640, 480, 55, 387, 504, 74},
        {650, 490, 55, 387, 504, 74},
        {1280, 960, 110, 774, 1008, 148},
    };
    for (const auto& c : cases) {
      OwnedImageSurface s(c.w, c.h);
      s.painter().fillRect(0, 0, c.w, c.h, Qt::red);  // the frame must paint everything white first
      draw_empty_frame(s);
      const int mid_x = (c.left + c.right) / 2, mid_y = (c.top + c.bottom) / 2;
      QCOMPARE(px(s, mid_x, c.bottom), kBlack);       // X axis line
      QCOMPARE(px(s, mid_x, c.bottom - 1), kBlack);   // three pixels wide
      QCOMPARE(px(s, mid_x, c.bottom + 1), kBlack);
      QCOMPARE(px(s, mid_x, c.bottom - 3), kWhite);
      QCOMPARE(px(s, mid_x, c.bottom + 3), kWhite);
      QCOMPARE(px(s, c.left, mid_y), kBlack);         // Y axis line
      QCOMPARE(px(s, c.left - 1, mid_y), kBlack);
      QCOMPARE(px(s, c.left + 1, mid_y), kBlack);
      QCOMPARE(px(s, c.left + 3, mid_y), kWhite);
      QCOMPARE(px(s, c.left - 3, mid_y), kWhite);
      QCOMPARE(px(s, c.right + 3, c.bottom), kWhite);  // the X axis ends at the plot's right edge
      QCOMPARE(px(s, c.left, c.top - 3), kWhite);      // the Y axis ends at the plot's top
      QCOMPARE(px(s, mid_x, mid_y), kWhite);
      QCOMPARE(px(s, c.w - 1, c.h - 1), kWhite);
      QCOMPARE(px(s, c.w - 1, 0), kStrip);             // the toolbar across the whole width
    }
  }
};

QTEST_MAIN(ToolbarFacesTest)
#include "toolbar_faces_test.moc"
