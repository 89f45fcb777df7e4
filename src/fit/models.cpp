// The ten catalogue models, the user's formula model, and the one entry point
// through which the solver and the fitted curve evaluate any of them.
#include "fit/models.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/math_rule.h"
#include "base/messages.h"
#include "base/number_field.h"
#include "fit/formula.h"

namespace tessel {

namespace {

constexpr int kNonValidParameterMessage = 47;

constexpr CatalogueEntry kCatalogue[kCatalogueModels] = {
    {"Arrhenius", "y=Aexp(B/x)", "[a]*exp([b]/x)"},
    {"Exponential(2 param.)", "y=Aexp(Bx)", "[a]*exp([b]*x)"},
    {"Exponential(3 param.)", "y=A+Bexp(Cx)", "[a]+[b]*exp([c]*x)"},
    {"Inverse linear", "y=1/(A+Bx)", "1/([a]+[b]*x)"},
    {"Logarithmic", "y=A+Bln(x)", "[a]+[b]*log(x)"},
    {"Polynomial", "y=A+Bx+Cx^2+...", ""},
    {"Hyperbolic", "y=A+B/x", "[a]+[b]/x"},
    {"Linear", "y=A+Bx", "[a]+[b]*x"},
    {"Power law", "y=A+Bx^C", "[a]+[b]*x^[c]"},
    {"Sum of exponentials", "y=Aexp(Bx)+Cexp(Dx)+...", ""},
};

// Plain division in a catalogue model: a divisor of exactly 0 makes the value
// unusable, as in the formula language (0 and the flag raised).
bool divisor_zero(double d) {
  if (d != 0.0) return false;
  math_error = 1;
  return true;
}

// Value of catalogue model id; g (may be null) receives the derivatives.
double catalogue_value(int id, int param_count, double x, const double* p, double* g) {
  double unused[kMaxParams];
  double* d = g ? g : unused;
  switch (id) {
    case 1: {  // a exp(b/x)
      if (divisor_zero(x)) return d[0] = d[1] = 0.0;
      const double e = checked::exp(p[1] / x);
      d[0] = e;
      d[1] = p[0] * e / x;
      return p[0] * e;
    }
    case 2: {  // a exp(b x)
      const double e = checked::exp(p[1] * x);
      d[0] = e;
      d[1] = p[0] * x * e;
      return p[0] * e;
    }
    case 3: {  // a + b exp(c x)
      const double e = checked::exp(p[2] * x);
      d[0] = 1.0;
      d[1] = e;
      d[2] = p[1] * x * e;
      return p[0] + p[1] * e;
    }
    case 4: {  // 1 / (a + b x)
      const double s = p[0] + p[1] * x;
      if (divisor_zero(s)) return d[0] = d[1] = 0.0;
      d[0] = -1.0 / (s * s);
      d[1] = -x / (s * s);
      return 1.0 / s;
    }
    case 5: {  // a + b ln x
      const double l = checked::log(x);
      d[0] = 1.0;
      d[1] = l;
      return p[0] + p[1] * l;
    }
    case 6: {  // sum of p_k x^k
      double sum = 0.0;
      for (int k = 0; k < param_count; ++k) {
        const double t = checked::pow(x, k);
        d[k] = t;
        sum += p[k] * t;
      }
      return sum;
    }
    case 7: {  // a + b / x
      if (divisor_zero(x)) return d[0] = d[1] = 0.0;
      d[0] = 1.0;
      d[1] = 1.0 / x;
      return p[0] + p[1] / x;
    }
    case 8:  // a + b x
      d[0] = 1.0;
      d[1] = x;
      return p[0] + p[1] * x;
    case 9: {  // a + b x^c
      const double t = checked::pow(x, p[2]);
      d[0] = 1.0;
      d[1] = t;
      d[2] = x > 0.0 ? p[1] * t * std::log(x) : 0.0;
      return p[0] + p[1] * t;
    }
    case 10: {  // sum of p_2j exp(p_2j+1 x)
      double sum = 0.0;
      for (int j = 0; 2 * j + 1 < param_count; ++j) {
        const double e = checked::exp(p[2 * j + 1] * x);
        d[2 * j] = e;
        d[2 * j + 1] = p[2 * j] * x * e;
        sum += p[2 * j] * e;
      }
      return sum;
    }
    default: return 0.0;
  }
}

void name_parameters_by_letter(FitModel& model, int count) {
  for (int k = 0; k < kMaxParams; ++k) {
    model.param_letters[k] = k < count ? static_cast<char>('a' + k) : '\0';
    if (k < count || k < 5) model.param_names[k] = std::string(1, static_cast<char>('a' + k));
  }
}

// Not a whole number counts as 0, which every range check refuses.
int read_integer(const std::string& text) { return field_integer(text).value_or(0); }

}  // namespace

const CatalogueEntry& catalogue_entry(int model_id) { return kCatalogue[model_id - 1]; }

double model_value(const FitModel& model, double x, const double* p) {
  if (model.model_id == 0) return evaluate_formula(model.program, x, p);
  return catalogue_value(model.model_id, model.param_count, x, p, nullptr);
}

double model_value_gradient(const FitModel& model, double x, const double* p, double* gradient) {
  if (model.model_id == 0) return evaluate_formula_gradient(model.program, x, p, gradient);
  const int saved = math_error;
  math_error = 0;
  const double v = catalogue_value(model.model_id, model.param_count, x, p, gradient);
  if (math_error)
    for (int k = 0; k < model.param_count; ++k) gradient[k] = 0.0;
  math_error |= saved;
  return v;
}

void model_values(const FitModel& model, const double* x, std::size_t n, const double* p, double* out,
                  std::uint8_t* error_flags) {
  if (model.model_id == 0) {
    evaluate_formula_block(model.program, x, n, p, out, error_flags);
    return;
  }
  const int saved = math_error;
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    math_error = 0;
    out[i] = catalogue_value(model.model_id, model.param_count, x[i], p, nullptr);
    if (error_flags) error_flags[i] = math_error ? 1 : 0;
    any |= math_error != 0;
  }
  math_error = saved | (any ? 1 : 0);
}

