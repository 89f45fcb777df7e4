#include "fit/fit_run.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/messages.h"
#include "base/number_field.h"
#include "base/numbers.h"
#include "data/curve_store.h"
#include "fit/fit_report.h"
#include "fit/fitted_curve.h"
#include "fit/models.h"
#include "fit/formula.h"
#include "fit/standard_deviation.h"
#include "graph/coordinates.h"
#include "graph/curve_chooser.h"

namespace tessel {

namespace {

std::uint64_t points_hash(const CurveStore& store, std::int64_t first, std::int64_t last) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  for (std::int64_t i = first; i <= last; ++i) {
    mix(store.x_values[i]);
    mix(store.y_values[i]);
  }
  return h;
}

bool range_in_store(const CurveStore& store, std::int64_t first, std::int64_t last) {
  return first >= 0 && first <= last && last < store.next_free_index();
}

ChosenPoints chosen_points(const CurveStore& store) {
  ChosenPoints chosen;
  const std::int64_t first = std::min(store.selected_first, store.selected_last);
  const std::int64_t last = std::max(store.selected_first, store.selected_last);
  chosen.valid = range_in_store(store, first, last);
  chosen.first = first;
  chosen.last = last;
  chosen.hash = chosen.valid ? points_hash(store, first, last) : 0;
  const int set = store.selected_set;
  chosen.set_name = set >= 0 && set < store.set_count ? store.sets[set].set_name : std::string();
  return chosen;
}

bool chosen_points_still_there(const CurveStore& store, const FitRun& run) {
  const std::int64_t first = std::min(run.fit_first, run.fit_last);
  const std::int64_t last = std::max(run.fit_first, run.fit_last);
  const ChosenPoints& chosen = run.chosen;
  return chosen.valid && chosen.first == first && chosen.last == last && range_in_store(store, first, last) &&
         points_hash(store, first, last) == chosen.hash;
}

// The chosen points of the store with their σ, borrowed for as long as the store stays as it is.
struct ChosenRange {
  std::vector<double> sigma;
  FitRange range;
};

ChosenRange chosen_range(const CurveStore& store, int step) {
  ChosenRange chosen;
  const std::int64_t first = std::min(store.selected_first, store.selected_last);
  const std::int64_t last = std::max(store.selected_first, store.selected_last);
  chosen.sigma = sigma_of_range(store, first, last);
  chosen.range = FitRange{store.x_values.data() + first, store.y_values.data() + first, store.selected_first - first,
                          store.selected_last - first, step,
                          chosen.sigma.empty() ? nullptr : chosen.sigma.data()};
  return chosen;
}

// Everything a run leaves goes into the model and the last fit at its end:
// the values always (a run stopped on the way keeps the values it reached),
// the rest once the fit is used.
void publish(const FitRunParts& parts, const std::shared_ptr<const FitSnapshot>& snapshot, const FitResult& result,
             bool finished) {
  for (int k = 0; k < parts.model.param_count; ++k) parts.model.params[k] = result.values[k];
  parts.run.last = LastFit{snapshot, result, finished};
}

// The fitted curve and the results.
FitRunEnd plot(const FitRunParts& parts, FitRunUi& ui) {
  generate_fitted_curve(parts.store, parts.axes, parts.model, parts.run);
  ui.show_fit_results();
  return FitRunEnd::plotted;
}

}  // namespace

std::optional<Notice> check_run_start(FitModel& model, const FitRange& range, bool new_fit) {
  if (auto refusal = try_prepare_model_for_run(model, new_fit)) return refusal;
  return check_fit_model_and_points(model_fit_problem(model, range, 1));
}

bool continues_last_run(const FitRun& run, const FitModel& model) { return run.run_selection == model.selection; }

FitRunEnd run_fit(const FitRunParts& parts, int iteration_limit, FitRunUi& ui) {
  CurveStore& store = parts.store;
  FitModel& model = parts.model;
  FitRun& run = parts.run;
  run.last.result.iterations = 0;
  run.derivative_step = 0.01;
  if (store.curve_count == 0) {
    show_notice(30);
    return FitRunEnd::refused;
  }
  if (notice_refuses(curve_room_notice(store, store.curve_count))) return FitRunEnd::refused;
  if (model.model_id == -1) {
    show_notice(78);
    return FitRunEnd::refused;
  }
  const bool new_fit = !continues_last_run(run, model) || !chosen_points_still_there(store, run);
  if (new_fit) {
    if (!choose_curve(store, 0)) return FitRunEnd::refused;
    run.fit_first = store.selected_first;
    run.fit_last = store.selected_last;
    run.chosen = chosen_points(store);
  } else {
    store.selected_first = run.fit_first;
    store.selected_last = run.fit_last;
  }
  const FitRange chosen{nullptr, nullptr, store.selected_first, store.selected_last, run.fit_step};
  if (notice_refuses(check_run_start(model, chosen, new_fit))) return FitRunEnd::refused;
  if (new_fit || run.keep_fit_values == 0 || run.needs_initial_values == 1) {
    if (!ui.ask_initial_values()) return FitRunEnd::refused;
  }
  run.needs_initial_values = 0;
  auto snapshot = std::make_shared<const FitSnapshot>(model, chosen_range(store, run.fit_step).range);
  FitProblem problem = model_fit_problem(model, snapshot->range(), run.precision, iteration_limit);
  problem.model = snapshot->model();
  run.last = LastFit{};
  if (notice_refuses(check_fit_problem(problem))) return FitRunEnd::refused;

  ui.open_iterations_window();
  const FitResult result = ui.solve(problem);
  ui.close_iterations_window();
  switch (result.ended) {
    case FitEnd::singular_at_start:
      publish(parts, snapshot, result, false);
      run.needs_initial_values = 1;
      show_notice(124);
      return FitRunEnd::cannot_solve;
    case FitEnd::singular_later:
      publish(parts, snapshot, result, false);
      run.needs_initial_values = 1;
      return FitRunEnd::singular_later;
    case FitEnd::aborted:
      if (!ask_yes_no(123)) {
        publish(parts, snapshot, result, false);
        return FitRunEnd::aborted_no_plot;
      }
      if (result.covariance_singular) ui.singular_matrix();
      break;
    case FitEnd::converged:
    case FitEnd::iteration_limit:
      break;
  }
  publish(parts, snapshot, result, true);
  return plot(parts, ui);
}

