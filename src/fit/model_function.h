#pragma once
// A model as a value: a catalogue model or a compiled formula, evaluated with
// its exact derivatives on any thread. Fits and starting-value estimates take
// one instead of reading the model the program has selected.
#include <cstddef>
#include <cstdint>

#include "fit/fit_model.h"
#include "fit/formula.h"

namespace tessel {

struct ModelFunction {
  int model_id = 0;                          // 0: the formula below, 1..10: catalogue model
  int param_count = 0;
  const PreparedFormula* formula = nullptr;  // model 0 only; must outlive the model
  // Values and derivatives at n points (gradients[i * kMaxParams + k]);
  // error_flags (may be null) marks the points that raised a math error.
  void evaluate(const double* x, std::size_t n, const double* p, double* values, double* gradients,
                std::uint8_t* error_flags) const;
  // Values only.
  void evaluate(const double* x, std::size_t n, const double* p, double* values, std::uint8_t* error_flags) const;
  // Values and the derivatives by parameter: columns[k * column_stride + i].
  void evaluate_columns(const double* x, std::size_t n, const double* p, double* values, double* columns,
                        std::size_t column_stride, std::uint8_t* error_flags) const;
};

// The model, once prepared for a run (the user's formula through its working
// program, which must outlive the value).
ModelFunction model_function(const FitModel& model);

}  // namespace tessel
