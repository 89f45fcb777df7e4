// The character check of typed formulas.
#include <gtest/gtest.h>

#include <string>

#include "base/messages.h"
#include "fit/formula.h"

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

TEST(FormulaCharacters, CompileErrorsAreShownWithTheirPosition) {
  notice_log().clear();
  EXPECT_FALSE(prepare_formula("2*(x+"));
  ASSERT_EQ(notice_log().size(), 1u);
  EXPECT_EQ(notice_log()[0].text, "Syntax error detected\nat character 6");
  notice_log().clear();
  EXPECT_FALSE(scan_formula_parameters("[a]+[b]+[c]+[d]+[e]+[f]+[g]+[h]+[i]+[j]+[k]"));
  ASSERT_EQ(notice_log().size(), 1u);
  EXPECT_EQ(notice_log()[0].number, 126);
  EXPECT_EQ(notice_log()[0].text, "Too many fitting parameters (at most 10)");
  notice_log().clear();
}

}  // namespace
}  // namespace tessel
