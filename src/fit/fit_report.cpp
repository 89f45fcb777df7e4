#include "fit/fit_report.h"

#include <cstdio>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "fit/standard_deviation.h"

namespace tessel {

namespace {
// Parameters are labelled A, B, C, ... by position; numbers with 6 significant digits.
std::string parameter_lines(const FitReportValues& report, const char* gap) {
  std::string text;
  for (std::size_t k = 0; k < report.values.size(); ++k) {
    text += static_cast<char>('A' + k);
    text += "=     ";
    text += format_number(report.values[k], 6);
    text += gap;
    text += "StdDev= ";
    text += deviation_text(k < report.deviations.size() ? report.deviations[k] : 0.0, 6);
    text += '\n';
  }
  return text;
}
}  // namespace

std::string format_printed_fit_report(const FitReportValues& report) {
  return "CURVE FITTING RESULTS\n\nModel:  " + report.model_name + "\n" + "Equation:  " + report.equation_text +
         "\n\n" + parameter_lines(report, "     ") + "\f";
}

std::string format_results_file_block(const std::string& curve_name, const FitReportValues& report) {
  return "Curve name: " + curve_name + "\n\nModel:  " + report.model_name + "\n" + "Equation:  " +
         report.equation_text + "\n\n" + parameter_lines(report, "   ") + "\n\n**************************\n\n";
}

bool append_results_block(const std::string& path, const std::string& curve_name, const FitReportValues& report) {
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (!file) return false;
  std::string block = format_results_file_block(curve_name, report);
  bool written = std::fwrite(block.data(), 1, block.size(), file) == block.size();
  written = std::fclose(file) == 0 && written;
  return written;
}

void append_fit_report(const FitReportValues& report, const CurveStore& store) {
  frontend().begin_busy();
  // The fitted curve's own name: the chooser may have been used for another
  // command (colour, symbol, delete) since the fit began.
  const int set = store.selected_set;
  const bool set_known = set >= 0 && set < static_cast<int>(store.sets.size());
  const std::string name = !report.curve_name.empty() ? report.curve_name
                           : set_known                       ? store.sets[set].set_name
                                                             : std::string();
  bool saved = append_results_block("default.fpf", name, report);
  frontend().end_busy();
  if (saved) show_notice(21);
}

}  // namespace tessel
