// tessel-batch eval FORMULA [x=V] [a=V ...]: the value of a formula at x
// (0 unless given) with the given parameter values (0 unless given), printed
// with %.17g, then "math_error 0|1". A refused formula prints its notice on
// standard error, status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "base/math_rule.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "batch/batch_command.h"
#include "batch/batch_notices.h"
#include "fit/formula.h"

namespace tessel {
namespace {

int eval_command(const BatchArgs& batch_args) {
  const std::vector<std::string>& args = batch_args.operands;
  if (args.empty()) return batch_usage_error("eval", "no formula given");
  notice_log().clear();
  const std::string& text = args[0];
  if (!check_formula_characters(text)) {
    print_notices();
    return 1;
  }
  PreparedFormula f;
  FormulaError error;
  if (!compile_formula(text, f, error)) {
    show_formula_error(error);
    print_notices();
    return 1;
  }
  double x = 0.0;
  double params[kMaxParams] = {};
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::size_t eq = a.find('=');
    if (eq == std::string::npos || eq == 0) return batch_usage_error("eval", "\"" + a + "\" is not NAME=VALUE");
    const std::string name = a.substr(0, eq);
    const double value = read_number(a.substr(eq + 1));
    if (name == "x" || name == "X") {
      x = value;
      continue;
    }
    int k = 0;
    while (k < f.param_count && !(name.size() == 1 && f.param_letters[k] == name[0])) ++k;
    if (k == f.param_count) {
      std::fprintf(stderr, "the formula has no parameter %s\n", name.c_str());
      return 1;
    }
    params[k] = value;
  }
  math_error = 0;
  const double value = evaluate_formula(f, x, params);
  std::printf("%s\nmath_error %d\n", format_number(value, 17).c_str(), math_error ? 1 : 0);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
}  // namespace

BatchCommand eval_batch_command() {
  return {"eval", "FORMULA [x=V] [NAME=V...]",
          "Prints the value of a formula of the User's model language at x with the given parameter "
          "values (0 where none is given), then \"math_error 0\" or \"math_error 1\".",
          {},
          "Parameters are named by their letter without brackets: tessel-batch eval '[a]*exp([b]*x)' "
          "x=2 a=3 b=-0.5. A formula the grammar cannot read prints \"Syntax error detected\" and the "
          "character where reading stopped on standard error, status 1.",
          &eval_command};
}

}  // namespace tessel
