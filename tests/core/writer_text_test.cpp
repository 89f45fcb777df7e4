// The text of saved data files and its round trip through the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "data/data_file_reader.h"
#include "data/data_file_text.h"
#include "data/data_line.h"
#include "graph/file_curves.h"
#include "c_locale_reference.h"
#include "data_file_fixture.h"

using namespace tessel;
using tessel::testing::DataFileTest;

namespace {

std::string value_text(double v) {
  std::string out;
  append_data_value(out, v);
  return out;
}

std::string printf_fixed(double v) { return tessel::testing::c_printf("%f", v); }

TEST(WriterText, SixDecimalsWhenTheyReadBackOtherwiseTheShortestExactText) {
  struct Case { double value; const char* text; };
  const Case cases[] = {
      {0.0, "0.000000"},
      {-0.0, "-0.000000"},
      {1.5, "1.500000"},
      {-2.25, "-2.250000"},
      {0.1, "0.100000"},
      {123456.789012, "123456.789012"},
      {-0.000001, "-0.000001"},
      {8589934591.5, "8589934591.500000"},
      {8589934592.0, "8589934592.000000"},
      {1e20, "100000000000000000000.000000"},
      {1e-9, "1e-09"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.0000015, "1.5e-06"},
      {1e300, "1e+300"},
      {-1.7976931348623157e308, "-1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {1234567.0000001, "1234567.0000001"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_text(c.value), c.text) << c.value;
}

TEST(WriterText, LineLayoutIsXElevenSpacesY) {
  std::string out;
  append_data_line(out, 1, -2.5);
  append_data_line(out, 1e-9, 3);
  EXPECT_EQ(out, "1.000000           -2.500000\n1e-09           3.000000\n");
}

// Against the C library's "%f" over many values of every magnitude: whenever
// "%f" reads back exactly (and is short enough for a line), its text is the one
// written; every text reads back to the very same double.
TEST(WriterText, AgreesWithPrintfAndAlwaysReadsBack) {
  std::mt19937_64 random(20261224);
  std::uniform_real_distribution<double> uniform(-1e4, 1e4);
  std::uniform_int_distribution<int> exponent(-320, 308);
  int fixed_seen = 0;
  for (int i = 0; i < 200000; ++i) {
    double v;
    switch (i % 4) {
      case 0: v = tessel::testing::c_strtod(printf_fixed(uniform(random))); break;  // six-decimal data
      case 1: v = uniform(random); break;
      case 2: v = uniform(random) * std::pow(10.0, exponent(random)); break;
      default: {
        std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) v = static_cast<double>(bits >> 20);
      }
    }
    if (!std::isfinite(v)) continue;  // the store holds finite values only
    std::string text = value_text(v);
    std::string fixed = printf_fixed(v);
    bool fixed_exact = tessel::testing::c_strtod(fixed) == v && fixed.size() <= kFixedValueLimit;
    if (fixed_exact) {
      ++fixed_seen;
      ASSERT_EQ(text, fixed) << v;
    } else {
      ASSERT_NE(text, fixed) << v;
    }
    double back = 0;
    ASSERT_TRUE(parse_data_field(text, back)) << "[" << text << "] " << v;
    ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
  }
  EXPECT_GT(fixed_seen, 50000);
}

using WriterRoundTrip = DataFileTest;

TEST_F(WriterRoundTrip, SavedTextLoadsToTheSamePoints) {
  const std::vector<std::pair<double, double>> points = {
      {-1.7976931348623157e308, 5e-324},
      {-2.2250738585072014e-308, -1.2345678901234567e-300},
      {-1e20, 1e300},
      {-0.0, 1e-9},
      {1.0 / 3.0, 2.0 / 3.0},
      {0.1, 0.2},
      {123456789.123456, -987654321.987654},
      {8589934592.5, 1e22},
      {1.7976931348623157e308, -4.9406564584124654e-324},
  };
  std::string text;
  for (const auto& [x, y] : points) append_data_line(text, x, y);
  ASSERT_TRUE(load_file_path(store, axes, write_file("saved.dat", text)));
  EXPECT_TRUE(notice_log().empty());
  auto loaded = curve_points(0);
  ASSERT_EQ(loaded.size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(std::memcmp(&loaded[i].first, &points[i].first, sizeof(double)), 0) << i;
    EXPECT_EQ(std::memcmp(&loaded[i].second, &points[i].second, sizeof(double)), 0) << i;
  }
}

TEST_F(WriterRoundTrip, OnePointGivesOneLine) {
  std::string text;
  append_data_line(text, 2, 3);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  ASSERT_TRUE(load_file_path(store, axes, write_file("one.dat", text)));
  EXPECT_EQ(curve_points(0), (std::vector<std::pair<double, double>>{{2, 3}}));
}

}  // namespace
