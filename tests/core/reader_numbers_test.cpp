// How the reader reads one field as a number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <regex>
#include <string>

#include "c_locale_reference.h"
#include "data/data_line.h"

using namespace tessel;

namespace {

TEST(ReaderNumbers, FieldsAreWholeFiniteDecimalNumbers) {
  struct Case { const char* field; bool ok; double value; };
  const Case cases[] = {
      {"12", true, 12},        {"-3.5", true, -3.5},     {"+.5", true, 0.5},       {"7.", true, 7},
      {"1e3", true, 1000},     {"-2.5E-2", true, -0.025}, {"1e-400", true, 0},     {"0.000", true, 0},
      {"1234567890123456789", true, 1234567890123456789.0},
      {"", false, 0},          {"-", false, 0},          {".", false, 0},          {"1e", false, 0},
      {"1.2.3", false, 0},     {"1e999", false, 0},      {"inf", false, 0},        {"nan", false, 0},
      {"+-1", false, 0},       {"0x1p3", false, 0},      {"12abc", false, 0},      {"1,5", false, 0},
  };
  for (const auto& c : cases) {
    double value = -99;
    EXPECT_EQ(parse_data_field(c.field, value), c.ok) << c.field;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.field;
    }
  }
}

// Plain decimals of every length up to 20 digits read exactly as strtod reads
// them (the short ones take a quicker path than the long ones).
TEST(ReaderNumbers, PlainDecimalsReadAsStrtodDoes) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> length(0, 10);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int n = 0; n < 300000; ++n) {
    std::string text = (n % 3 == 0) ? "-" : "";
    int whole = length(random), fraction = length(random);
    if (whole + fraction == 0) whole = 1;
    for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + digit(random));
    if (fraction > 0 || n % 5 == 0) text += '.';
    for (int i = 0; i < fraction; ++i) text += static_cast<char>('0' + digit(random));
    double value = 0;
    ASSERT_TRUE(parse_data_field(text, value)) << text;
    double expected = tessel::testing::c_strtod(text);
    ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
  }
}

// Whole lines: pairs of numbers of every shape between separators read as
// strtod reads each number; a line with a field that is no number gives none.
TEST(ReaderNumbers, PointLinesReadEachFieldAsStrtodDoes) {
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int> length(0, 12);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> pick(0, 9);
  const char* separators[] = {" ", ",", "\t", "  ,\t ", "\x01"};
  // The shape of a decimal number, checked independently of the reader.
  const std::regex decimal(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  auto number = [&](bool& valid) {
    std::string text;
    switch (pick(random)) {
      case 0: text = "-"; break;
      case 1: text = "+"; break;
      default: break;
    }
    int whole = length(random), fraction = length(random);
    for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + digit(random));
    if (fraction > 0 || pick(random) == 0) text += '.';
    for (int i = 0; i < fraction; ++i) text += static_cast<char>('0' + digit(random));
    switch (pick(random)) {
      case 0: text += "e" + std::to_string(digit(random) * 7 - 30); break;
      case 1: text += "x"; break;
      case 2: text += ".5"; break;
      default: break;
    }
    if (text.empty()) text = "0";  // an empty token would leave the line one field short
    valid = std::regex_match(text, decimal);
    return text;
  };
  for (int n = 0; n < 200000; ++n) {
    bool valid_x = false, valid_y = false;
    std::string a = number(valid_x), b = number(valid_y);
    std::string line = separators[n % 5] + a + separators[(n / 5) % 5] + b + (n % 3 ? "" : " 9");
    double x = 0, y = 0;
    const bool read = parse_point_line(line, x, y);
    ASSERT_EQ(read, valid_x && valid_y) << line;
    if (!read) continue;
    const double ex = tessel::testing::c_strtod(a), ey = tessel::testing::c_strtod(b);
    ASSERT_EQ(std::memcmp(&x, &ex, sizeof x), 0) << line;
    ASSERT_EQ(std::memcmp(&y, &ey, sizeof y), 0) << line;
  }
}

TEST(ReaderNumbers, FieldCountFollowsTheSeparatorRule) {
  struct Case { const char* line; std::size_t fields; };
  const Case cases[] = {
      {"", 0}, {"   ", 0}, {"1", 1}, {"1 2", 2}, {" ,\t1,,2 ", 2}, {"1;2", 1}, {"1 2 3", 3}, {"a\x01" "b", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(count_fields(c.line), c.fields) << c.line;
}

}  // namespace
