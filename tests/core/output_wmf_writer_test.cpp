// The metafile writer: placeable header bytes, and a structural walk of the
// records every drawing produces (sizes, object table, header fields, EOF).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "output/wmf_writer.h"
#include "scratch_directory.h"

namespace tessel {
namespace {

std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::int16_t i16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(u16(b, at));
}
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return u16(b, at) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

struct Record {
  std::size_t offset;  // of the record header
  std::uint32_t words;
  std::uint16_t function;
  int slot = -1;       // object slot taken by a create, named by select/delete
};

// Walks a standard metafile the way a player would and checks everything a
// reader relies on. Failures are reported with the record's offset.
struct Walk {
  std::vector<Record> records;
  std::vector<bool> table;
  int most_alive = 0;
  std::uint32_t largest = 0;
  std::string error;

  explicit Walk(const std::vector<std::uint8_t>& b) {
    if (b.size() < 18) { error = "no header"; return; }
    if (u16(b, 0) != 1 || u16(b, 2) != 9 || u16(b, 4) != 0x0300) { error = "bad header fields"; return; }
    if (b.size() % 2) { error = "odd length"; return; }
    if (u32(b, 6) != b.size() / 2) { error = "header file size " + std::to_string(u32(b, 6)); return; }
    int alive = 0;
    std::size_t at = 18;
    bool eof = false;
    while (at < b.size()) {
      if (eof) { error = "bytes after EOF at " + std::to_string(at); return; }
      if (at + 6 > b.size()) { error = "truncated record at " + std::to_string(at); return; }
      Record r{at, u32(b, at), u16(b, at + 4)};
      if (r.words < 3 || at + 2 * r.words > b.size()) { error = "bad size at " + std::to_string(at); return; }
      largest = std::max(largest, r.words);
      const std::size_t p = at + 6;
      switch (r.function) {
        case wmf::kCreatePen:
        case wmf::kCreateBrush:
        case wmf::kCreateFont: {
          std::size_t slot = 0;
          while (slot < table.size() && table[slot]) ++slot;
          if (slot == table.size()) table.push_back(false);
          table[slot] = true;
          r.slot = static_cast<int>(slot);
          most_alive = std::max(most_alive, ++alive);
          const std::uint32_t expected = r.function == wmf::kCreatePen ? 8 : r.function == wmf::kCreateBrush ? 7 : 28;
          if (r.words != expected) { error = "object record size at " + std::to_string(at); return; }
          break;
        }
        case wmf::kSelectObject:
        case wmf::kDeleteObject: {
          r.slot = u16(b, p);
          if (r.words != 4 || r.slot >= static_cast<int>(table.size()) || !table[r.slot]) {
            error = "select/delete of a dead slot at " + std::to_string(at);
            return;
          }
          if (r.function == wmf::kDeleteObject) { table[r.slot] = false; --alive; }
          break;
        }
        case wmf::kEof:
          if (r.words != 3) { error = "EOF size"; return; }
          eof = true;
          break;
        default:
          break;
      }
      records.push_back(r);
      at += 2 * r.words;
    }
    if (!eof) { error = "no EOF"; return; }
    if (u16(b, 10) != most_alive) { error = "object count " + std::to_string(u16(b, 10)); return; }
    if (u32(b, 12) != largest) { error = "largest record " + std::to_string(u32(b, 12)); return; }
    if (alive != 0) error = "objects left alive at EOF";
  }

