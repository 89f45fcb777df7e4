#include <gtest/gtest.h>

#include <cmath>

#include "base/math_rule.h"
#include "base/numbers.h"

using namespace tessel;

TEST(FormatNumber, FollowsPercentGStyle) {
  struct Case { double value; int digits; const char* text; };
  const Case cases[] = {
      {0.1, 7, "0.1"},          {1234567.0, 7, "1234567"}, {12345678.0, 7, "1.234568e+07"},
      {0.0001, 7, "0.0001"},    {0.00001, 7, "1e-05"},     {-2.5, 4, "-2.5"},
      {100.0, 9, "100"},        {1.0 / 3.0, 7, "0.3333333"}, {0.0, 7, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_number(c.value, c.digits), c.text) << c.value;
}

TEST(ReadNumber, TakesTheLongestLeadingNumber) {
  struct Case { const char* text; double value; };
  const Case cases[] = {
      {"12", 12},       {"  -3.5e2xyz", -350}, {"+.5", 0.5},  {"1e", 1},   {"abc", 0},
      {"", 0},          {"-", 0},              {".", 0},      {"7.", 7},   {"inf", 0},
      {"2.5e-3 4", 0.0025},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(read_number(c.text), c.value) << c.text;
}

TEST(MathRule, FailuresGiveOneAndRaiseTheFlag) {
  struct Case { double (*f)(double); double x; };
  const Case failing[] = {{checked::log, 0.0}, {checked::log, -1.0}, {checked::log10, -5.0},
                          {checked::sqrt, -1.0}, {checked::exp, 1000.0}, {checked::sin, INFINITY}};
  for (const auto& c : failing) {
    math_error = 0;
    EXPECT_EQ(c.f(c.x), 1.0);
    EXPECT_EQ(math_error, 1);
  }
  math_error = 0;
  EXPECT_EQ(checked::pow(0.0, -1.0), 1.0);
  EXPECT_EQ(math_error, 1);
}

TEST(MathRule, UnderflowIsNoError) {
  math_error = 0;
  EXPECT_EQ(checked::exp(-800.0), 0.0);
  EXPECT_GE(checked::pow(10.0, -400.0), 0.0);
  EXPECT_LT(checked::pow(10.0, -400.0), 1e-300);
  EXPECT_DOUBLE_EQ(checked::log10(1000.0), 3.0);
  EXPECT_EQ(math_error, 0);
}
