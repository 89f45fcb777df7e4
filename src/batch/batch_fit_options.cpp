#include "batch/batch_fit_options.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/messages.h"
#include "base/numbers.h"
#include "data/curve_store.h"
#include "fit/estimate_start.h"
#include "fit/fit_model.h"
#include "fit/models.h"
#include "fit/fit_loop.h"
#include "fit/fit_run.h"

namespace tessel {

namespace {

constexpr BatchOption kFitOptions[] = {
    {"--formula", "TEXT", "fit the User's model TEXT, e.g. '[a]*exp([b]*x)+[c]'"},
    {"--model", "ID", "fit catalogue model ID (1-10, the order of Select fit model's list)"},
    {"--degree", "D", "degree of the Polynomial model (--model 6), 1-9"},
    {"--exponentials", "N", "number of exponentials of the Sum of exponentials model (--model 10), 2-5"},
    {"--init", "a=1,b=2", "initial values by parameter letter; 0 for the parameters not named"},
    {"--fixed", "b,c", "parameters that keep their initial value"},
    {"--precision", "P", "stop when the change of chi-square falls below P times chi-square (default 0.001)"},
    {"--step", "S", "use every S-th point of the curve (default 1)"},
    {"--estimate", "", "start from values estimated from the data, except those --init names or --fixed holds"},
};

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

int parameter_by_name(const FitModel& model, const std::string& name) {
  for (int k = 0; k < model.param_count; ++k)
    if (model.param_names[k] == name) return k;
  return -1;
}

std::string option(const FitOptions& o, const char* name, const std::string& fallback = std::string()) {
  const auto it = o.find(name);
  return it == o.end() ? fallback : it->second;
}

bool refuse(BatchFitFailure& failure, std::string reason, bool shown = false) {
  failure = {std::move(reason), shown};
  return false;
}

// Shows the notice that refuses the fit; it is the reason.
bool refuse_with(BatchFitFailure& failure, const Notice& notice) {
  show_notice(notice);
  failure = {notice.text, true};
  return false;
}

bool refuse_with(BatchFitFailure& failure, int notice) { return refuse_with(failure, catalogue_notice(notice)); }

bool choose_model(FitModel& chosen, const FitOptions& o, BatchFitFailure& failure) {
  chosen = FitModel{};
  const bool has_formula = o.count("--formula") != 0;
  if (has_formula == (o.count("--model") != 0)) return refuse(failure, "give either --formula or --model");
  if (has_formula) {
    const std::string& formula = o.at("--formula");
    if (formula.empty() || !select_user_model(chosen, formula)) return refuse(failure, "empty formula");
    // The whole formula, not only the 39 characters a typed answer keeps.
    std::string text = formula;
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    chosen.formula_text = chosen.equation_text = text;
    return true;
  }
  const std::string& model = o.at("--model");
  double id = 0;
  std::size_t used = 0;
  if (!parse_leading_number(model, id, used) || used != model.size() || id < 1 || id > kCatalogueModels ||
      id != static_cast<int>(id))
    return refuse(failure, "unknown model " + model);
  const int position = static_cast<int>(id) - 1;
  const std::string answer = option(o, static_cast<int>(id) == kPolynomialModel ? "--degree" : "--exponentials");
  if (auto refusal = catalogue_answer_refusal(position, answer)) return refuse_with(failure, *refusal);
  if (!select_catalogue_model(chosen, position, answer)) return refuse(failure, "unknown model " + model);
  return true;
}

// given marks the parameters that --init names.
bool set_parameters(FitModel& model, const FitOptions& o, BatchFitFailure& failure, ParameterMask& given) {
  if (const auto init = o.find("--init"); init != o.end() && !init->second.empty()) {
    for (const std::string& item : split(init->second, ',')) {
      const auto parts = split(item, '=');
      const int k = parts.size() == 2 ? parameter_by_name(model, parts[0]) : -1;
      if (k < 0) return refuse(failure, "unknown parameter in --init: " + item);
      model.params[k] = read_number(parts[1]);
      given[k] = true;
    }
  }
  if (const auto fixed = o.find("--fixed"); fixed != o.end() && !fixed->second.empty()) {
    for (const std::string& name : split(fixed->second, ',')) {
      const int k = parameter_by_name(model, name);
      if (k < 0) return refuse(failure, "unknown parameter in --fixed: " + name);
      model.param_fixed[k] = 1;
    }
  }
  return true;
}

}  // namespace

BatchOptionTable fit_option_table() { return kFitOptions; }

std::string catalogue_models_text() {
  std::string text = "The catalogue models by ID; their parameters are a, b, c ... in the order of the equation:\n";
  for (int id = 1; id <= kCatalogueModels; ++id) {
    char line[96];
    std::snprintf(line, sizeof line, "  %2d  %-22s %s\n", id, catalogue_entry(id).name, catalogue_entry(id).equation);
    text += line;
  }
  return text;
}

bool is_fit_option(const std::string& name) {
  for (const BatchOption& known : kFitOptions)
    if (name == known.name) return true;
  return false;
}

namespace {

// Shows the singular matrix as the notice the batch prints.
class BatchFitObserver : public FitObserver {
 public:
  void singular_matrix() override { show_text_notice(kSingularMatrixText); }
};

}  // namespace

bool run_batch_fit(CurveStore& store, FitModel& model, const FitOptions& o, BatchFit& fit,
                   BatchFitFailure& failure) {
  if (store.curve_count == 0) return refuse(failure, "no curve to fit");
  const int c = store.curve_count - 1;
  store.selected_curve = c;
  store.selected_first = store.curves[c].first_index;
  store.selected_last = store.curves[c].last_index;

  if (!choose_model(model, o, failure)) return false;
  // The range starts at the curve's first point, where its σ start.
  const std::int64_t first = std::min(store.selected_first, store.selected_last);
  fit.sigma = sigma_of_range(store, first, std::max(store.selected_first, store.selected_last));
  fit.range = FitRange{store.x_values.data() + first, store.y_values.data() + first, store.selected_first - first,
                       store.selected_last - first, 1, fit.sigma.empty() ? nullptr : fit.sigma.data()};
  if (auto notice = check_run_start(model, fit.range, true)) return refuse_with(failure, *notice);
  ParameterMask given{};
  if (!set_parameters(model, o, failure, given)) return false;
  const double precision = read_number(option(o, "--precision", "0.001"));
  const double step = read_number(option(o, "--step", "1"));
  if (step < 0) return refuse_with(failure, 47);  // "Non valid parameter"
  fit.range.step = step < 1 ? 1 : static_cast<int>(step > 1e9 ? 1e9 : step);
  FitProblem problem = model_fit_problem(model, fit.range, precision);
  if (auto notice = check_fit_problem(problem)) return refuse_with(failure, *notice);
  if (o.count("--estimate")) {
    // Values given with --init, and fixed parameters, stay as they are.
    ParameterMask held{};
    for (int k = 0; k < model.param_count; ++k) held[k] = given[k] || model.param_fixed[k];
    SearchControl control;
    control.deadline = std::chrono::steady_clock::now() + kSearchTimeBudget;
    estimate_starting_values(model, fit.range, model.params.data(), held, control);
    problem.initial = model.params;
  }
  BatchFitObserver observer;
  fit.result = tessel::fit(problem, observer);
  if (fit.result.ended == FitEnd::singular_at_start) return refuse_with(failure, 124);  // "Cannot solve. ..."
  // The observer has shown the singular matrix.
  if (fit.result.ended == FitEnd::singular_later) return refuse(failure, kSingularMatrixText, true);
  for (int k = 0; k < model.param_count; ++k) model.params[k] = fit.result.values[k];
  return true;
}

}  // namespace tessel
