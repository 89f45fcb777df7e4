#pragma once
// A fit's statistics as the text the Fit statistics window shows, copies and
// prints: one value a line, then a table of the parameters and the
// correlation matrix, in columns for a fixed-width font.
#include <string>

#include "fit/fit_statistics.h"

namespace tessel {

std::string format_fit_statistics_text(const FitStatistics& st, const std::string& model_name,
                                       const std::string& equation);

}  // namespace tessel
