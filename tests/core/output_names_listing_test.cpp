// The exported metafile's name rules, the data listing text, and the
// recording the page picture is played from.
#include <gtest/gtest.h>

#include "output/data_listing.h"
#include "output/metafile_name.h"
#include "output/surface_recording.h"
#include "output_recording_surface.h"
#include "store_fixture.h"

namespace tessel {
namespace {

TEST(OutputMetafileName, Rules) {
  struct Case {
    const char* chosen;
    const char* written;
  };
  for (const Case& c : {Case{"GRAPH", "graph.wmf"}, Case{"Data.TXT", "data.wmf"}, Case{"plot.WMF", "plot.wmf"},
                        Case{"Report.Dat", "report.wmf"}, Case{"a.b.c", "a.wmf"}, Case{"old.wmf.bak", "old.wmf.bak"},
                        Case{"x.", "x.wmf"}, Case{".hidden", ".wmf"}, Case{"Ñame", "Ñame.wmf"},
                        Case{"graph.wmf", "graph.wmf"}}) {
    EXPECT_EQ(metafile_name(c.chosen), c.written) << c.chosen;
  }
}

class OutputListing : public testing::StoreTest {};

TEST_F(OutputListing, TwoPointsByteForByte) {
  add({{1.5, 2}, {3, -0.25}});
  EXPECT_EQ(data_listing_text(store, 0),
            "   Data #   X-axis     Y-axis\r\n\r\n"
            "    1       1.500000       2.000000\r\n"
            "    2       3.000000       -0.250000\r\n"
            "\f");
}

TEST_F(OutputListing, EveryPointOfTheChosenCurveAndAFormFeedLast) {
  add({{0, 0}, {1, 1}});
  add({{10, 1e20}, {11, -1e-7}, {12, 123456.789}});
  const std::string text = data_listing_text(store, 1);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\f');
  EXPECT_NE(text.find("    1       10.000000       100000000000000000000.000000\r\n"), std::string::npos);
  EXPECT_NE(text.find("    2       11.000000       -0.000000\r\n"), std::string::npos);
  EXPECT_NE(text.find("    3       12.000000       123456.789000\r\n"), std::string::npos);
  EXPECT_EQ(text.find("    4 "), std::string::npos);
  // Every line ends in CR LF; no bare LF.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      EXPECT_EQ(text[i - 1], '\r') << i;
    }
  }
}

TEST(OutputRecording, PlaysTheCallsInOrderAndMeasuresWithTheMeasuringSurface) {
  testing::RecordingSurface meter(10, 10);
  SurfaceRecording rec(640, 450, &meter);
  FontSpec font;
  font.height = 30;
  font.width = 7;
  rec.set_font(font);
  EXPECT_EQ(rec.text_extent("abc").width, 21);  // the meter's font was set too
  rec.set_pen({PenSpec::Style::Dash, 2, 0x123456});
  rec.set_brush({BrushSpec::Style::Solid, 0x0000FF});
  rec.move_to(1, 2);
  rec.line_to(3, 4);
  const SurfacePoint tri[3] = {{0, 0}, {5, 0}, {0, 5}};
  rec.polygon(tri, 3);
  rec.rectangle(1, 1, 9, 9);
  rec.ellipse(2, 2, 8, 8);
  rec.set_background(false, 0);
  rec.text_out(5, 6, "hi");
  EXPECT_TRUE(meter.ops.empty());  // measuring draws nothing

  testing::RecordingSurface target(640, 450);
  rec.play(target, 10, 20);
  ASSERT_EQ(target.ops.size(), 5u);
  EXPECT_EQ(target.ops[0].kind, testing::DrawnOp::Line);
  EXPECT_EQ(target.ops[0].points[0].x, 11);
  EXPECT_EQ(target.ops[0].points[1].y, 24);
  EXPECT_EQ(target.ops[0].pen.style, PenSpec::Style::Dash);
  EXPECT_EQ(target.ops[0].pen.colour, 0x123456u);
  EXPECT_EQ(target.ops[1].points[1].x, 15);
  EXPECT_EQ(target.ops[1].brush.colour, 0x0000FFu);
  EXPECT_EQ(target.ops[2].kind, testing::DrawnOp::Rectangle);
  EXPECT_EQ(target.ops[3].kind, testing::DrawnOp::Ellipse);
  EXPECT_EQ(target.ops[4].text, "hi");
  EXPECT_EQ(target.ops[4].points[0].x, 15);
  EXPECT_EQ(target.ops[4].font.height, 30);
  EXPECT_FALSE(target.ops[4].opaque);
}

}  // namespace
}  // namespace tessel
