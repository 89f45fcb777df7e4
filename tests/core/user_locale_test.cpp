// With TESSEL_TEST_USER_LOCALE=1 the whole test program runs under the locale
// of its environment (LC_ALL, LANG, ...), as a program that calls
// setlocale(LC_ALL, "") does; the build runs it so under a comma-decimal
// locale. Without it the tests run under "C".
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/math_rule.h"
#include "base/numbers.h"
#include "c_locale_reference.h"
#include "data/data_line.h"
#include "fit/formula.h"

namespace {

bool user_locale_wanted() {
  const char* wanted = std::getenv("TESSEL_TEST_USER_LOCALE");
  return wanted != nullptr && std::string(wanted) == "1";
}

class UserLocale : public ::testing::Environment {
 public:
  void SetUp() override {
    if (user_locale_wanted()) std::setlocale(LC_ALL, "");
  }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new UserLocale);

// Proves that the run really is under a comma-decimal locale: the C library's
// own formatting and reading follow it.
TEST(UserLocale, CommaDecimalIsInEffect) {
  if (!user_locale_wanted()) GTEST_SKIP() << "runs under the C locale";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", 2.5);
  EXPECT_STREQ(text, "2,5");
  EXPECT_EQ(std::strtod("2.5", nullptr), 2.0);
  EXPECT_EQ(tessel::testing::c_printf("%.1f", 2.5), "2.5");
}

// The places where a locale-following reader or writer once slipped in.
TEST(UserLocale, NumbersFollowTheCRulesWhateverTheLocale) {
  using namespace tessel;
  EXPECT_EQ(read_number("0.5"), 0.5);
  EXPECT_EQ(read_number("7.5e-400"), 0.0);
  EXPECT_EQ(read_number("1e999"), HUGE_VAL);
  EXPECT_EQ(read_number("-2.5e-3x"), -0.0025);
  EXPECT_EQ(strtod_c("1,5", nullptr), 1.0);
  EXPECT_EQ(format_number(0.5, 7), "0.5");
  EXPECT_EQ(format_number(-1.25e-7, 7), "-1.25e-07");

  struct Field { const char* text; bool ok; double value; };
  const Field fields[] = {{"7.5e-400", true, 0.0}, {"-2.5", true, -2.5},
                          {"1.2345678901234567", true, 1.2345678901234567}, {"1e999", false, 0}};
  for (const Field& f : fields) {
    double value = -99;
    EXPECT_EQ(parse_data_field(f.text, value), f.ok) << f.text;
    if (f.ok) {
      EXPECT_EQ(value, f.value) << f.text;
    }
  }

  struct Formula { const char* text; double x; double a; double value; };
  const Formula formulas[] = {{"[a]*x+0.5", 2, 3, 6.5}, {"2.5*x", 2, 0, 5}, {"1.5e1+x", 1, 0, 16},
                              {"7.5e-400+x", 1, 0, 1}};
  for (const Formula& f : formulas) {
    PreparedFormula prepared;
    FormulaError error;
    ASSERT_TRUE(compile_formula(f.text, prepared, error)) << f.text;
    const double params[1] = {f.a};
    math_error = 0;
    EXPECT_EQ(evaluate_formula(prepared, f.x, params), f.value) << f.text;
  }
}

}  // namespace