namespace {

// Catalogue values with derivative k of point i at out[i * point_stride + k * param_stride].
void catalogue_values_laid_out(int model_id, int param_count, const double* x, std::size_t n, const double* p,
                               double* values, double* out, std::size_t point_stride, std::size_t param_stride,
                               std::uint8_t* error_flags) {
  const int saved = math_error;
  bool any = false;
  double g[kMaxParams];
  for (std::size_t i = 0; i < n; ++i) {
    math_error = 0;
    values[i] = catalogue_value(model_id, param_count, x[i], p, g);
    for (int k = 0; k < param_count; ++k) out[i * point_stride + k * param_stride] = math_error ? 0.0 : g[k];
    if (error_flags) error_flags[i] = math_error ? 1 : 0;
    any |= math_error != 0;
  }
  math_error = saved | (any ? 1 : 0);
}

}  // namespace

void catalogue_values_gradient(int model_id, int param_count, const double* x, std::size_t n, const double* p,
                               double* values, double* gradients, std::uint8_t* error_flags) {
  catalogue_values_laid_out(model_id, param_count, x, n, p, values, gradients, kMaxParams, 1, error_flags);
}

void catalogue_values_gradient_columns(int model_id, int param_count, const double* x, std::size_t n,
                                       const double* p, double* values, double* columns, std::size_t column_stride,
                                       std::uint8_t* error_flags) {
  catalogue_values_laid_out(model_id, param_count, x, n, p, values, columns, 1, column_stride, error_flags);
}

std::optional<Notice> try_prepare_model_for_run(FitModel& model, bool new_fit) {
  const int id = model.model_id;
  if (id == kPolynomialModel || id == kExponentialSumModel) return std::nullopt;
  const std::string& text = model.formula_text;
  if (auto refusal = new_fit ? formula_characters_refusal(text) : std::nullopt) return refusal;
  return take_working_formula(model, text);
}

bool prepare_model_for_run(FitModel& model, bool new_fit) {
  return !notice_refuses(try_prepare_model_for_run(model, new_fit));
}

std::optional<Notice> catalogue_answer_refusal(int position, const std::string& answer) {
  const int model_id = position + 1;
  bool taken = true;
  if (model_id == kPolynomialModel) {
    const int degree = read_integer(answer);
    taken = degree >= 1 && degree <= 9;
  } else if (model_id == kExponentialSumModel) {
    const int count = read_integer(answer);
    taken = count >= 2 && count <= 5;
  }
  if (taken) return std::nullopt;
  return catalogue_notice(kNonValidParameterMessage);
}

bool select_catalogue_model(FitModel& model, int position, const std::string& answer) {
  if (position < 0 || position >= kCatalogueModels) return false;
  const CatalogueEntry& entry = kCatalogue[position];
  model.model_name = entry.name;
  model.equation_text = std::string(entry.equation).substr(0, 39);
  ++model.selection;
  model.fit_exists = 0;
  model.model_id = position + 1;
  if (auto refusal = catalogue_answer_refusal(position, answer)) {
    show_notice(*refusal);
    model.model_id = -1;
    return false;
  }
  if (model.model_id == kPolynomialModel) {
    model.param_count = read_integer(answer) + 1;
  } else if (model.model_id == kExponentialSumModel) {
    model.param_count = 2 * read_integer(answer);
  } else {
    model.formula_text = entry.formula;
    PreparedFormula compiled;
    FormulaError error;
    if (compile_formula(entry.formula, compiled, error)) model.param_count = compiled.param_count;
  }
  name_parameters_by_letter(model, model.param_count);
  return true;
}

bool select_user_model(FitModel& model, const std::string& answer) {
  if (answer.empty()) return false;
  ++model.selection;
  model.fit_exists = 0;
  std::string text = answer.substr(0, kAnswerLimit);
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  model.formula_text = text;
  model.equation_text = text;
  model.model_name = "User";
  model.model_id = 0;
  return true;
}

bool check_user_formula(const std::string& answer) {
  const std::string text = answer.substr(0, kAnswerLimit);
  if (!check_formula_characters(text)) return false;
  PreparedFormula compiled;
  FormulaError error;
  if (compile_formula(text, compiled, error)) return true;
  show_formula_error(error);
  return false;
}

void clear_fit(FitModel& model) {
  ++model.selection;
  model.fit_exists = 0;
  model.model_id = -1;
}

}  // namespace tessel
