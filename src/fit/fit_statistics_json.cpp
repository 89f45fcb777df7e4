#include "fit/fit_statistics_json.h"

#include <cmath>
#include <cstdio>

#include "base/numbers.h"

namespace tessel {

namespace {

std::string json_number(double value) { return std::isfinite(value) ? format_number(value, 17) : "null"; }

std::string json_count(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string fit_statistics_json(const FitStatistics& st, const FitRunFacts& run) {
  std::string out = "{\n  \"model\": " + json_string(run.model) + ",\n  \"formula\": " + json_string(run.formula) +
                    ",\n  \"weighted\": " + (st.weighted ? "true" : "false") + ",\n  \"parameters\": [";
  for (std::size_t k = 0; k < st.parameters.size(); ++k) {
    const ParameterStatistics& p = st.parameters[k];
    out += k ? ",\n    " : "\n    ";
    out += "{\"name\": " + json_string(p.name) + ", \"value\": " + json_number(p.value) +
           ", \"sd\": " + json_number(p.deviation) + ", \"ci95\": ";
    out += std::isfinite(p.interval_low) && std::isfinite(p.interval_high)
               ? "[" + json_number(p.interval_low) + ", " + json_number(p.interval_high) + "]"
               : std::string("null");
    out += std::string(", \"fixed\": ") + (p.fixed ? "true" : "false") + "}";
  }
  out += st.parameters.empty() ? "],\n" : "\n  ],\n";
  out += "  \"correlation\": [";
  for (std::size_t j = 0; j < st.correlation.size(); ++j) {
    out += j ? ",\n    " : "\n    ";
    const std::vector<double>& row = st.correlation[j];
    bool determined = false;
    for (double c : row) determined = determined || std::isfinite(c);
    if (!determined) {
      out += "null";
      continue;
    }
    out += "[";
    for (std::size_t k = 0; k < row.size(); ++k) out += (k ? ", " : "") + json_number(row[k]);
    out += "]";
  }
  out += st.correlation.empty() ? "],\n" : "\n  ],\n";
  out += "  \"n\": " + json_count(st.points) + ",\n  \"free\": " + json_count(st.free) +
         ",\n  \"dof\": " + json_count(st.degrees) + ",\n  \"rss\": " + json_number(st.residual_sum) +
         ",\n  \"chi2\": " + json_number(st.chi_square) + ",\n  \"reduced_chi2\": " +
         json_number(st.reduced_chi_square) + ",\n  \"r2\": " + json_number(st.r_squared) +
         ",\n  \"t95\": " + json_number(st.t_quantile) + ",\n  \"iterations\": " + json_count(run.iterations) +
         ",\n  \"ended\": " + json_string(run.ended) + "\n}\n";
  return out;
}

}  // namespace tessel
