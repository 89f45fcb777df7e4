// The working program of the user's model and the parameter numbering that a
// run takes from the formula.
#include "fit/formula.h"
#include "fit/models.h"

namespace tessel {

std::optional<Notice> take_working_formula(FitModel& model, const std::string& formula) {
  PreparedFormula compiled;
  FormulaError error;
  if (!compile_formula(formula, compiled, error)) return formula_error_notice(error);
  model.param_count = compiled.param_count;
  for (int k = 0; k < kMaxParams; ++k) {
    const bool named = k < compiled.param_count;
    model.param_letters[k] = named ? compiled.param_letters[k] : '\0';
    if (named) model.param_names[k] = std::string(1, compiled.param_letters[k]);
  }
  model.program = std::move(compiled);
  return std::nullopt;
}

}  // namespace tessel