  std::vector<Record> of(std::uint16_t f) const {
    std::vector<Record> out;
    for (const auto& r : records) if (r.function == f) out.push_back(r);
    return out;
  }
};

TEST(OutputWmfHeader, ExportHeaderBytes) {
  const std::vector<std::uint8_t> expected = {0xD7, 0xCD, 0xC6, 0x9A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12,
                                              0x17, 0x4D, 0x11, 0xE8, 0x03, 0x00, 0x00, 0x00, 0x00, 0xA6, 0x52};
  EXPECT_EQ(placeable_header(0, 0, 5906, 4429, 1000), expected);
}

TEST(OutputWmfHeader, ChecksumMakesTheWordsCancel) {
  struct Box { int l, t, r, b, upi; };
  for (const Box& box : {Box{0, 0, 5906, 4429, 1000}, Box{-10, -20, 640, 450, 1440}, Box{7, 3, 32767, 1, 96},
                         Box{0, 0, 0, 0, 0}}) {
    const auto h = placeable_header(box.l, box.t, box.r, box.b, box.upi);
    ASSERT_EQ(h.size(), 22u);
    std::uint16_t all = 0;
    for (int i = 0; i < 11; ++i) all ^= u16(h, 2 * i);
    EXPECT_EQ(all, 0) << box.r;
    EXPECT_EQ(u32(h, 0), 0x9AC6CDD7u);
    EXPECT_EQ(i16(h, 6), box.l);
    EXPECT_EQ(i16(h, 8), box.t);
    EXPECT_EQ(u16(h, 14), box.upi);
  }
}

TEST(OutputWmfWriter, EmptyPictureIsHeaderAndEof) {
  WmfSurface s(100, 100);
  const auto b = s.finish();
  Walk w(b);
  ASSERT_EQ(w.error, "");
  ASSERT_EQ(w.records.size(), 1u);
  EXPECT_EQ(b.size(), 18u + 6u);
  EXPECT_EQ(u16(b, 10), 0);  // no objects
}

TEST(OutputWmfWriter, ObjectsTakeTheLowestFreeSlot) {
  WmfSurface s(640, 480);
  s.set_pen({PenSpec::Style::Solid, 2, 0x0000FF});
  s.set_brush({BrushSpec::Style::Solid, 0x00FF00});
  s.rectangle(0, 0, 10, 10);      // pen -> slot 0, brush -> slot 1
  s.set_pen({PenSpec::Style::Dash, 1, 0});
  s.line_to(5, 5);                // new pen -> slot 2, pen of slot 0 deleted
  s.set_brush({BrushSpec::Style::Hollow, 0});
  s.ellipse(1, 1, 4, 4);          // new brush -> slot 0, slot 1 deleted
  s.set_font(FontSpec{});
  s.text_out(1, 1, "a");          // font -> slot 1
  const auto b = s.finish();
  Walk w(b);
  ASSERT_EQ(w.error, "");
  std::vector<int> created;
  for (const auto& r : w.records)
    if (r.function == wmf::kCreatePen || r.function == wmf::kCreateBrush || r.function == wmf::kCreateFont)
      created.push_back(r.slot);
  EXPECT_EQ(created, (std::vector<int>{0, 1, 2, 0, 1}));
  std::vector<int> deleted;
  for (const auto& r : w.of(wmf::kDeleteObject)) deleted.push_back(r.slot);
  // Two replacements while drawing, then the three objects still selected.
  ASSERT_EQ(deleted.size(), 5u);
  EXPECT_EQ(deleted[0], 0);
  EXPECT_EQ(deleted[1], 1);
  EXPECT_EQ(u16(b, 10), 3);  // most alive at once: pen, brush and the replacing one
}

TEST(OutputWmfWriter, UnchangedOrDefaultAttributesRecordNoObjects) {
  WmfSurface s(640, 480);
  // The context starts with a black one-pixel pen and a white brush.
  s.set_pen({PenSpec::Style::Solid, 1, 0});
  s.set_brush({BrushSpec::Style::Solid, 0x00FFFFFF});
  s.rectangle(0, 0, 640, 480);
  s.set_pen({PenSpec::Style::Solid, 0, 0});  // width 0 is one pixel too
  s.line_to(3, 3);
  for (int i = 0; i < 5; ++i) {
    s.set_pen({PenSpec::Style::Solid, 2, 0});
    s.line_to(i, i);
  }
  const auto b = s.finish();
  Walk w(b);
  ASSERT_EQ(w.error, "");
  EXPECT_EQ(w.of(wmf::kCreatePen).size(), 1u);
  EXPECT_EQ(w.of(wmf::kCreateBrush).size(), 0u);
  EXPECT_EQ(w.of(wmf::kLineTo).size(), 6u);
}

TEST(OutputWmfWriter, RecordEncodings) {
  WmfSurface s(640, 480);
  s.move_to(11, 22);
  s.line_to(12, 23);
  s.rectangle(1, 2, 3, 4);
  s.ellipse(5, 6, 7, 8);
  const SurfacePoint tri[3] = {{10, 20}, {30, 40}, {50, -60}};
  s.polygon(tri, 3);
  s.set_font({"Arial", 130, 65, 700, true, 900, false});
  s.set_text_colour(0x0000007F);
  s.set_background(false, 0);
  s.text_out(100, 200, "abc");
  s.text_out(100, 200, "abcd");
  s.move_to(70000, -70000);  // beyond 16 bits: pinned to the edge
  s.line_to(0, 0);
  const auto b = s.finish();
  Walk w(b);
  ASSERT_EQ(w.error, "");

  const auto move = w.of(wmf::kMoveTo);
  ASSERT_EQ(move.size(), 2u);
  EXPECT_EQ(i16(b, move[0].offset + 6), 22);  // y first
  EXPECT_EQ(i16(b, move[0].offset + 8), 11);
  EXPECT_EQ(i16(b, move[1].offset + 6), -32768);
  EXPECT_EQ(i16(b, move[1].offset + 8), 32767);
  const auto line = w.of(wmf::kLineTo);
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(i16(b, line[0].offset + 6), 23);
  EXPECT_EQ(i16(b, line[0].offset + 8), 12);

  const auto rect = w.of(wmf::kRectangle);
  ASSERT_EQ(rect.size(), 1u);
  EXPECT_EQ(rect[0].words, 7u);
  EXPECT_EQ((std::vector<int>{i16(b, rect[0].offset + 6), i16(b, rect[0].offset + 8), i16(b, rect[0].offset + 10),
                              i16(b, rect[0].offset + 12)}),
            (std::vector<int>{4, 3, 2, 1}));  // bottom, right, top, left
  const auto ell = w.of(wmf::kEllipse);
  ASSERT_EQ(ell.size(), 1u);
  EXPECT_EQ(i16(b, ell[0].offset + 6), 8);
  EXPECT_EQ(i16(b, ell[0].offset + 12), 5);

  const auto poly = w.of(wmf::kPolygon);
  ASSERT_EQ(poly.size(), 1u);
  EXPECT_EQ(poly[0].words, 3u + 1u + 6u);
  EXPECT_EQ(i16(b, poly[0].offset + 6), 3);
  EXPECT_EQ(i16(b, poly[0].offset + 8), 10);   // x then y
  EXPECT_EQ(i16(b, poly[0].offset + 10), 20);
  EXPECT_EQ(i16(b, poly[0].offset + 18), -60);

  const auto font = w.of(wmf::kCreateFont);
  ASSERT_EQ(font.size(), 1u);
  const std::size_t f = font[0].offset + 6;
  EXPECT_EQ(i16(b, f), 130);
  EXPECT_EQ(i16(b, f + 2), 65);
  EXPECT_EQ(i16(b, f + 4), 900);  // escapement
  EXPECT_EQ(i16(b, f + 6), 900);  // orientation
  EXPECT_EQ(i16(b, f + 8), 700);
  EXPECT_EQ(b[f + 10], 1);        // italic
  EXPECT_EQ(b[f + 13], 1);        // default character set
  EXPECT_EQ(b[f + 17], 0x12);     // variable pitch, roman family
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[f + 18])), "Arial");

  const auto colour = w.of(wmf::kSetTextColor);
  ASSERT_EQ(colour.size(), 1u);
  EXPECT_EQ(u32(b, colour[0].offset + 6), 0x7Fu);
  const auto mode = w.of(wmf::kSetBkMode);
  ASSERT_EQ(mode.size(), 1u);
  EXPECT_EQ(u16(b, mode[0].offset + 6), 1);  // transparent

  const auto text = w.of(wmf::kTextOut);
  ASSERT_EQ(text.size(), 2u);
  // Odd length: padded to an even byte count, then y and x.
  EXPECT_EQ(text[0].words, 3u + 1u + 2u + 2u);
  EXPECT_EQ(u16(b, text[0].offset + 6), 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[text[0].offset + 8]), 3), "abc");
  EXPECT_EQ(i16(b, text[0].offset + 12), 200);
  EXPECT_EQ(i16(b, text[0].offset + 14), 100);
  EXPECT_EQ(text[1].words, 3u + 1u + 2u + 2u);
  EXPECT_EQ(i16(b, text[1].offset + 12), 200);
}

