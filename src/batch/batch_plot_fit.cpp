#include "batch/batch_plot_fit.h"

#include <map>

#include "base/messages.h"
#include "base/numbers.h"
#include "data/curve_store.h"
#include "fit/fit_loop.h"
#include "fit/fit_model.h"
#include "fit/fit_run.h"
#include "fit/models.h"
#include "fit/solver.h"

namespace tessel {

namespace {

const char* const kOptions[] = {"--formula", "--model", "--degree", "--exponentials",
                                "--init",    "--fixed", "--precision", "--step"};

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

int parameter_by_name(const std::string& name) {
  for (int k = 0; k < fit_model.param_count; ++k)
    if (fit_model.param_names[k] == name) return k;
  return -1;
}

// The text of the last notice shown, for the error message.
std::string last_notice(const std::string& fallback) {
  return notice_log().empty() ? fallback : notice_log().back().text;
}

bool choose_model(const std::map<std::string, std::string>& o, std::string& error) {
  reset_fit_model();
  const auto formula = o.find("--formula");
  const auto model = o.find("--model");
  if ((formula == o.end()) == (model == o.end())) {
    error = "give either --formula or --model";
    return false;
  }
  if (formula != o.end()) {
    if (formula->second.empty() || !select_user_model(formula->second)) {
      error = "empty formula";
      return false;
    }
    // The whole formula, not only the 39 characters a typed answer keeps.
    std::string text = formula->second;
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    fit_model.formula_text = fit_model.equation_text = text;
    return true;
  }
  double id = 0;
  std::size_t used = 0;
  if (!parse_leading_number(model->second, id, used) || used != model->second.size() || id < 1 ||
      id > kCatalogueModels || id != static_cast<int>(id)) {
    error = "unknown model " + model->second;
    return false;
  }
  const char* answer_option = static_cast<int>(id) == kPolynomialModel ? "--degree" : "--exponentials";
  const auto answer = o.find(answer_option);
  if (!select_catalogue_model(static_cast<int>(id) - 1, answer == o.end() ? std::string() : answer->second)) {
    error = last_notice("the model needs " + std::string(answer_option));
    return false;
  }
  return true;
}

bool set_parameters(const std::map<std::string, std::string>& o, std::string& error) {
  if (const auto init = o.find("--init"); init != o.end()) {
    for (const std::string& item : split(init->second, ',')) {
      const auto parts = split(item, '=');
      const int k = parts.size() == 2 ? parameter_by_name(parts[0]) : -1;
      if (k < 0) {
        error = "unknown parameter in --init: " + item;
        return false;
      }
      fit_model.params[k] = read_number(parts[1]);
    }
  }
  if (const auto fixed = o.find("--fixed"); fixed != o.end()) {
    for (const std::string& name : split(fixed->second, ',')) {
      const int k = parameter_by_name(name);
      if (k < 0) {
        error = "unknown parameter in --fixed: " + name;
        return false;
      }
      fit_model.param_fixed[k] = 1;
    }
  }
  return true;
}

}  // namespace

bool is_plot_fit_option(const std::string& option) {
  for (const char* known : kOptions)
    if (option == known) return true;
  return false;
}

bool fit_for_plot(const PlotFitOptions& options, std::string& error) {
  if (store.curve_count == 0) {
    error = "no curve to fit";
    return false;
  }
  std::map<std::string, std::string> o(options.begin(), options.end());
  const int c = store.curve_count - 1;
  store.selected_curve = c;
  store.selected_first = store.curves[c].first_index;
  store.selected_last = store.curves[c].last_index;

  if (!choose_model(o, error)) return false;
  if (!prepare_model_for_run(true)) {
    error = last_notice("the model was refused");
    return false;
  }
  if (fit_model.param_count == 0) {
    error = catalogue_text(82);  // "Function contains no fitting parameters"
    return false;
  }
  if (store.selected_last - store.selected_first - 1 < fit_model.param_count) {
    error = catalogue_text(33);  // "Too many fitting parameters"
    return false;
  }
  if (!set_parameters(o, error)) return false;
  const double precision = o.count("--precision") ? read_number(o["--precision"]) : 0.001;
  const double step = o.count("--step") ? read_number(o["--step"]) : 1;
  if (!(precision > 0) || step < 0) {
    error = catalogue_text(47);  // "Non valid parameter"
    return false;
  }

  SolverState& s = solver_state;
  s = SolverState{};
  build_free_list(s);
  if (s.free_count == 0) {
    error = catalogue_text(82);
    return false;
  }
  const FitRange range{store.x_values.data(), store.y_values.data(), store.selected_first, store.selected_last,
                       step < 1 ? 1 : static_cast<int>(step > 1e9 ? 1e9 : step)};
  const FitOutcome outcome = run_headless_fit(s, range, precision);
  if (!outcome.solved) {
    error = catalogue_text(124);  // "Cannot solve. Try a new set of initial values."
    return false;
  }
  const int before = store.curve_count;
  generate_fitted_curve();
  if (store.curve_count == before) {
    error = "the fitted curve has no points";
    return false;
  }
  return true;
}

}  // namespace tessel
