// The formula language: values of typical formulas, the math-error rule, and
// agreement of the three ways of evaluating a compiled formula.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/math_rule.h"
#include "fit/formula.h"

namespace tessel {
namespace {

struct ValueCase {
  const char* formula;
  double x;
  std::vector<double> params;
  double expected;
  bool raises_error;
};

// Evaluates one case three ways and checks they agree with the expectation.
void check_case(const ValueCase& c) {
  SCOPED_TRACE(std::string(c.formula) + " at x=" + std::to_string(c.x));
  PreparedFormula f;
  FormulaError error;
  ASSERT_TRUE(compile_formula(c.formula, f, error)) << "refused at " << error.position;
  ASSERT_EQ(f.param_count, static_cast<int>(c.params.size()));

  math_error = false;
  const double value = evaluate_formula(f, c.x, c.params.data());
  EXPECT_EQ(math_error, c.raises_error);
  if (c.expected == 0.0) EXPECT_EQ(value, 0.0);
  else EXPECT_NEAR(value, c.expected, 1e-12 * std::fabs(c.expected));

  double gradient[kMaxParams];
  math_error = false;
  EXPECT_EQ(evaluate_formula_gradient(f, c.x, c.params.data(), gradient), value);
  EXPECT_EQ(math_error, c.raises_error);

  double block_value = -12345;
  std::uint8_t flag = 7;
  math_error = false;
  evaluate_formula_block(f, &c.x, 1, c.params.data(), &block_value, &flag);
  EXPECT_EQ(block_value, value);
  EXPECT_EQ(flag, c.raises_error ? 1 : 0);
  EXPECT_EQ(math_error, c.raises_error);
}

TEST(FormulaEvaluate, TypicalFormulas) {
  const double e = std::exp(1.0);
  const ValueCase cases[] = {
      {"[a]+[b]*x", 4, {2, 3}, 14, false},
      {"[a]*exp([b]*x)", 2, {1.5, 0.5}, 1.5 * e, false},
      {"[a]*exp([b]*x)+[c]", 2, {1.5, 0.5, -1}, 1.5 * e - 1, false},
      {"[b]*x+[a]", 2, {3, 5}, 11, false},  // b is parameter 0
      {"-x^2", 3, {}, -9, false},
      {"(-x)^2", 3, {}, 9, false},
      {"-2^2", 0, {}, -4, false},
      {"2^3^2", 0, {}, 64, false},
      {"8/2/2", 0, {}, 2, false},
      {"2*-3", 0, {}, -6, false},
      {"2*-3+1", 0, {}, -5, false},
      {"2^-1", 0, {}, 0.5, false},
      {"2-3-4", 0, {}, -5, false},
      {"1+2*3^2", 0, {}, 19, false},
      {"2x", 5, {}, 10, false},
      {"2x^2", 3, {}, 18, false},
      {"[a]x", 5, {3}, 15, false},
      {"2(x+1)", 4, {}, 10, false},
      {"2sin(x)", 0.5, {}, 2 * std::sin(0.5), false},
      {"x(x+1)", 3, {}, 12, false},
      {"(x+1)(x-1)", 3, {}, 8, false},
      {"2exp(x)", 1, {}, 2 * e, false},
      {"1e-3*x", 7, {}, 0.007, false},
      {"2.5E+2+x", 1, {}, 251, false},
      {".5*x", 4, {}, 2, false},
      {"log(100)", 0, {}, 2, false},
      {"ln(1)", 0, {}, 0, false},
      {"LN(X)", e, {}, 1, false},
      {" 2 * x + 1 ", 3, {}, 7, false},
      {"sqrt(x)+abs(-x)+atan(1)", 4, {}, 2 + 4 + std::atan(1.0), false},
      {"sin(x)^2+cos(x)^2", 0.7, {}, 1, false},
      {"tan(x)", 0.3, {}, std::tan(0.3), false},
      {"[k]*x+[1]", 2, {3, 4}, 10, false},
      {"x^-2", 2, {}, 0.25, false},
      {"x^0.5", 9, {}, 3, false},
      {"x*x^-1", 1e-155, {}, 1, false},  // the slope of x^-1 overflows, no value does
      // Math errors.
      {"x/(x-1)", 1, {}, 0, true},
      {"1+1/x", 0, {}, 0, true},  // division by 0 makes the whole formula 0
      {"exp(x)", 800, {}, 1.0, true},
      {"2+ln(x)", 0, {}, 3.0, true},
      {"2+log(x)", -1, {}, 3.0, true},
      {"sqrt(x)", -4, {}, 1.0, true},
      {"x^0.5", -4, {}, 1.0, true},
      {"x^-2", 0, {}, 1.0, true},
      {"x*1e14", 10, {}, 1.0, true},  // 1e15 or more
      {"x*1e14", 9.99, {}, 9.99e14, false},
      {"-x*1e20", 1, {}, -1e20, false},  // large negative values stay
      {"(x*1e200)*(x*1e200)", 1, {}, 1.0, true},
      {"exp(x)", -800, {}, 0, false},  // underflow is no error
  };
  for (const ValueCase& c : cases) check_case(c);
}

TEST(FormulaEvaluate, ParametersByOrderOfFirstAppearance) {
  struct Case {
    const char* formula;
    const char* letters;
  } cases[] = {
      {"[a]+[b]*x", "ab"},
      {"[b]*x+[a]", "ba"},
      {"[a]+[b]+[a]*[b]+[c]", "abc"},
      {"[z]*exp(-[y]*x)", "zy"},
      {"[1]+[K]+[k]", "1Kk"},
      {"2*x", ""},
  };
  for (const auto& c : cases) {
    PreparedFormula f;
    FormulaError error;
    ASSERT_TRUE(compile_formula(c.formula, f, error)) << c.formula;
    EXPECT_EQ(std::string(f.param_letters.data(), f.param_count), c.letters) << c.formula;
  }
}

TEST(FormulaEvaluate, TenParametersAreTheLimit) {
  PreparedFormula f;
  FormulaError error;
  EXPECT_TRUE(compile_formula("[a]+[b]+[c]+[d]+[e]+[f]+[g]+[h]+[i]+[j]+[a]", f, error));
  EXPECT_EQ(f.param_count, 10);
  EXPECT_FALSE(compile_formula("[a]+[b]+[c]+[d]+[e]+[f]+[g]+[h]+[i]+[j]+[k]", f, error));
  EXPECT_EQ(error.message, 126);
  EXPECT_EQ(error.position, 42);  // the k
}

TEST(FormulaEvaluate, SyntaxErrorsGiveThePosition) {
  struct Case {
    const char* formula;
    int position;
  } cases[] = {
      {"", 1},      {"2+", 3},       {"sinx", 4},   {"sin 2", 5},  {"x 2", 3},
      {"(x))", 4},  {")x(", 1},      {"[ab]*x", 1}, {"[a*x", 1},   {"x,2", 2},
      {"2..3", 3},  {"*x", 1},       {"x^", 3},     {"e", 1},      {"q(x)", 1},
      {"x(", 3},    {"2x3", 3},      {"[]]", 1},    {"x:2", 2},    {"exp()", 5},
  };
  for (const auto& c : cases) {
    PreparedFormula f;
    FormulaError error;
    EXPECT_FALSE(compile_formula(c.formula, f, error)) << c.formula;
    EXPECT_EQ(error.message, 125) << c.formula;
    EXPECT_EQ(error.position, c.position) << c.formula;
  }
}

// The derivative of every parameter against a central difference.
TEST(FormulaEvaluate, DerivativesMatchDifferences) {
  struct Case {
    const char* formula;
    double x;
    std::vector<double> params;
  } cases[] = {
      {"[a]*exp(-[b]*x)+[c]*exp(-(x-[d])^2/[e]^2)", 3.0, {2, 0.3, 1.5, 2.5, 0.8}},
      {"([a]+[b]*x+[c]*x^2)/(1+[d]*x+[e]*x^3)", 1.3, {1, 2, 3, 0.4, 0.05}},
      {"[a]*([b]+x)^(-1/[c])", 2.0, {-2000, 50, 0.8}},
      {"[a]-[b]*x-atan([c]/(x-[d]))/3.141592653589793", 10, {0.2, -6e-6, 1200, -180}},
      {"[a]*sin([b]*x)+[c]*cos(x/[d])+tan([e]*x)", 0.4, {1.2, 0.7, 2, 3, 0.5}},
      {"sqrt([a]*x)+abs([b]-x)+ln([c]*x)+log([d]+x)", 2, {3, 5, 0.5, 1}},
      {"[a]^[b]+x^[b]+[a]^2*[b]^-3", 1.7, {1.3, 2.2}},
      {"2[a]x(x+[b])", 1.5, {0.7, 0.3}},
      {"-[a]^2/[b]", 1, {3, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    PreparedFormula f;
    FormulaError error;
    ASSERT_TRUE(compile_formula(c.formula, f, error));
    double gradient[kMaxParams];
    math_error = false;
    evaluate_formula_gradient(f, c.x, c.params.data(), gradient);
    ASSERT_FALSE(math_error);
    for (int k = 0; k < f.param_count; ++k) {
      std::vector<double> up = c.params, down = c.params;
      const double h = 1e-6 * std::max(1.0, std::fabs(c.params[k]));
      up[k] += h;
      down[k] -= h;
      const double difference = (evaluate_formula(f, c.x, up.data()) - evaluate_formula(f, c.x, down.data())) / (2 * h);
      EXPECT_NEAR(gradient[k], difference, 1e-6 * std::max(1.0, std::fabs(difference))) << "parameter " << k;
    }
  }
}

TEST(FormulaEvaluate, DerivativesVanishWhereTheValueIsReplaced) {
  PreparedFormula f;
  FormulaError error;
  ASSERT_TRUE(compile_formula("[a]*x/(x-1)+[b]", f, error));
  const double p[2] = {2, 3};
  double gradient[kMaxParams] = {9, 9};
  math_error = false;
  EXPECT_EQ(evaluate_formula_gradient(f, 1.0, p, gradient), 0.0);
  EXPECT_TRUE(math_error);
  EXPECT_EQ(gradient[0], 0.0);
  EXPECT_EQ(gradient[1], 0.0);
}

// The block evaluation must give exactly the values and error marks of the
// point-by-point one, also where some points of a block fail.
TEST(FormulaEvaluate, BlockAgreesWithPointByPoint) {
  const char* formulas[] = {
      "[a]*exp(-[b]*x)+[c]*exp(-(x-[d])^2/[e]^2)",
      "[a]/(x-[b])+ln(x)",
      "sqrt(x-[a])*[b]^2/[c]",
      "x^[a]+x^-3+(x-1)^2",
      "1/([a]-[a])+x",  // a divisor free of x that is 0 everywhere
      "exp([a]*1000)+x",  // a part free of x that overflows
      "[a]*x^3-x*1e13",
      "-(x-[b])^2/[c]+-(x)/2+tan(x)*atan(x)-log(abs(x))",
      "[a]",
      "exp(-x^-2)",  // x^-2 overflows at tiny x and underflows at huge x
      "x^-2*[a]+x^3",
  };
  const double p[5] = {0.5, 2.0, 3.0, 1.0, 0.7};
  std::vector<double> x;
  for (int i = -700; i < 700; ++i) x.push_back(i * 0.01);
  x.push_back(2.0);  // exactly at the pole of the second formula
  for (double extreme : {1e-155, -1e-155, 1e-310, 1e200, -1e200}) x.push_back(extreme);
  for (const char* text : formulas) {
    SCOPED_TRACE(text);
    PreparedFormula f;
    FormulaError error;
    ASSERT_TRUE(compile_formula(text, f, error));
    std::vector<double> out(x.size());
    std::vector<std::uint8_t> flags(x.size());
    math_error = false;
    evaluate_formula_block(f, x.data(), x.size(), p, out.data(), flags.data());
    const bool block_flag = math_error;
    bool any = false;
    for (std::size_t i = 0; i < x.size(); ++i) {
      math_error = false;
      const double v = evaluate_formula(f, x[i], p);
      ASSERT_EQ(out[i], v) << "x=" << x[i];
      ASSERT_EQ(flags[i], math_error) << "x=" << x[i];
      any = any || math_error;
    }
    EXPECT_EQ(block_flag, any);
  }
}

// The same for values with derivatives.
TEST(FormulaEvaluate, GradientBlockAgreesWithPointByPoint) {
  const char* formulas[] = {
      "[a]*exp(-[b]*x)+[c]*exp(-(x-[d])^2/[e]^2)",
      "([a]+[b]*x+[c]*x^2)/(1+[d]*x+[e]*x^3)",
      "[a]*([b]+x)^(-1/[c])",
      "[a]-[b]*x-atan([c]/(x-[d]))/3.141592653589793",
      "sqrt(x-[a])*[b]^2/[c]+ln(x)*[d]",
      "[a]^[b]+x^[b]+[a]^2*[b]^-3-[c]/[a]",
      "2[a]x(x+[b])-[c]-(x-[d])",
      "1/([a]-[a])+x",
      "x*1e14*[a]",
      "[e]",
      "x",
      "(x/[a])^[b]+[c]",  // a power that fails after a slope that overflowed
      "exp(-x^-2)*[a]",
  };
  const double p[5] = {0.5, 2.0, 3.0, 1.0, 0.7};
  std::vector<double> x;
  for (int i = -300; i < 300; ++i) x.push_back(i * 0.037);
  x.push_back(1.0);
  // Subnormal and huge x: slopes such as 1/x of ln(x) overflow.
  for (double extreme : {1e-155, 1e-310, 1e200, 1e308}) x.push_back(extreme);
  for (const char* text : formulas) {
    SCOPED_TRACE(text);
    PreparedFormula f;
    FormulaError error;
    ASSERT_TRUE(compile_formula(text, f, error));
    std::vector<double> values(x.size()), gradients(x.size() * kMaxParams);
    std::vector<std::uint8_t> flags(x.size());
    math_error = false;
    evaluate_formula_gradient_block(f, x.data(), x.size(), p, values.data(), gradients.data(), flags.data());
    for (std::size_t i = 0; i < x.size(); ++i) {
      double g[kMaxParams];
      math_error = false;
      const double v = evaluate_formula_gradient(f, x[i], p, g);
      ASSERT_EQ(values[i], v) << "x=" << x[i];
      ASSERT_EQ(flags[i], math_error) << "x=" << x[i];
      for (int k = 0; k < f.param_count; ++k) ASSERT_EQ(gradients[i * kMaxParams + k], g[k]) << "x=" << x[i] << " k=" << k;
    }
  }
  math_error = false;
}

TEST(FormulaEvaluate, BlockLeavesARaisedFlagRaised) {
  PreparedFormula f;
  FormulaError error;
  ASSERT_TRUE(compile_formula("x+1", f, error));
  const double x[3] = {1, 2, 3};
  double out[3];
  math_error = true;
  evaluate_formula_block(f, x, 3, nullptr, out, nullptr);
  EXPECT_TRUE(math_error);
  EXPECT_EQ(out[2], 4);
  math_error = false;
}

TEST(FormulaEvaluate, DeepNestingCompiles) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "(1+";
  text += "x";
  for (int i = 0; i < 200; ++i) text += ")";
  // and a stack of 24 pending sums: x+(x+(x+ ... (x)))
  for (int i = 0; i < 23; ++i) text += "+(x";
  text += "+(x";
  for (int i = 0; i < 24; ++i) text += ")";
  PreparedFormula f;
  FormulaError error;
  ASSERT_TRUE(compile_formula(text, f, error));
  math_error = false;
  EXPECT_DOUBLE_EQ(evaluate_formula(f, 1.0, nullptr), 201.0 + 24.0);
  double out = 0;
  const double x = 1.0;
  evaluate_formula_block(f, &x, 1, nullptr, &out, nullptr);
  EXPECT_DOUBLE_EQ(out, 225.0);
}

}  // namespace
}  // namespace tessel