FitRunEnd run_fit_command(const FitRunParts& parts, int iteration_limit, FitRunUi& ui) {
  FitRunEnd end = run_fit(parts, iteration_limit, ui);
  parts.run.run_selection = parts.model.selection;
  return end;
}

void FitRunUi::singular_matrix() { show_text_notice(kSingularMatrixText); }

FitSnapshot::FitSnapshot(const FitModel& model, const FitRange& range) {
  const std::int64_t first = std::min(range.first, range.last);
  const std::int64_t last = std::max(range.first, range.last);
  x_.assign(range.x + first, range.x + last + 1);
  y_.assign(range.y + first, range.y + last + 1);
  if (range.sigma) sigma_.assign(range.sigma + first, range.sigma + last + 1);
  range_ = FitRange{x_.data(), y_.data(), range.first - first, range.last - first, range.step,
                    sigma_.empty() ? nullptr : sigma_.data()};
  model_id_ = model.model_id;
  param_count_ = model.param_count;
  if (model_id_ == 0) formula_ = model.program;
}

ModelFunction FitSnapshot::model() const {
  return ModelFunction{model_id_, param_count_, model_id_ == 0 ? &formula_ : nullptr};
}

void generate_fitted_curve(CurveStore& store, AxisState& axes, const FitModel& model, const FitRun& run) {
  const double* p = model.params.data();
  add_fitted_curve(store, axes, [&model, p](double x) { return model_value(model, x, p); }, axes.x_log != 0,
                   run.output_resolution);
}

InitialValuesAnswer take_initial_values(FitModel& model, FitRun& run, const std::vector<std::string>& values,
                                        const std::vector<bool>& fixed,
                                        const std::string& precision_text, const std::string& precision_label) {
  auto value_text = [&values](int k) {
    return k < static_cast<int>(values.size()) ? values[k].substr(0, 40) : std::string();
  };
  for (int k = 0; k < model.param_count; ++k) {
    const std::string text = value_text(k);
    if (!text.empty() && !field_number(text)) {
      refuse_field(model.param_names[k]);
      return InitialValuesAnswer::kept_open;
    }
  }
  const std::optional<double> precision = field_number(precision_text);
  if (!precision || !(*precision > 0)) {
    warning_beep();
    refuse_field(precision_label);
    return InitialValuesAnswer::kept_open;
  }
  for (int k = 0; k < model.param_count; ++k) {
    const std::string text = value_text(k);
    if (text.empty()) {
      warning_beep();
      return InitialValuesAnswer::cancelled;
    }
    model.params[k] = *field_number(text);
    model.param_fixed[k] = k < static_cast<int>(fixed.size()) && fixed[k] ? 1 : 0;
  }
  run.precision = *precision;
  return InitialValuesAnswer::accepted;
}

void set_fit_step(FitRun& run) {
  const std::string answer = ask_number_text(87, std::to_string(run.fit_step), true);
  if (answer.empty()) {
    run.fit_step = 1;
    return;
  }
  const int v = field_integer(answer).value_or(0);
  if (v < 0) {
    show_notice(47);
    return;
  }
  run.fit_step = v == 0 ? 1 : v;
}

void toggle_keep_fit_values(FitRun& run) { run.keep_fit_values = 1 - run.keep_fit_values; }

void store_report_values(const FitModel& model, const FitRun& run, FitReportValues& report) {
  report.curve_name = run.chosen.set_name;
  report.model_name = model.model_name;
  report.equation_text = model.equation_text;
  report.values.assign(model.params.begin(), model.params.begin() + model.param_count);
  report.deviations.assign(run.last.result.deviations.begin(),
                           run.last.result.deviations.begin() + model.param_count);
}

FitResultsText format_fit_results(const FitModel& model, const FitRun& run) {
  FitResultsText text;
  const FitResult& result = run.last.result;
  for (int k = 0; k < model.param_count; ++k) {
    text.parameter_fields.push_back(format_number(model.params[k], 7) + "  Stdev= " +
                                    deviation_text(result.deviations[k], 7));
  }
  text.iterations = format_number(result.iterations, 4);
  text.chi_square = format_number(result.chi_square, 4);
  text.precision = format_number(run.precision, 6);
  return text;
}

}  // namespace tessel
