// The model catalogue and model selection without windows.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/math_rule.h"
#include "base/messages.h"
#include "fit/formula.h"
#include "fit/fit_run.h"
#include "fit/models.h"

namespace tessel {
namespace {

class ModelsCatalogue : public ::testing::Test {
 protected:
  FitModel fit_model;
  void SetUp() override {
    notice_log().clear();
    math_error = 0;
  }
  void TearDown() override {
    math_error = 0;
  }
};

TEST_F(ModelsCatalogue, NamesEquationsAndParameterCounts) {
  struct Case {
    int position;
    const char* name;
    const char* equation;
    int params;
  } cases[] = {
      {0, "Arrhenius", "y=Aexp(B/x)", 2},
      {1, "Exponential(2 param.)", "y=Aexp(Bx)", 2},
      {2, "Exponential(3 param.)", "y=A+Bexp(Cx)", 3},
      {3, "Inverse linear", "y=1/(A+Bx)", 2},
      {4, "Logarithmic", "y=A+Bln(x)", 2},
      {6, "Hyperbolic", "y=A+B/x", 2},
      {7, "Linear", "y=A+Bx", 2},
      {8, "Power law", "y=A+Bx^C", 3},
  };
  for (const auto& c : cases) {
    FitRun run;
    run.run_selection = fit_model.selection;  // as after a run
    ASSERT_TRUE(select_catalogue_model(fit_model, c.position, "")) << c.name;
    EXPECT_EQ(fit_model.model_id, c.position + 1);
    EXPECT_EQ(fit_model.model_name, c.name);
    EXPECT_EQ(fit_model.equation_text, c.equation);
    EXPECT_FALSE(continues_last_run(run, fit_model));
    ASSERT_TRUE(prepare_model_for_run(fit_model, true));
    EXPECT_EQ(fit_model.param_count, c.params) << c.name;
    for (int k = 0; k < c.params; ++k) EXPECT_EQ(fit_model.param_names[k], std::string(1, 'a' + k));
  }
}

// The catalogue functions against direct formulas, and their derivatives
// against central differences.
TEST_F(ModelsCatalogue, ValuesAndDerivatives) {
  struct Case {
    int position;
    const char* answer;
    double x;
    std::vector<double> p;
    double expected;
  } cases[] = {
      {0, "", 2, {3, 4}, 3 * std::exp(2.0)},
      {1, "", 2, {3, 0.5}, 3 * std::exp(1.0)},
      {2, "", 2, {1, 3, 0.5}, 1 + 3 * std::exp(1.0)},
      {3, "", 2, {1, 3}, 1.0 / 7},
      {4, "", 100, {1, 2}, 1 + 2 * std::log(100.0)},  // natural logarithm
      {5, "3", 2, {1, 2, 3, 4}, 1 + 4 + 12 + 32},
      {6, "", 4, {1, 2}, 1.5},
      {7, "", 4, {1, 2}, 9},
      {8, "", 4, {1, 2, 0.5}, 5},
      {9, "3", 0.5, {1, 2, 3, -4, 5, 0.2}, std::exp(1.0) + 3 * std::exp(-2.0) + 5 * std::exp(0.1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    ASSERT_TRUE(select_catalogue_model(fit_model, c.position, c.answer));
    ASSERT_TRUE(prepare_model_for_run(fit_model, true));
    ASSERT_EQ(fit_model.param_count, static_cast<int>(c.p.size()));
    math_error = 0;
    EXPECT_NEAR(model_value(fit_model, c.x, c.p.data()), c.expected, 1e-12 * std::fabs(c.expected));
    double gradient[kMaxParams];
    EXPECT_EQ(model_value_gradient(fit_model, c.x, c.p.data(), gradient), model_value(fit_model, c.x, c.p.data()));
    EXPECT_EQ(math_error, 0);
    for (int k = 0; k < fit_model.param_count; ++k) {
      std::vector<double> up = c.p, down = c.p;
      const double h = 1e-6 * std::max(1.0, std::fabs(c.p[k]));
      up[k] += h;
      down[k] -= h;
      const double difference = (model_value(fit_model, c.x, up.data()) - model_value(fit_model, c.x, down.data())) / (2 * h);
      EXPECT_NEAR(gradient[k], difference, 1e-6 * std::max(1.0, std::fabs(difference))) << "parameter " << k;
    }
    double block = 0;
    model_values(fit_model, &c.x, 1, c.p.data(), &block);
    EXPECT_EQ(block, model_value(fit_model, c.x, c.p.data()));
  }
}

// The formula each catalogue model carries names its parameters; where it
// also describes the value (all but Logarithmic) the two must agree.
TEST_F(ModelsCatalogue, FormulaTextsDescribeTheModels) {
  const int positions[] = {0, 1, 2, 3, 6, 7, 8};
  const double p[3] = {1.5, 0.4, 0.7};
  for (int position : positions) {
    ASSERT_TRUE(select_catalogue_model(fit_model, position, ""));
    PreparedFormula f;
    FormulaError error;
    ASSERT_TRUE(compile_formula(fit_model.formula_text, f, error)) << fit_model.formula_text;
    for (double x : {0.5, 1.0, 3.0}) EXPECT_NEAR(evaluate_formula(f, x, p), model_value(fit_model, x, p), 1e-12) << position;
  }
  ASSERT_TRUE(select_catalogue_model(fit_model, 4, ""));
  EXPECT_EQ(fit_model.formula_text, "[a]+[b]*log(x)");
  EXPECT_NEAR(model_value(fit_model, 100.0, p), 1.5 + 0.4 * std::log(100.0), 1e-12);
}

TEST_F(ModelsCatalogue, PolynomialDegreeAndExponentialCount) {
  struct Case {
    int position;
    const char* answer;
    bool accepted;
    int params;
  } cases[] = {
      {5, "1", true, 2},  {5, "9", true, 10}, {5, "10", false, 0}, {5, "0", false, 0},
      {5, "", false, 0},  {5, "x", false, 0}, {5, "-2", false, 0}, {9, "2", true, 4},
      {9, "5", true, 10}, {9, "1", false, 0}, {9, "6", false, 0},  {9, "", false, 0},
      {0, "x", true, 2},  // Arrhenius asks nothing: any answer is taken
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("answer ") + c.answer);
    notice_log().clear();
    // The check alone gives the refusal and shows nothing.
    const std::optional<Notice> refusal = catalogue_answer_refusal(c.position, c.answer);
    EXPECT_EQ(refusal.has_value(), !c.accepted);
    if (refusal) {
      EXPECT_EQ(refusal->text, "Non valid parameter");
    }
    EXPECT_TRUE(notice_log().empty());
    EXPECT_EQ(select_catalogue_model(fit_model, c.position, c.answer), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(fit_model.model_id, c.position + 1);
      EXPECT_EQ(fit_model.param_count, c.params);
      EXPECT_EQ(fit_model.param_names[c.params - 1], std::string(1, 'a' + c.params - 1));
      EXPECT_TRUE(prepare_model_for_run(fit_model, true));
      EXPECT_EQ(fit_model.param_count, c.params);
      EXPECT_TRUE(notice_log().empty());
    } else {
      EXPECT_EQ(fit_model.model_id, -1);
      ASSERT_EQ(notice_log().size(), 1u);
      EXPECT_EQ(notice_log()[0].text, "Non valid parameter");
    }
  }
}

TEST_F(ModelsCatalogue, DivisionByZeroMarksTheValue) {
  struct Case {
    int position;
    double x;
    std::vector<double> p;
  } cases[] = {
      {0, 0, {1, 1}},   // Arrhenius at x = 0
      {3, 2, {-2, 1}},  // Inverse linear where a + b x = 0
      {6, 0, {1, 1}},   // Hyperbolic at x = 0
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(select_catalogue_model(fit_model, c.position, ""));
    math_error = 0;
    model_value(fit_model, c.x, c.p.data());
    EXPECT_EQ(math_error, 1) << c.position;
  }
  // A library failure follows the rule: the logarithm of 0 gives 1.0.
  ASSERT_TRUE(select_catalogue_model(fit_model, 4, ""));
  const double p[2] = {2, 3};
  math_error = 0;
  EXPECT_EQ(model_value(fit_model, 0.0, p), 5.0);
  EXPECT_EQ(math_error, 1);
}

TEST_F(ModelsCatalogue, UserModelIsLowerCased) {
  FitRun run;
  run.run_selection = fit_model.selection;
  EXPECT_TRUE(select_user_model(fit_model, "[A]*EXP(-[B]*X)"));
  EXPECT_EQ(fit_model.model_id, 0);
  EXPECT_EQ(fit_model.model_name, "User");
  EXPECT_EQ(fit_model.formula_text, "[a]*exp(-[b]*x)");
  EXPECT_EQ(fit_model.equation_text, "[a]*exp(-[b]*x)");
  EXPECT_FALSE(continues_last_run(run, fit_model));
  ASSERT_TRUE(prepare_model_for_run(fit_model, true));
  EXPECT_EQ(fit_model.param_count, 2);
  const double p[2] = {2, 0.5};
  EXPECT_DOUBLE_EQ(model_value(fit_model, 2.0, p), 2 * std::exp(-1.0));

  // An empty answer changes nothing.
  run.run_selection = fit_model.selection;
  EXPECT_FALSE(select_user_model(fit_model, ""));
  EXPECT_EQ(fit_model.formula_text, "[a]*exp(-[b]*x)");
  EXPECT_TRUE(continues_last_run(run, fit_model));
}

TEST_F(ModelsCatalogue, RefusedUserFormulas) {
  struct Case {
    const char* formula;
    bool new_fit;
    const char* notice;
  } cases[] = {
      {"y=[a]*x", true, "Equation contains illegal characters"},
      {"[a]*x+", true, "Syntax error detected\nat character 7"},
      {"[a][b][c][d][e][f][g][h][i][j][k]", true, "Too many fitting parameters (at most 10)"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(select_user_model(fit_model, c.formula));
    notice_log().clear();
    EXPECT_FALSE(prepare_model_for_run(fit_model, c.new_fit)) << c.formula;
    ASSERT_FALSE(notice_log().empty()) << c.formula;
    EXPECT_EQ(notice_log()[0].text, c.notice);
  }
}

TEST_F(ModelsCatalogue, UserAnswerIsCutAt39Characters) {
  ASSERT_TRUE(select_user_model(fit_model, "[a]+[b]+[c]+[d]+[e]+[f]+[g]+[h]+[i]+[j]+[k]"));
  EXPECT_EQ(fit_model.formula_text, "[a]+[b]+[c]+[d]+[e]+[f]+[g]+[h]+[i]+[j]");
  ASSERT_TRUE(prepare_model_for_run(fit_model, true));
  EXPECT_EQ(fit_model.param_count, 10);
}

TEST_F(ModelsCatalogue, ClearFitKeepsTheRest) {
  ASSERT_TRUE(select_catalogue_model(fit_model, 7, ""));
  fit_model.params[0] = 4;
  FitRun run;
  run.run_selection = fit_model.selection;
  clear_fit(fit_model);
  EXPECT_EQ(fit_model.model_id, -1);
  EXPECT_FALSE(continues_last_run(run, fit_model));
  EXPECT_EQ(fit_model.model_name, "Linear");
  EXPECT_EQ(fit_model.params[0], 4);
}

}  // namespace
}  // namespace tessel
