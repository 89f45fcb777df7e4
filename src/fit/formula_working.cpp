// The working program of the user's model and the parameter numbering that a
// run takes from the formula.
#include "fit/formula.h"

namespace tessel {
namespace {
PreparedFormula working;
}

std::optional<Notice> take_working_formula(const std::string& formula) {
  PreparedFormula compiled;
  FormulaError error;
  if (!compile_formula(formula, compiled, error)) return formula_error_notice(error);
  fit_model.param_count = compiled.param_count;
  for (int k = 0; k < kMaxParams; ++k) {
    const bool named = k < compiled.param_count;
    fit_model.param_letters[k] = named ? compiled.param_letters[k] : '\0';
    if (named) fit_model.param_names[k] = std::string(1, compiled.param_letters[k]);
  }
  working = std::move(compiled);
  return std::nullopt;
}

const PreparedFormula& working_formula() { return working; }

double evaluate_formula(double x, const double* p) { return evaluate_formula(working, x, p); }

}  // namespace tessel