// A MOVETO is written only where a line would otherwise start elsewhere; a
// dashed line keeps the one it was asked for (players restart the pattern).
TEST(OutputWmfWriter, MovesAreWrittenOnlyWhereALineNeedsThem) {
  struct Step {
    char op;  // m move, l line, p polygon, d dashed pen, s solid pen
    int x, y;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string records;  // M moveto, L lineto (x,y), P polygon
  };
  const Case cases[] = {
      {"first line from the origin", {{'l', 3, 3}}, "L3,3 "},
      {"first line elsewhere", {{'m', 1, 1}, {'l', 5, 5}, {'l', 9, 9}}, "M1,1 L5,5 L9,9 "},
      {"only the last of several moves", {{'m', 5, 5}, {'m', 6, 6}, {'l', 7, 7}}, "M6,6 L7,7 "},
      {"move to where the line ended", {{'l', 5, 5}, {'m', 5, 5}, {'l', 8, 8}}, "L5,5 L8,8 "},
      {"move around a symbol", {{'l', 5, 5}, {'m', 5, 5}, {'p', 5, 5}, {'m', 5, 5}, {'l', 6, 6}}, "L5,5 P L6,6 "},
      {"move away and back", {{'l', 5, 5}, {'m', 9, 9}, {'m', 5, 5}, {'l', 6, 6}}, "L5,5 L6,6 "},
      {"moves without a line", {{'l', 5, 5}, {'m', 9, 9}, {'p', 1, 1}}, "L5,5 P "},
      {"dashed lines", {{'d', 0, 0}, {'l', 5, 5}, {'l', 6, 6}, {'m', 6, 6}, {'l', 7, 7}}, "L5,5 L6,6 M6,6 L7,7 "},
      {"solid again", {{'d', 0, 0}, {'l', 5, 5}, {'s', 0, 0}, {'m', 5, 5}, {'l', 7, 7}}, "L5,5 L7,7 "},
  };
  for (const Case& c : cases) {
    WmfSurface s(640, 480);
    for (const Step& st : c.steps) {
      const SurfacePoint tri[3] = {{st.x, st.y}, {st.x + 3, st.y}, {st.x, st.y + 3}};
      switch (st.op) {
        case 'm': s.move_to(st.x, st.y); break;
        case 'l': s.line_to(st.x, st.y); break;
        case 'p': s.polygon(tri, 3); break;
        case 'd': s.set_pen({PenSpec::Style::Dash, 1, 0}); break;
        case 's': s.set_pen({PenSpec::Style::Solid, 1, 0}); break;
      }
    }
    const auto b = s.finish();
    Walk w(b);
    ASSERT_EQ(w.error, "") << c.name;
    std::string drawn;
    for (const Record& r : w.records) {
      if (r.function == wmf::kPolygon) drawn += "P ";
      if (r.function != wmf::kMoveTo && r.function != wmf::kLineTo) continue;
      drawn += r.function == wmf::kMoveTo ? "M" : "L";
      drawn += std::to_string(i16(b, r.offset + 8)) + "," + std::to_string(i16(b, r.offset + 6)) + " ";
    }
    EXPECT_EQ(drawn, c.records) << c.name;
  }
}

