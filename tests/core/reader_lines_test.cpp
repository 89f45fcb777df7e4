// The reader's line rules, one small file per case.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/data_file_reader.h"
#include "graph/file_curves.h"
#include "data_file_fixture.h"

using namespace tessel;
using tessel::testing::DataFileTest;

namespace {

using Points = std::vector<std::pair<double, double>>;

struct LineCase {
  const char* what;
  std::string bytes;
  Points points;          // empty: nothing may be loaded
  std::vector<int> notices;  // catalogue numbers; -1 for the skipped-lines notice
  const char* notice_text = nullptr;  // expected text of the last notice, when given
};

std::string line_of(std::size_t length_without_break) {
  std::string line = "1 2";
  line.resize(length_without_break, ' ');
  return line;
}

class ReaderLines : public DataFileTest {
 protected:
  // Every case is read whole and also cut into byte ranges of a few bytes, so
  // that the ranges read by separate threads meet inside lines, at line
  // breaks and in runs of empty lines.
  void check(const LineCase& c) {
    for (std::int64_t chunk : {0, 1, 2, 5, 13}) {
      SCOPED_TRACE(chunk);
      check_once(c, chunk);
    }
  }

  void check_once(const LineCase& c, std::int64_t chunk) {
    SCOPED_TRACE(c.what);
    store = make_curve_store();
    notice_log().clear();
    std::string path = write_file("case.dat", c.bytes);
    ReadOptions options;
    options.chunk_bytes = chunk;
    bool loaded = load_file_path(store, axes, path, options);
    EXPECT_EQ(notice_numbers(), c.notices);
    if (c.notice_text && !notice_log().empty()) {
      EXPECT_EQ(notice_log().back().text, c.notice_text);
    }
    if (c.points.empty()) {
      EXPECT_FALSE(loaded);
      EXPECT_EQ(store.curve_count, 0);
      EXPECT_EQ(store.set_count, 0);
      EXPECT_EQ(store.next_free_index(), 0);
      return;
    }
    ASSERT_TRUE(loaded);
    ASSERT_EQ(store.curve_count, 1);
    EXPECT_EQ(curve_points(0), c.points);
    EXPECT_EQ(store.sets[0].set_name, "case.dat");
    EXPECT_EQ(store.curves[0].plot_style, 0);
  }
};

TEST_F(ReaderLines, SeparatorsAndColumnLayout) {
  const Points two = {{1, 2}, {3, 4}};
  const LineCase cases[] = {
      {"one space", "1 2\n3 4\n", two, {}},
      {"comma", "1,2\n3,4\n", two, {}},
      {"tab", "1\t2\n3\t4\n", two, {}},
      {"several separators after leading ones", "   1     2\n \t 3 ,, 4\n", two, {}},
      {"other control characters", "1\x01\x1f" "2\n3\x0b" "4\n", two, {}},
      {"semicolon joins two numbers into one field", "1 2\n3;4\n", {}, {28}},
      {"three numbers on the last line", "1 2\n3 4 5\n", {}, {28}},
      {"one number on the last line", "1 2\n3\n", {}, {28}},
      {"three numbers in a middle line", "1 2 9\n3 4\n", two, {}},
      {"trailing separators on the last line", "1 2\n3 4 ,\t\n", two, {}},
      {"no line break after the last line", "1 2\n3 4", two, {}},
      {"empty line in the middle", "1 2\n\n\n3 4\n", two, {}},
      {"empty line at the end", "1 2\n3 4\n\n", {}, {28}},
      {"carriage return before each line feed", "1 2\r\n3 4\r\n", two, {}},
      {"empty lines with carriage returns", "1 2\r\n\r\n3 4\r\n", two, {}},
      {"carriage returns alone make one line", "1 2\r3 4\r", {}, {28}},
      {"one line ended by a carriage return alone", "1 2\r", {{1, 2}}, {}},
      {"empty file", "", {}, {28}},
      {"only line breaks", "\n\n\n", {}, {28}},
      {"numbers in every notation", "+1.5 -2e3\n.5 5.\n-0.25E+2 1e-400\n", {{-25, 0}, {0.5, 5}, {1.5, -2000}}, {}},
  };
  for (const auto& c : cases) check(c);
}

TEST_F(ReaderLines, LinesWithoutTwoNumbersAreSkippedWithOneNotice) {
  const LineCase cases[] = {
      {"header line", "time volts\n1 2\n3 4\n", {{1, 2}, {3, 4}}, {-1}, "Lines skipped: 1 (line 1)"},
      {"word in the y column", "1 2\n1.5 abc\n3 4\n", {{1, 2}, {3, 4}}, {-1}, "Lines skipped: 1 (line 2)"},
      {"nan, overflow, infinity, hex, double sign",
       "1 2\n\nnan 3\n1e999 4\ninf 5\n0x10 6\n+-5 7\n8 9\n",
       {{1, 2}, {8, 9}}, {-1}, "Lines skipped: 5 (the first is line 3)"},
      {"number followed by letters", "1 2kg\n3 4\n", {{3, 4}}, {-1}, "Lines skipped: 1 (line 1)"},
      {"a single number in a middle line", "1 2\n7\n3 4\n", {{1, 2}, {3, 4}}, {-1}, "Lines skipped: 1 (line 2)"},
      {"only spaces in a middle line", "1 2\n   \n3 4\n", {{1, 2}, {3, 4}}, {-1}, "Lines skipped: 1 (line 2)"},
      {"nothing readable at all", "abc def\nghi jkl\n", {}, {28}},
  };
  for (const auto& c : cases) check(c);
}

TEST_F(ReaderLines, LineLengthLimitCountsTheLineBreak) {
  const Points one = {{1, 2}};
  const LineCase cases[] = {
      {"116 characters and a line feed", line_of(116) + "\n", one, {}},
      {"117 characters and a line feed", line_of(117) + "\n", {}, {77}},
      {"116 characters, carriage return and line feed", line_of(116) + "\r\n", one, {}},
      {"117 characters, carriage return and line feed", line_of(117) + "\r\n", {}, {77}},
      {"117 characters without a line break", line_of(117), one, {}},
      {"118 characters without a line break", line_of(118), {}, {77}},
      {"a long line in the middle", "1 2\n" + line_of(300) + "\n3 4\n", {}, {77}},
      {"one huge line", std::string(5'000'000, '7'), {}, {77}},
  };
  for (const auto& c : cases) check(c);
}

TEST_F(ReaderLines, FallingXIsStoredRising) {
  const LineCase cases[] = {
      {"falling x", "5 1\n4 2\n3 3\n2 4\n1 5\n", {{1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}}, {}},
      {"falling x, even count", "2 1\n1 2\n", {{1, 2}, {2, 1}}, {}},
      {"equal first and last x", "1 1\n2 2\n1 3\n", {{1, 1}, {2, 2}, {1, 3}}, {}},
      {"rising x", "1 5\n3 4\n2 3\n", {{1, 5}, {3, 4}, {2, 3}}, {}},
  };
  for (const auto& c : cases) check(c);
}

TEST_F(ReaderLines, BinaryBytesDoNotCrashOrLoad) {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 100000; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 24));
  }
  std::string path = write_file("binary.bin", bytes);
  EXPECT_FALSE(load_file_path(store, axes, path));
  ASSERT_EQ(notice_log().size(), 1u);
  EXPECT_EQ(store.curve_count, 0);
  EXPECT_EQ(store.next_free_index(), 0);
}

}  // namespace
