#pragma once
// The value of a compiled program without the final rule on the formula's
// result (used for parts of a formula). divided_by_zero tells whether a
// division by exactly 0 stopped it (the value is then 0).
#include "fit/formula.h"

namespace tessel {

double evaluate_formula_raw(const PreparedFormula& f, double x, const double* p, bool& divided_by_zero);

}  // namespace tessel