TEST(OutputWmfWriter, PrefixComesFirstAndHeaderCountsTheMetafileOnly) {
  const std::vector<std::uint8_t> prefix = placeable_header(0, 0, 640, 480, 1000);
  WmfSurface s(640, 480, {}, prefix);
  s.rectangle(0, 0, 10, 10);
  const auto b = s.finish();
  ASSERT_GT(b.size(), prefix.size());
  EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), b.begin()));
  const std::vector<std::uint8_t> body(b.begin() + static_cast<std::ptrdiff_t>(prefix.size()), b.end());
  Walk w(body);
  EXPECT_EQ(w.error, "");
  EXPECT_EQ(w.of(wmf::kRectangle).size(), 1u);
}

TEST(OutputWmfWriter, LargestRecordFollowsTheLongestPolygon) {
  // Beyond 32767 points the count no longer fits its 16 bits: cut there.
  for (int n : {3, 40, 1000, 32767, 40000}) {
    WmfSurface s(640, 480);
    std::vector<SurfacePoint> pts(n);
    for (int i = 0; i < n; ++i) pts[i] = {i % 600, i * 2 % 400};
    s.polygon(pts.data(), n);
    const auto b = s.finish();
    Walk w(b);
    ASSERT_EQ(w.error, "") << n;
    const int kept = std::min(n, 32767);
    EXPECT_EQ(u32(b, 12), static_cast<std::uint32_t>(3 + 1 + 2 * kept));
    const auto poly = w.of(wmf::kPolygon);
    ASSERT_EQ(poly.size(), 1u);
    EXPECT_EQ(i16(b, poly[0].offset + 6), kept) << n;
  }
}

