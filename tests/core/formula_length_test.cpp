// Formulas far longer than any dialog takes (the batch companion and the bus
// pass any text): they compile without a stack as deep as the formula, give
// the values their shape says, and parentheses nested too deeply are refused
// with a notice that says where.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/math_rule.h"
#include "base/messages.h"
#include "fit/formula.h"

namespace tessel {
namespace {

std::string repeated(const std::string& piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

constexpr std::size_t kLong = 200'000;

TEST(FormulaLength, LongRunsCompileAndEvaluateAsTheyRead) {
  struct Case {
    std::string what;
    std::string formula;
    double x;
    double a;
    double value;
    double da;  // derivative by [a]
  };
  const Case cases[] = {
      {"x x x ... (implicit products)", repeated("x", kLong), 1.0, 0, 1.0, 0},
      {"an even run of minus signs", repeated("-", kLong) + "x", 3.0, 0, 3.0, 0},
      {"an odd run of minus signs", repeated("-", kLong - 1) + "x", 3.0, 0, -3.0, 0},
      {"signs mixed", repeated("-+", kLong / 2) + "x", 3.0, 0, 3.0, 0},
      {"x+x+...+x", repeated("x+", kLong / 2) + "x", 2.0, 0, 2.0 * (kLong / 2 + 1), 0},
      {"x-x-...", "x" + repeated("-x", kLong / 2), 2.0, 0, 2.0 - 2.0 * (kLong / 2), 0},
      {"[a]+[a]*x+[a]*x+...", "[a]" + repeated("+[a]*x", kLong / 6), 2.0, 0.5,
       0.5 + 0.5 * 2 * (kLong / 6), 1.0 + 2.0 * (kLong / 6)},
      {"1+1+...+x (folded)", repeated("1+", kLong / 2) + "x", 0.5, 0, kLong / 2 + 0.5, 0},
      {"[a]/x/x/...", "[a]" + repeated("/x", kLong / 2), 1.0, 4.0, 4.0, 1.0},
      {"x-x/[a]-x/[a]... (negations moved into the divisor)", "x" + repeated("+-x/[a]", kLong / 7), 1.0, 2.0,
       1.0 - 0.5 * static_cast<double>(kLong / 7), 0.25 * static_cast<double>(kLong / 7)},
      {"([a]+[a]+...)*x (a part free of x)", "(" + repeated("[a]+", kLong / 4) + "[a])*x", 3.0, 0.5,
       1.5 * static_cast<double>(kLong / 4 + 1), 3.0 * static_cast<double>(kLong / 4 + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PreparedFormula f;
    FormulaError error;
    ASSERT_TRUE(compile_formula(c.formula, f, error)) << "message " << error.message << " at " << error.position;
    const double p[1] = {c.a};
    math_error = 0;
    EXPECT_DOUBLE_EQ(evaluate_formula(f, c.x, p), c.value);
    double gradient[kMaxParams] = {};
    EXPECT_DOUBLE_EQ(evaluate_formula_gradient(f, c.x, p, gradient), c.value);
    if (f.param_count == 1) {
      EXPECT_DOUBLE_EQ(gradient[0], c.da);
    }
    const std::vector<double> xs(3, c.x);
    std::vector<double> values(3), gradients(3 * kMaxParams);
    evaluate_formula_block(f, xs.data(), xs.size(), p, values.data(), nullptr);
    for (double v : values) EXPECT_DOUBLE_EQ(v, c.value);
    evaluate_formula_gradient_block(f, xs.data(), xs.size(), p, values.data(), gradients.data(), nullptr);
    for (double v : values) EXPECT_DOUBLE_EQ(v, c.value);
    if (f.param_count == 1) {
      EXPECT_DOUBLE_EQ(gradients[2 * kMaxParams], c.da);
    }
    EXPECT_EQ(math_error, 0);
  }
}

TEST(FormulaLength, ParenthesesNestUpToAThousandLevels) {
  struct Case {
    std::string what;
    std::string formula;
    bool compiles;
    int position;  // of the parenthesis one level too deep
  };
  const Case cases[] = {
      {"1000 levels", repeated("(", 1000) + "x" + repeated(")", 1000), true, 0},
      {"1000 function arguments", repeated("sin(", 1000) + "x" + repeated(")", 1000), true, 0},
      {"1001 levels", repeated("(", 1001) + "x" + repeated(")", 1001), false, 1001},
      {"50,000 levels", repeated("(", 50'000) + "x" + repeated(")", 50'000), false, 1001},
      {"behind a sum, with blanks", "x+ " + repeated("( ", 2000) + "x" + repeated(")", 2000), false, 2 + 2 * 1000 + 2},
      {"1001 function arguments", repeated("exp(", 1001) + "x" + repeated(")", 1001), false, 4 * 1001},
      {"a power's exponent", "x^" + repeated("(", 1001) + "x" + repeated(")", 1001), false, 2 + 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PreparedFormula f;
    FormulaError error;
    EXPECT_EQ(compile_formula(c.formula, f, error), c.compiles);
    if (c.compiles) {
      math_error = 0;
      const double v = evaluate_formula(f, 0.25, nullptr);
      EXPECT_GE(v, 0.0);
      EXPECT_LE(v, 1.5);
    } else {
      EXPECT_EQ(error.message, 138);
      EXPECT_EQ(error.position, c.position);
    }
  }
}

TEST(FormulaLength, TheNoticeSaysWhereTheNestingWentTooDeep) {
  PreparedFormula f;
  FormulaError error;
  ASSERT_FALSE(compile_formula(repeated("(", 1200) + "x" + repeated(")", 1200), f, error));
  notice_log().clear();
  show_formula_error(error);
  ASSERT_EQ(notice_log().size(), 1u);
  EXPECT_EQ(notice_log()[0].text, "Formula nested too deeply (at most 1000 levels)\nat character 1001");
  notice_log().clear();
}

}  // namespace
}  // namespace tessel
