#pragma once
// The model catalogue and the one entry point through which any model is
// evaluated, with its exact derivatives.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/messages.h"

#include "fit/fit_model.h"

namespace tessel {

constexpr int kCatalogueModels = 10;
constexpr int kPolynomialModel = 6;
constexpr int kExponentialSumModel = 10;
constexpr int kDegreeQuestion = 79;        // "Polynomial degree (1-9)?"
constexpr int kExponentialsQuestion = 37;  // "Number of exponentials (2-5)?"
constexpr int kUserModelQuestion = 114;    // "Enter F(x)"

struct CatalogueEntry {
  const char* name;      // list name (catalogue text 250 + s)
  const char* equation;  // equation shown (catalogue text 290 + s)
  const char* formula;   // the formula naming its parameters; "" for 6 and 10
};
// Entry for model_id 1..10.
const CatalogueEntry& catalogue_entry(int model_id);

// Value of the model (prepared for a run) at x with the parameters p.
// Library failures follow the math-error rule. Plain division by zero in a
// catalogue model gives 0 with `math_error` raised, as in the formula
// language, so that the fitted-curve generator drops the point.
double model_value(const FitModel& model, double x, const double* p);
// The same with the derivative with respect to each of the param_count
// parameters in gradient[0 .. param_count - 1].
double model_value_gradient(const FitModel& model, double x, const double* p, double* gradient);
// Values at n points (fast path for the fitted curve and big data sets);
// error_flags as for evaluate_formula_block.
void model_values(const FitModel& model, const double* x, std::size_t n, const double* p, double* out,
                  std::uint8_t* error_flags = nullptr);

// Values and derivatives at n points of catalogue model model_id (1..10) with
// param_count parameters: gradients[i * kMaxParams + k]; error_flags (may be
// null) marks the points that raised a math error, where the derivatives are 0.
void catalogue_values_gradient(int model_id, int param_count, const double* x, std::size_t n, const double* p,
                               double* values, double* gradients, std::uint8_t* error_flags = nullptr);

// The same with the derivatives by parameter, as the solver sums them:
// columns[k * column_stride + i] (column_stride >= n).
void catalogue_values_gradient_columns(int model_id, int param_count, const double* x, std::size_t n,
                                       const double* p, double* values, double* columns, std::size_t column_stride,
                                       std::uint8_t* error_flags = nullptr);

// Settles the parameters of the model before a run: for formula models
// (0 and 1..5, 7..9) checks the characters (new fits only), numbers the
// parameters of formula_text and prepares the working program; models 6 and
// 10 keep the param_count chosen with the model. Returns the notice that
// refuses the formula, for the caller to show; none once prepared.
std::optional<Notice> try_prepare_model_for_run(FitModel& model, bool new_fit);
// The same showing the notice: false when the formula is refused.
bool prepare_model_for_run(FitModel& model, bool new_fit);

// Compiles the formula into the model's working program, which model 0
// evaluates, and numbers its parameters in order of first appearance
// (param_count, param_letters, param_names). Returns the notice that refuses
// the formula, and then changes nothing.
std::optional<Notice> take_working_formula(FitModel& model, const std::string& formula);

// Model selection, without windows: what the commands do once the dialog or
// question has given its answer. Each returns true when a model was set.
// position is the list line 0..9; the answer is the degree (Polynomial) or
// the number of exponentials (Sum of exponentials), ignored otherwise.
bool select_catalogue_model(FitModel& model, int position, const std::string& degree_or_count_answer);
// The notice select_catalogue_model shows for that answer ("Non valid
// parameter" for a degree outside 1-9 or a number of exponentials outside
// 2-5); none for an answer it takes and for the models that ask nothing.
std::optional<Notice> catalogue_answer_refusal(int position, const std::string& degree_or_count_answer);
bool select_user_model(FitModel& model, const std::string& answer);
// A formula typed as the User's model, checked as it is entered: characters
// outside the language give "Equation contains illegal characters", a formula
// the grammar cannot read "Syntax error detected" with the position.
bool check_user_formula(const std::string& answer);
void clear_fit(FitModel& model);

}  // namespace tessel
