#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/math_rule.h"
#include "base/numbers.h"
#include "base/text_encoding.h"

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

TEST(FormatNumber, RoundingAndExponentEdges) {
  struct Case { double value; int digits; const char* text; };
  const Case cases[] = {
      {9.99999999, 7, "10"},          // rounding carries into a new digit
      {999999.96, 7, "1000000"},      // and still fits plain notation
      {9999999.6, 7, "1e+07"},        // carried past the digit count: exponential
      {1e100, 7, "1e+100"},           // three exponent digits
      {-0.00012345, 3, "-0.000123"},  // exponent -4 is still plain
      {0.000099999, 3, "0.0001"},     // rounds up to the plain range
      {123456.0, 3, "1.23e+05"},
      {2.0, 1, "2"},
      {2.5e-10, 2, "2.5e-10"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_number(c.value, c.digits), c.text) << c.value << " " << c.digits;
}

TEST(ReadNumber, StopsWhereTheNumberEnds) {
  struct Case { const char* text; double value; std::size_t used; };
  const Case cases[] = {
      {"1.2.3", 1.2, 3},      {"1e+", 1, 1},        {"1E3x", 1000, 3},   {"0x10", 0, 1},
      {"1,5", 1, 1},          {"\t3", 3, 2},        {"-0", 0, 2},        {"- 1", 0, 0},
      {"  .25e1", 2.5, 7},    {"5e-2.", 0.05, 4},   {"12 34", 12, 2},
  };
  for (const auto& c : cases) {
    double value = -99;
    std::size_t used = 99;
    const bool found = parse_leading_number(c.text, value, used);
    EXPECT_DOUBLE_EQ(read_number(c.text), c.value) << c.text;
    EXPECT_EQ(found, c.used > 0) << c.text;
    if (found) {
      EXPECT_EQ(used, c.used) << c.text;
    }
  }
}

TEST(MathRule, MoreDomainErrorsAndHarmlessCases) {
  struct Case { const char* label; double result; bool error; };
  math_error = 0;
  std::vector<Case> cases;
  auto run = [&](const char* label, double (*f)()) {
    math_error = 0;
    const double r = f();
    cases.push_back({label, r, math_error == 1});
  };
  run("pow(-8, 1/3)", [] { return checked::pow(-8.0, 1.0 / 3.0); });
  run("pow(10, 400)", [] { return checked::pow(10.0, 400.0); });
  run("cos(inf)", [] { return checked::cos(INFINITY); });
  run("log(-0)", [] { return checked::log(-0.0); });
  run("log10(nan)", [] { return checked::log10(NAN); });
  run("exp(nan)", [] { return checked::exp(NAN); });
  run("pow(0, 0)", [] { return checked::pow(0.0, 0.0); });
  for (const Case& c : cases) {
    EXPECT_TRUE(c.error) << c.label;
    EXPECT_EQ(c.result, 1.0) << c.label;
  }
  math_error = 0;
  EXPECT_EQ(checked::pow(0.0, 2.0), 0.0);
  EXPECT_EQ(checked::pow(-8.0, 3.0), -512.0);
  EXPECT_EQ(checked::sqrt(0.0), 0.0);
  EXPECT_DOUBLE_EQ(checked::atan(INFINITY), std::acos(0.0));
  EXPECT_EQ(math_error, 0);
}

TEST(GraphTextEncoding, Utf8NamesBecomeOneBytePerCharacter) {
  struct Case { std::string utf8; std::string latin1; };
  const Case cases[] = {
      {"plain.dat", "plain.dat"},
      {"\xC3\xA9t\xC3\xA9.dat", "\xE9t\xE9.dat"},  // été
      {"\xE2\x82\xAC", "?"},                       // the euro sign has no Latin-1 byte
      {"\xF0\x9F\x98\x80x", "?x"},                 // outside the basic plane
      {"caf\xE9", "caf\xE9"},                      // already Latin-1: kept
      {"\xC3", "\xC3"},                            // a cut sequence: kept
      {"\xC1\x81", "\xC1\x81"},                    // an overlong form: kept
  };
  for (const auto& c : cases) EXPECT_EQ(graph_text_from_utf8(c.utf8), c.latin1) << c.utf8;
}
