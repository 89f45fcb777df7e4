#pragma once
// Fit reports: the printed report ("FIT DATA") and the block appended to the
// results file "default.fpf". Both list the model, its equation and each
// parameter with its standard deviation, from the values the results dialog
// stored when it opened.
#include <string>
#include <vector>

namespace tessel {

struct CurveStore;

struct FitReportValues {
  std::string curve_name;  // the set the fit ran on, as named when it was chosen
  std::string model_name;
  std::string equation_text;
  std::vector<double> values;
  std::vector<double> deviations;
};

std::string format_printed_fit_report(const FitReportValues& report);
std::string format_results_file_block(const std::string& curve_name, const FitReportValues& report);

// Appends the block to `path`; false when the file cannot be opened or written.
bool append_results_block(const std::string& path, const std::string& curve_name, const FitReportValues& report);

// Command 212: appends the last fit's report to "default.fpf" in the current
// directory, headed by the fitted curve's name, then confirms (nothing is
// shown when the file cannot be opened).
void append_fit_report(const FitReportValues& report, const CurveStore& store);

}  // namespace tessel
