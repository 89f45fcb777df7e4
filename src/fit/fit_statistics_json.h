#pragma once
// A fit's statistics as one JSON object: numbers written with 17 significant
// digits by the C rules (so they read back to the same doubles), null for a
// number that is not finite (an undetermined standard deviation, R^2 of
// constant data).
#include <string>

#include "fit/fit_statistics.h"

namespace tessel {

struct FitRunFacts {
  std::string model;    // the model's name ("User" for a formula)
  std::string formula;  // the model in the formula language
  int iterations = 0;
  std::string ended;    // how the run ended
};

std::string fit_statistics_json(const FitStatistics& st, const FitRunFacts& run);

// A JSON string literal for UTF-8 text: quotes, backslashes and control
// characters escaped.
std::string json_string(const std::string& text);

}  // namespace tessel
