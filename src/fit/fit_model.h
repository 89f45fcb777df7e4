#pragma once
// The model the next fit uses, with its parameters.
#include <array>
#include <string>

#include "fit/formula.h"
#include "fit/parameter_limit.h"

namespace tessel {

struct FitModel {
  int model_id = -1;  // -1 none, 0 the user's formula, 1..10 catalogue model
  std::string model_name;     // at most 29 characters
  std::string equation_text;  // at most 39 characters
  std::string formula_text;   // the model in the formula language
  int param_count = 0;
  std::array<char, kMaxParams> param_letters{};
  std::array<std::string, kMaxParams> param_names;
  std::array<double, kMaxParams> params{};
  std::array<int, kMaxParams> param_fixed{};
  int fit_exists = 0;  // a fit has been run with this model
  // Changes with every model selection (and Clear fit): a run continues the
  // last one only while the model is the one that run used.
  int selection = 0;
  // The user's formula compiled, once the model is prepared for a run.
  PreparedFormula program;
};


}  // namespace tessel
