#include "fit/fit_statistics_text.h"

#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "fit/standard_deviation.h"

namespace tessel {

namespace {

std::string number(double value) { return std::isfinite(value) ? format_number(value, 10) : "-"; }

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string line(const char* label, const std::string& value) { return padded(label, 26) + value + "\n"; }

}  // namespace

std::string format_fit_statistics_text(const FitStatistics& st, const std::string& model_name,
                                       const std::string& equation) {
  std::string out;
  out += line("Model", model_name);
  out += line("Equation", equation);
  out += line("Weighted", st.weighted ? "yes (1/sigma^2)" : "no");
  out += line("Points N", std::to_string(st.points));
  out += line("Free parameters", std::to_string(st.free));
  out += line("Degrees of freedom", std::to_string(st.degrees));
  out += line("Residual sum of squares", number(st.residual_sum));
  if (st.weighted) out += line("Chi-square (weighted)", number(st.chi_square));
  out += line("Reduced chi-square", number(st.reduced_chi_square));
  out += line("R^2", number(st.r_squared));
  out += line("Student's t (95 %)", number(st.t_quantile));
  out += "\n" + padded("Parameter", 11) + padded("Value", 18) + padded("Std. deviation", 18) +
         "95 % confidence interval\n";
  for (const ParameterStatistics& p : st.parameters) {
    std::string sd = p.fixed ? "fixed" : deviation_text(p.deviation, 10);
    std::string interval = std::isfinite(p.interval_low)
                               ? "[" + number(p.interval_low) + ", " + number(p.interval_high) + "]"
                               : std::string("-");
    out += padded(p.name, 11) + padded(number(p.value), 18) + padded(sd, 18) + interval + "\n";
  }
  out += "\nCorrelation matrix\n" + std::string(11, ' ');
  for (int k : st.free_parameters) out += padded(st.parameters[k].name, 9);
  out += "\n";
  for (std::size_t j = 0; j < st.correlation.size(); ++j) {
    std::string row = padded(st.parameters[st.free_parameters[j]].name, 11);
    for (double c : st.correlation[j]) row += padded(std::isfinite(c) ? format_fixed(c, 4) : "-", 9);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out += row + "\n";
  }
  return out;
}

}  // namespace tessel
