// The character check of typed formulas.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/messages.h"
#include "fit/formula.h"
#include "fit/models.h"

namespace tessel {
namespace {

TEST(FormulaCharacters, AcceptedFormulas) {
  const char* accepted[] = {
      "[a]+[b]*x", "[A]*EXP([B]*X)", "(x-1)/(x+1)", "2.5e-3*x^2", " x ", "[1]*x,", "x:", "[k]", "",
  };
  for (const char* f : accepted) EXPECT_TRUE(formula_characters_accepted(f)) << f;
}

TEST(FormulaCharacters, RefusedCharacters) {
  const std::string refused[] = {
      "y", "Y", "x;", "x=1", "x<1", "x>1", "x?", "@", "x%2", "\"x\"", "'x'", "x\\2", "x_1", "`x", "{x}",
      "x|1", "~x", "x!", "#x", "$x", "&x", "\tx", std::string("x\xe9"),
  };
  for (const std::string& f : refused) EXPECT_FALSE(formula_characters_accepted(f)) << f;
  // Unbalanced brackets are characters of the language; the compiler refuses them.
  for (const char* f : {"([a]+x", "[a]+x)", "[a+x", "a]+x"}) EXPECT_TRUE(formula_characters_accepted(f)) << f;
}

TEST(FormulaCharacters, RefusalShowsTheNotice) {
  notice_log().clear();
  EXPECT_FALSE(check_formula_characters("y=[a]*x"));
  ASSERT_EQ(notice_log().size(), 1u);
  EXPECT_EQ(notice_log()[0].number, 110);
  EXPECT_EQ(notice_log()[0].text, "Equation contains illegal characters");
  notice_log().clear();
  EXPECT_TRUE(check_formula_characters("[a]*x"));
  EXPECT_TRUE(notice_log().empty());
}

// The working formula's refusals are given to the caller, not shown.
TEST(FormulaCharacters, CompileErrorsGiveTheirNoticeWithThePosition) {
  struct Case {
    const char* formula;
    int number;
    const char* text;
  } cases[] = {
      {"2*(x+", 125, "Syntax error detected\nat character 6"},
      {"[a]+[b]+[c]+[d]+[e]+[f]+[g]+[h]+[i]+[j]+[k]", 126, "Too many fitting parameters (at most 10)"},
  };
  for (const Case& c : cases) {
    notice_log().clear();
    FitModel fit_model;
    const std::optional<Notice> refusal = take_working_formula(fit_model, c.formula);
    ASSERT_TRUE(refusal.has_value()) << c.formula;
    EXPECT_EQ(refusal->number, c.number) << c.formula;
    EXPECT_EQ(refusal->text, c.text) << c.formula;
    EXPECT_TRUE(notice_log().empty()) << c.formula;
  }
}

TEST(FormulaCharacters, RefusedFormulaLeavesTheWorkingOneAsItWas) {
  FitModel fit_model;
  ASSERT_EQ(take_working_formula(fit_model, "[p]*x+[q]"), std::nullopt);
  EXPECT_EQ(fit_model.param_count, 2);
  EXPECT_EQ(fit_model.param_names[1], "q");
  ASSERT_TRUE(take_working_formula(fit_model, "[a]*(x+").has_value());
  EXPECT_EQ(fit_model.param_count, 2);
  EXPECT_EQ(fit_model.param_names[0], "p");
  const double p[] = {3, 1};
  EXPECT_EQ(evaluate_formula(fit_model.program, 2, p), 7.0);
}

}  // namespace
}  // namespace tessel