TEST(OutputWmfWriter, TextExtentUsesTheGivenMeasure) {
  WmfSurface plain(10, 10);
  plain.set_font({"X", 20, 10, 400, false, 0, true});
  EXPECT_EQ(plain.text_extent("abcd").width, 40);
  EXPECT_EQ(plain.text_extent("abcd").height, 20);
  WmfSurface measured(10, 10, [](const FontSpec& f, std::string_view t) {
    return TextSize{static_cast<int>(t.size()) * 3, f.height + 1};
  });
  measured.set_font({"X", 20, 10, 400, false, 0, true});
  EXPECT_EQ(measured.text_extent("abcd").width, 12);
  EXPECT_EQ(measured.text_extent("abcd").height, 21);
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

// Random drawing sequences keep the metafile well formed: every record
// walks, objects are created in free slots and only live ones are named.
TEST(OutputWmfWriter, RandomDrawingStaysWellFormed) {
  for (unsigned seed : {1u, 7u, 42u, 1234u, 99991u}) {
    std::uint32_t state = seed;
    auto next = [&state](int n) {
      state = state * 1664525u + 1013904223u;
      return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    };
    WmfSurface s(640, 480);
    for (int i = 0; i < 3000; ++i) {
      switch (next(9)) {
        case 0: s.set_pen({static_cast<PenSpec::Style>(next(4)), next(3), static_cast<Colour>(next(3) * 0x7F)}); break;
        case 1: s.set_brush({static_cast<BrushSpec::Style>(next(2)), static_cast<Colour>(next(3) * 0x7F00)}); break;
        case 2: s.set_font({next(2) ? "Arial" : "Times New Roman", 10 + next(5), 5, 400 + 300 * next(2), next(2) == 1,
                            900 * next(2), next(2) == 1});
          break;
        case 3: s.line_to(next(640), next(480)); break;
        case 4: s.rectangle(next(640), next(480), next(640), next(480)); break;
        case 5: s.ellipse(next(640), next(480), next(640), next(480)); break;
        case 6: {
          SurfacePoint p[5];
          for (auto& q : p) q = {next(640), next(480)};
          s.polygon(p, 2 + next(4));
          break;
        }
        case 7: s.text_out(next(640), next(480), std::string(1 + next(7), 'x')); break;
        case 8: s.set_background(next(2) == 1, static_cast<Colour>(next(2) * 0xFFFFFF)); break;
      }
    }
    const auto b = s.finish();
    Walk w(b);
    EXPECT_EQ(w.error, "") << seed;
    EXPECT_LE(w.most_alive, 4) << seed;  // pen, brush, font and the one replacing them
  }
}

// libwmf, an independent reader, draws every kind of record the writer makes.
TEST(OutputWmfWriter, LibwmfReadsEveryRecordKind) {
  if (std::system("command -v wmf2svg >/dev/null 2>&1") != 0) GTEST_SKIP() << "wmf2svg (libwmf-bin) not installed";
  WmfSurface s(1000, 800);
  s.set_window(0, 0, 1000, 800);
  s.set_pen({PenSpec::Style::Solid, 2, 0x0000FF});
  s.set_brush({BrushSpec::Style::Solid, 0xFFFFFF});
  s.rectangle(0, 0, 1000, 800);
  s.set_pen({PenSpec::Style::Dash, 1, 0});
  s.move_to(10, 10);
  s.line_to(500, 400);
  s.set_pen({PenSpec::Style::Dot, 1, 0x00FF00});
  s.line_to(900, 10);
  s.set_pen({PenSpec::Style::None, 1, 0});
  s.set_brush({BrushSpec::Style::Solid, 0});
  const SurfacePoint tri[3] = {{100, 700}, {200, 600}, {300, 700}};
  s.polygon(tri, 3);
  s.set_pen(PenSpec{});
  s.set_brush({BrushSpec::Style::Hollow, 0});
  s.ellipse(400, 500, 600, 700);
  s.set_font({"Times New Roman", 40, 20, 700, true, 900, true});
  s.set_text_colour(0x00007F);
  s.set_background(true, 0xFFFFFF);
  s.text_out(50, 400, "Rotated");
  s.set_font({"Arial", 30, 15, 400, false, 0, false});
  s.set_background(false, 0);
  s.text_out(600, 100, "Odd");
  s.set_pixel(5, 5, 0x123456);
  std::vector<std::uint8_t> file = placeable_header(0, 0, 1000, 800, 1000);
  const auto body = s.finish();
  file.insert(file.end(), body.begin(), body.end());

  const tessel::testing::ScratchDirectory dir;
  const std::string wmf = dir.file("records.wmf"), svg = dir.file("records.svg");
  {
    std::FILE* f = std::fopen(wmf.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(file.data(), 1, file.size(), f), file.size());
    std::fclose(f);
  }
  ASSERT_EQ(std::system(("wmf2svg -o '" + svg + "' '" + wmf + "' 2>/dev/null").c_str()), 0);
  std::string text;
  if (std::FILE* f = std::fopen(svg.c_str(), "rb")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  auto count = [&text](const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<rect"), 2);  // the rectangle and the pixel
  EXPECT_EQ(count("<line"), 2);
  EXPECT_EQ(count("<polygon"), 1);
  EXPECT_EQ(count("<ellipse"), 1);
  EXPECT_EQ(count(">Rotated</text"), 1);
  EXPECT_EQ(count(">Odd</text"), 1);
  EXPECT_NE(text.find("matrix(0.000000 -1.000000"), std::string::npos);  // the rotated text
}

}  // namespace
}  // namespace tessel
