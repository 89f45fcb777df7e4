// The page picture: page sizes and scales, the frame, label placement,
// the Y axis 1 style, the legend box and black-and-white curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "output/page_picture.h"
#include "output/wmf_writer.h"
#include "output_recording_surface.h"
#include "store_fixture.h"
#include "session/graph_session.h"

namespace tessel {
namespace {

using testing::DrawnOp;
using testing::RecordingSurface;

class OutputPagePicture : public testing::StoreTest {
 protected:
  void set_page(int w, int h) {
    page.device_ext_x = w;
    page.device_ext_y = h;
    page.device_aspect = 1.0f;
  }
  RecordingSurface draw() {
    RecordingSurface s(page.device_ext_x, page.device_ext_y);
    draw_page_picture(s, page_graph(graph, page));
    return s;
  }
  static bool horizontal(const DrawnOp& op) { return op.points[0].y == op.points[1].y; }
  static bool vertical(const DrawnOp& op) { return op.points[0].x == op.points[1].x; }
  PageParameters page;
};

TEST_F(OutputPagePicture, FrameAndScalesOfPreviewAndExport) {
  struct Case {
    int w, h;
    double sx, sy;
    int frame_l, frame_t, frame_r, frame_b;
    int back_r, back_b;
  };
  page.screen_width = 1280;
  page.screen_height = 1024;
  for (const Case& c : {Case{640, 450, 1.0, 0.9375, 95, 37, 544, 330, 1280, 1024},
                        Case{5906, 4429, 9.228125, 9.2270833, 876, 369, 5020, 3257, 5906, 4429}}) {
    set_page(c.w, c.h);
    RecordingSurface s(c.w, c.h);
    draw_page_frame(s, page);
    EXPECT_NEAR(page.scale_x(), c.sx, 1e-6);
    EXPECT_NEAR(page.scale_y(), c.sy, 1e-6);
    const auto rects = s.of(DrawnOp::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    // The background: white pen of width 2, up to the screen for the preview.
    EXPECT_EQ(rects[0].pen.colour, 0x00FFFFFFu);
    EXPECT_EQ(rects[0].pen.width, 2);
    EXPECT_EQ(rects[0].points[1].x, c.back_r) << c.w;
    EXPECT_EQ(rects[0].points[1].y, c.back_b) << c.w;
    // The frame: black pen of width 2 on the white brush.
    EXPECT_EQ(rects[1].pen.colour, 0u);
    EXPECT_EQ(rects[1].pen.width, 2);
    EXPECT_EQ(rects[1].brush.colour, 0x00FFFFFFu);
    EXPECT_EQ(rects[1].points[0].x, c.frame_l) << c.w;
    EXPECT_EQ(rects[1].points[0].y, c.frame_t) << c.w;
    EXPECT_EQ(rects[1].points[1].x, c.frame_r) << c.w;
    EXPECT_EQ(rects[1].points[1].y, c.frame_b) << c.w;
  }
}

TEST_F(OutputPagePicture, PrinterPageIsThreeQuartersOfTheWidthCorrectedByAspect) {
  struct Case {
    int width;
    float aspect;
    int height;
  };
  for (const Case& c : {Case{2400, 1.0f, 1800}, Case{2400, 2.0f, 3600}, Case{2401, 1.0f, 1801},
                        Case{4958, 1.0f, 3719}, Case{600, 0.5f, 225}}) {
    const PageParameters printer = printer_page(page, c.width, c.aspect);
    EXPECT_EQ(printer.device_ext_x, c.width);
    EXPECT_EQ(printer.device_ext_y, c.height) << c.width << " " << c.aspect;
    EXPECT_EQ(printer.device_aspect, c.aspect);
  }
}

TEST_F(OutputPagePicture, ExportXLabelsHaveFiveDigitsCentredUnderTheirTicks) {
  // 0 .. 1234567 rounds to 0 .. 1234568 in 4 divisions of 308642.
  add({{0, 1}, {1234567, 2}});
  set_page(kExportWidth, kExportHeight);
  RecordingSurface s = draw();
  const double sx = page.scale_x();
  struct Label {
    const char* text;
    double fraction;
  };
  for (const Label& l : {Label{"0", 0.0}, Label{"3.0864e+05", 0.25}, Label{"6.1728e+05", 0.5},
                         Label{"9.2593e+05", 0.75}, Label{"1.2346e+06", 1.0}}) {
    const DrawnOp* op = s.text(l.text);
    ASSERT_NE(op, nullptr) << l.text;
    const double pos = l.fraction * 448 * sx + 95 * sx;
    const int width = op->font.width * static_cast<int>(std::string(l.text).size());
    EXPECT_NEAR(op->points[0].x + width / 2.0, pos, 1.0) << l.text;
    EXPECT_EQ(op->points[0].y, 3294) << l.text;  // trunc(357 sy)
    EXPECT_EQ(op->text_colour, 0u);
    EXPECT_EQ(op->font.height, static_cast<int>(14 * sx));
  }
  // Seven digits, as on the window, would read 308642 .. 1234568.
  EXPECT_EQ(s.text("308642"), nullptr);
  EXPECT_EQ(s.text("1234568"), nullptr);
}

TEST_F(OutputPagePicture, YAxisZeroLabelsAreRightAlignedBeforeTheFrame) {
  add({{0, 0}, {5, 5}});
  set_page(kExportWidth, kExportHeight);
  RecordingSurface s = draw();
  int y_labels = 0;
  for (const DrawnOp& op : s.of(DrawnOp::Text)) {
    if (op.points[0].y >= 3294) continue;  // X labels
    ++y_labels;
    EXPECT_EQ(op.points[0].x + op.font.width * static_cast<int>(op.text.size()), 784) << op.text;  // 85 sx
  }
  EXPECT_EQ(y_labels, 5);  // 0, 1.25, 2.5, 3.75, 5
}

TEST_F(OutputPagePicture, CurveOnYAxisOneOnlyDrawsDashedBlackScaleRightOfTheFrame) {
  store.current_axis = 1;
  add({{0, 0}, {5, 5}});
  set_page(kPreviewWidth, kPreviewHeight);
  RecordingSurface s = draw();
  int dashed_grid = 0, right_labels = 0;
  for (const DrawnOp& op : s.of(DrawnOp::Line)) {
    EXPECT_EQ(op.pen.colour, 0u);
    if (horizontal(op) && op.points[0].x == 95 && op.points[1].x == 543) {
      EXPECT_EQ(op.pen.style, PenSpec::Style::Dash);
      ++dashed_grid;
    }
  }
  for (const DrawnOp& op : s.of(DrawnOp::Text)) {
    if (op.points[0].y >= 334) continue;  // X labels, top at trunc(357 sy)
    EXPECT_GT(op.points[0].x, 94) << op.text;  // no Y label left of the frame
    if (op.points[0].x == 547) ++right_labels;
  }
  EXPECT_EQ(dashed_grid, 3);  // majors except both ends
  EXPECT_EQ(right_labels, 5);
}

TEST_F(OutputPagePicture, LogarithmicAxisOneWithoutGridMarksDecadesAcrossThePlot) {
  store.current_axis = 1;
  add({{1, 1}, {2, 1000}});
  axes.y_log[1] = 1;
  axes.grid_on = 0;
  set_page(kPreviewWidth, kPreviewHeight);
  RecordingSurface s = draw();
  int full = 0, right_ticks = 0, left_ticks = 0;
  for (const DrawnOp& op : s.of(DrawnOp::Line)) {
    if (!horizontal(op)) continue;
    if (op.points[0].x == 95 && op.points[1].x == 544) {
      EXPECT_EQ(op.pen.style, PenSpec::Style::Dash);
      ++full;
    }
    if (op.points[0].x == 541 && op.points[1].x == 544) ++right_ticks;
    if (op.points[0].x == 95 && op.points[1].x == 98) ++left_ticks;
  }
  EXPECT_EQ(full, 4);          // 1, 10, 100, 1000
  EXPECT_EQ(right_ticks, 28);  // minor positions 1..9 of three decades, and 1000
  EXPECT_EQ(left_ticks, 0);
  // Decade labels of axis 1 stand 5 device units above their line.
  const DrawnOp* ten = s.text("10");
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(ten->points[0].x, 547);
  EXPECT_EQ(ten->points[0].y, static_cast<int>(352 * 0.9375 - 312 * 0.9375 / 3) - 5);
}

TEST_F(OutputPagePicture, LegendBoxOnlyWhenTheLegendWindowWasOpen) {
  add({{0, 0}, {5, 5}});
  graph.legend.legend_count = 1;
  graph.legend.legend_set[0] = 0;
  graph.legend.legend_text[0] = "Data";
  graph.legend.legend_box_left = 400;
  graph.legend.legend_box_top = 50;
  set_page(kExportWidth, kExportHeight);

  page.legend_on_output = 0;
  EXPECT_EQ(draw().of(DrawnOp::Rectangle).size(), 2u);  // background and frame only
  EXPECT_EQ(draw().text("Data"), nullptr);

  page.legend_on_output = 1;
  RecordingSurface s = draw();
  const auto rects = s.of(DrawnOp::Rectangle);
  ASSERT_EQ(rects.size(), 3u);
  // Legend font 129 x 64: cw = 5 * 64 ("Data" and one character), ch = 129.
  const DrawnOp& box = rects[2];
  EXPECT_EQ(box.points[0].x, 4060);  // trunc(440 sx)
  EXPECT_EQ(box.points[0].y, 184);   // trunc(20 sy)
  EXPECT_EQ(box.points[1].x, 4475 + 320);
  EXPECT_EQ(box.points[1].y, 184 + 2 * 129);
  EXPECT_EQ(box.pen.width, 2);
  EXPECT_EQ(box.brush.colour, 0x00FFFFFFu);
  const DrawnOp* text = s.text("Data");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->points[0].x, 4198);  // trunc(4060 + 15 sx)
  EXPECT_EQ(text->points[0].y, 184 + 64);
  EXPECT_TRUE(text->font.ansi_charset);
  // The square symbol is centred at (trunc(4198 - 5 sx), 248 + 64).
  const auto polys = s.of(DrawnOp::Polygon);
  ASSERT_FALSE(polys.empty());
  const DrawnOp& sym = polys.back();
  EXPECT_EQ(sym.points[0].x, static_cast<int>(4151 - 3 * 9.228125));
  EXPECT_EQ(sym.points[2].y, static_cast<int>(312 + 3 * 9.2270833));
}

TEST_F(OutputPagePicture, LineOnlyLegendSampleIsSixDeviceUnitsAtAnyScale) {
  add({{0, 0}, {5, 5}}, "", 1);
  for (int w : {kPreviewWidth, kExportWidth}) {
    set_page(w, w == kPreviewWidth ? kPreviewHeight : kExportHeight);
    RecordingSurface s(w, page.device_ext_y);
    draw_legend_symbol_on_page(s, page_graph(graph, page), 0, 300, 200);
    const auto lines = s.of(DrawnOp::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0].x, 296);
    EXPECT_EQ(lines[0].points[1].x, 302);
    EXPECT_EQ(lines[0].points[0].y, 200);
    EXPECT_EQ(lines[0].pen.width, 2);
  }
}

TEST_F(OutputPagePicture, CurvesPrintBlackWithFilledSymbols) {
  add({{0, 0}, {1, 1}, {2, 4}}, "a", 0);
  add({{0, 1}, {1, 2}, {2, 3}}, "b", 2);
  store.curves[0].colour = rgb(255, 0, 0);
  store.curves[1].colour = rgb(0, 0, 255);
  store.curves[1].symbol = 3;
  set_page(kExportWidth, kExportHeight);
  RecordingSurface s = draw();
  const auto polys = s.of(DrawnOp::Polygon);
  const auto circles = s.of(DrawnOp::Ellipse);
  ASSERT_EQ(polys.size(), 3u);
  ASSERT_EQ(circles.size(), 3u);
  for (const auto& op : polys) {
    EXPECT_EQ(op.brush.colour, 0u);
    EXPECT_EQ(op.brush.style, BrushSpec::Style::Solid);
    EXPECT_EQ(op.pen.colour, 0u);
    const int w = op.points[1].x - op.points[0].x;  // 6 sx across
    EXPECT_TRUE(w == 55 || w == 56) << w;
  }
  for (const auto& op : circles) EXPECT_EQ(op.brush.colour, 0u);
  // Curve b's line: two segments in the default one-unit black pen.
  int curve_lines = 0;
  for (const auto& op : s.of(DrawnOp::Line))
    if (op.pen.width == 1 && op.pen.style == PenSpec::Style::Solid && !horizontal(op) && !vertical(op)) {
      EXPECT_EQ(op.pen.colour, 0u);
      ++curve_lines;
    }
  EXPECT_EQ(curve_lines, 2);
}

TEST_F(OutputPagePicture, ExtentsAreRecordedUnlessExporting) {
  add({{0, 0}, {5, 5}});
  for (int metafile : {0, 1}) {
    set_page(kPreviewWidth, kPreviewHeight);
    page.metafile_output = metafile;
    WmfSurface s(kPreviewWidth, kPreviewHeight);
    draw_page_picture(s, page_graph(graph, page));
    const auto b = s.finish();
    int window_ext = 0;
    for (std::size_t at = 18; at + 6 <= b.size();) {
      const std::uint32_t words = b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24);
      const int f = b[at + 4] | (b[at + 5] << 8);
      if (f == wmf::kSetWindowExt) {
        ++window_ext;
        EXPECT_EQ(b[at + 6] | (b[at + 7] << 8), 450);  // y first
        EXPECT_EQ(b[at + 8] | (b[at + 9] << 8), 640);
      }
      if (words < 3) break;
      at += 2 * words;
    }
    if (metafile) EXPECT_EQ(window_ext, 0);
    else EXPECT_GE(window_ext, 2);
  }
}

}  // namespace
}  // namespace tessel
