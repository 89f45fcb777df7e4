#include "fit/model_function.h"

#include <algorithm>

#include "fit/models.h"

namespace tessel {

void ModelFunction::evaluate(const double* x, std::size_t n, const double* p, double* values, double* gradients,
                             std::uint8_t* error_flags) const {
  if (model_id == 0)
    evaluate_formula_gradient_block(*formula, x, n, p, values, gradients, error_flags);
  else
    catalogue_values_gradient(model_id, param_count, x, n, p, values, gradients, error_flags);
}

void ModelFunction::evaluate(const double* x, std::size_t n, const double* p, double* values,
                             std::uint8_t* error_flags) const {
  if (model_id == 0) {
    evaluate_formula_block(*formula, x, n, p, values, error_flags);
    return;
  }
  constexpr std::size_t kBatch = 64;
  double gradients[kBatch * kMaxParams];
  for (std::size_t start = 0; start < n; start += kBatch) {
    const std::size_t m = std::min(kBatch, n - start);
    evaluate(x + start, m, p, values + start, gradients, error_flags ? error_flags + start : nullptr);
  }
}

void ModelFunction::evaluate_columns(const double* x, std::size_t n, const double* p, double* values,
                                     double* columns, std::size_t column_stride, std::uint8_t* error_flags) const {
  if (model_id == 0)
    evaluate_formula_gradient_columns(*formula, x, n, p, values, columns, column_stride, error_flags);
  else
    catalogue_values_gradient_columns(model_id, param_count, x, n, p, values, columns, column_stride, error_flags);
}

ModelFunction model_function(const FitModel& model) {
  ModelFunction m;
  m.model_id = model.model_id;
  m.param_count = model.param_count;
  if (m.model_id == 0) m.formula = &model.program;
  return m;
}

}  // namespace tessel
