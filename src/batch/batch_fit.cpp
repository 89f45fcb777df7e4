// tessel-batch fit FILE (--model ID [--degree D | --exponentials N] | --formula TEXT)
//                      [--init a=1,b=2] [--fixed b,c] [--precision P] [--step S]
// Reads FILE as Load file does and runs an automatic fit on its curve as the
// program does for a new fit: the given initial values (0 where none is
// given), then prints "NAME VALUE SD" per parameter, "chi2 VALUE" and
// "iterations N". Failures print their notice on standard error, status 1.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/numbers.h"
#include "batch/batch_command.h"
#include "data/curve_store.h"
#include "data/load_file.h"
#include "fit/fit_loop.h"
#include "fit/models.h"

namespace tessel {
namespace {

constexpr const char* kUsage =
    "FILE (--model ID [--degree D | --exponentials N] | --formula TEXT) [--init a=1,b=2] [--fixed b,c] "
    "[--precision P] [--step S]";

void print_notices() {
  if (message_backend()) return;
  for (const auto& record : notice_log()) std::fprintf(stderr, "%s\n", record.text.c_str());
  notice_log().clear();
}

int fail() {
  print_notices();
  return 1;
}

int usage() {
  std::fprintf(stderr, "usage: tessel-batch fit %s\n", kUsage);
  return 2;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

int parameter_by_name(const std::string& name) {
  for (int k = 0; k < fit_model.param_count; ++k)
    if (fit_model.param_names[k] == name) return k;
  return -1;
}

int fit_command(const std::vector<std::string>& args) {
  std::string path, model, degree, exponentials, formula, init, fixed, precision_text = "0.001", step_text = "1";
  bool have_formula = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    bool ok = true;
    if (a == "--model") ok = value(model);
    else if (a == "--degree") ok = value(degree);
    else if (a == "--exponentials") ok = value(exponentials);
    else if (a == "--formula") ok = have_formula = value(formula);
    else if (a == "--init") ok = value(init);
    else if (a == "--fixed") ok = value(fixed);
    else if (a == "--precision") ok = value(precision_text);
    else if (a == "--step") ok = value(step_text);
    else if (path.empty() && a.rfind("--", 0) != 0) path = a;
    else ok = false;
    if (!ok) return usage();
  }
  if (path.empty() || model.empty() == !have_formula) return usage();

  notice_log().clear();
  if (!load_file_path(path)) return fail();
  const Curve& curve = store.curves[store.curve_count - 1];
  store.selected_first = curve.first_index;
  store.selected_last = curve.last_index;

  reset_fit_model();
  if (have_formula) {
    // As User's model, without the 39-character limit of the typed answer.
    if (formula.empty()) return usage();
    select_user_model(formula);
    std::string text = formula;
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    fit_model.formula_text = fit_model.equation_text = text;
  } else {
    double id = 0;
    std::size_t used = 0;
    if (!parse_leading_number(model, id, used) || used != model.size() || id < 1 || id > kCatalogueModels ||
        id != static_cast<int>(id)) {
      std::fprintf(stderr, "unknown model %s\n", model.c_str());
      return 1;
    }
    const std::string& answer = static_cast<int>(id) == kPolynomialModel ? degree : exponentials;
    if (!select_catalogue_model(static_cast<int>(id) - 1, answer)) return fail();
  }
  if (!prepare_model_for_run(true)) return fail();
  if (fit_model.param_count == 0) {
    show_notice(82);  // "Function contains no fitting parameters"
    return fail();
  }
  if (store.selected_last - store.selected_first - 1 < fit_model.param_count) {
    show_notice(33);  // "Too many fitting parameters"
    return fail();
  }

  for (const std::string& item : init.empty() ? std::vector<std::string>{} : split(init, ',')) {
    const auto parts = split(item, '=');
    const int k = parts.size() == 2 ? parameter_by_name(parts[0]) : -1;
    if (k < 0) {
      std::fprintf(stderr, "unknown parameter in --init: %s\n", item.c_str());
      return 1;
    }
    fit_model.params[k] = read_number(parts[1]);
  }
  for (const std::string& name : fixed.empty() ? std::vector<std::string>{} : split(fixed, ',')) {
    const int k = parameter_by_name(name);
    if (k < 0) {
      std::fprintf(stderr, "unknown parameter in --fixed: %s\n", name.c_str());
      return 1;
    }
    fit_model.param_fixed[k] = 1;
  }
  const double precision = read_number(precision_text);
  const double step = read_number(step_text);
  if (!(precision > 0) || step < 0) {
    show_notice(47);  // "Non valid parameter"
    return fail();
  }

  SolverState& s = solver_state;
  s = SolverState{};
  build_free_list(s);
  if (s.free_count == 0) {
    show_notice(82);
    return fail();
  }
  const FitRange range{store.x_values.data(), store.y_values.data(), store.selected_first, store.selected_last,
                       step < 1 ? 1 : static_cast<int>(step > 1e9 ? 1e9 : step)};
  const FitOutcome outcome = run_headless_fit(s, range, precision);
  if (!outcome.solved) {
    if (outcome.failed_at_start) show_notice(124);  // "Cannot solve. ..."
    return fail();
  }
  print_notices();
  for (int k = 0; k < fit_model.param_count; ++k)
    std::printf("%s %.17g %.17g\n", fit_model.param_names[k].c_str(), fit_model.params[k], standard_deviation(s, k));
  std::printf("chi2 %.17g\niterations %d\n", s.chi_square, outcome.iterations);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

BatchRegistration reg("fit", kUsage, &fit_command);

}  // namespace
}  // namespace tessel
