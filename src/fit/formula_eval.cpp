// Evaluating a compiled formula at one point: the value alone, and the value
// with its exact derivatives (forward differentiation along the program).
#include <cmath>
#include <vector>

#include "base/math_rule.h"
#include "fit/formula.h"
#include "fit/formula_raw.h"

namespace tessel {
namespace {

constexpr double kResultLimit = 1.0e15;
constexpr int kMaxStack = 64;

double library(FormulaOp op, double a) {
  switch (op) {
    case FormulaOp::log10: return checked::log10(a);
    case FormulaOp::ln: return checked::log(a);
    case FormulaOp::sin: return checked::sin(a);
    case FormulaOp::cos: return checked::cos(a);
    case FormulaOp::tan: return checked::tan(a);
    case FormulaOp::exp: return checked::exp(a);
    case FormulaOp::sqrt: return checked::sqrt(a);
    case FormulaOp::atan: return checked::atan(a);
    default: return std::fabs(a);  // abs
  }
}

// d/da of the function at a, given its value r.
double library_slope(FormulaOp op, double a, double r) {
  switch (op) {
    case FormulaOp::log10: return 1.0 / (a * std::log(10.0));
    case FormulaOp::ln: return 1.0 / a;
    case FormulaOp::sin: return std::cos(a);
    case FormulaOp::cos: return -std::sin(a);
    case FormulaOp::tan: return 1.0 + r * r;
    case FormulaOp::exp: return r;
    case FormulaOp::sqrt: return r > 0 ? 0.5 / r : 0.0;
    case FormulaOp::atan: return 1.0 / (1.0 + a * a);
    default: return a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0);  // abs
  }
}

double integer_power(double a, int k) {
  const int m = k < 0 ? -k : k;
  double r = a;
  for (int i = 1; i < m; ++i) r *= a;
  if (k < 0) {
    if (r == 0.0) {
      math_error = 1;
      return 1.0;
    }
    r = 1.0 / r;
  }
  if (!std::isfinite(r)) {
    math_error = 1;
    return 1.0;
  }
  return r;
}

double operand_value(const FormulaInstruction& in, double x, const double* p) {
  switch (in.operand) {
    case OperandKind::constant: return in.value;
    case OperandKind::variable: return x;
    default: return p[in.index];
  }
}

// The final rule on the whole formula's value.
double finish(double v, bool& replaced) {
  if (!(v < kResultLimit) || std::isnan(v) || std::isinf(v)) {
    math_error = 1;
    replaced = true;
    return 1.0;
  }
  replaced = false;
  return v;
}

}  // namespace

double evaluate_formula_raw(const PreparedFormula& f, double x, const double* p, bool& divided_by_zero) {
  divided_by_zero = false;
  double local[kMaxStack];
  std::vector<double> large;
  double* stack = local;
  if (f.stack_depth > kMaxStack) {
    large.resize(static_cast<std::size_t>(f.stack_depth));
    stack = large.data();
  }
  int top = -1;
  for (const FormulaInstruction& in : f.program) {
    switch (in.op) {
      case FormulaOp::constant: stack[++top] = in.value; break;
      case FormulaOp::variable: stack[++top] = x; break;
      case FormulaOp::parameter: stack[++top] = p[in.index]; break;
      case FormulaOp::add: --top; stack[top] += stack[top + 1]; break;
      case FormulaOp::subtract: --top; stack[top] -= stack[top + 1]; break;
      case FormulaOp::multiply: --top; stack[top] *= stack[top + 1]; break;
      case FormulaOp::divide:
        --top;
        if (stack[top + 1] == 0.0) { divided_by_zero = true; math_error = 1; return 0.0; }
        stack[top] /= stack[top + 1];
        break;
      case FormulaOp::power: --top; stack[top] = checked::pow(stack[top], stack[top + 1]); break;
      case FormulaOp::add_operand: stack[top] += operand_value(in, x, p); break;
      case FormulaOp::subtract_operand: stack[top] -= operand_value(in, x, p); break;
      case FormulaOp::multiply_operand: stack[top] *= operand_value(in, x, p); break;
      case FormulaOp::divide_operand: {
        const double d = operand_value(in, x, p);
        if (d == 0.0) { divided_by_zero = true; math_error = 1; return 0.0; }
        stack[top] /= d;
        break;
      }
      case FormulaOp::power_operand: stack[top] = checked::pow(stack[top], operand_value(in, x, p)); break;
      case FormulaOp::operand_subtract: stack[top] = operand_value(in, x, p) - stack[top]; break;
      case FormulaOp::operand_divide:
        if (stack[top] == 0.0) { divided_by_zero = true; math_error = 1; return 0.0; }
        stack[top] = operand_value(in, x, p) / stack[top];
        break;
      case FormulaOp::operand_power: stack[top] = checked::pow(operand_value(in, x, p), stack[top]); break;
      case FormulaOp::integer_power: stack[top] = integer_power(stack[top], in.index); break;
      case FormulaOp::negate: stack[top] = -stack[top]; break;
      default: stack[top] = library(in.op, stack[top]); break;
    }
  }
  return top < 0 ? 0.0 : stack[top];
}

double evaluate_formula(const PreparedFormula& f, double x, const double* p) {
  bool divided_by_zero = false;
  const double v = evaluate_formula_raw(f, x, p, divided_by_zero);
  if (divided_by_zero || f.program.empty()) return v;
  bool replaced = false;
  return finish(v, replaced);
}

namespace {

// One stack entry with its derivatives.
struct Dual {
  double v;
  double d[kMaxParams];
};

void clear(Dual& a, int n, double v) {
  a.v = v;
  for (int k = 0; k < n; ++k) a.d[k] = 0.0;
}

void load_operand(Dual& a, const FormulaInstruction& in, double x, const double* p, int n) {
  clear(a, n, operand_value(in, x, p));
  if (in.operand == OperandKind::parameter) a.d[in.index] = 1.0;
}

// a := a (op) b for the arithmetic operators; returns false on a division by 0.
bool combine(FormulaOp op, Dual& a, const Dual& b, int n) {
  switch (op) {
    case FormulaOp::add:
      a.v += b.v;
      for (int k = 0; k < n; ++k) a.d[k] += b.d[k];
      return true;
    case FormulaOp::subtract:
      a.v -= b.v;
      for (int k = 0; k < n; ++k) a.d[k] -= b.d[k];
      return true;
    case FormulaOp::multiply:
      for (int k = 0; k < n; ++k) a.d[k] = a.d[k] * b.v + a.v * b.d[k];
      a.v *= b.v;
      return true;
    case FormulaOp::divide: {
      if (b.v == 0.0) return false;
      const double q = a.v / b.v;
      for (int k = 0; k < n; ++k) a.d[k] = (a.d[k] - q * b.d[k]) / b.v;
      a.v = q;
      return true;
    }
    default: {  // power
      const int saved = math_error;
      math_error = 0;
      const double r = checked::pow(a.v, b.v);
      const bool failed = math_error != 0;
      math_error = saved | math_error;
      if (failed) {
        clear(a, n, r);
        return true;
      }
      // d(a^b) = b a^(b-1) da + a^b ln(a) db
      double slope_a = 0.0;
      if (a.v != 0.0) slope_a = b.v * r / a.v;
      else if (b.v == 1.0) slope_a = 1.0;
      const double slope_b = a.v > 0.0 ? r * std::log(a.v) : 0.0;
      for (int k = 0; k < n; ++k) a.d[k] = slope_a * a.d[k] + slope_b * b.d[k];
      a.v = r;
      return true;
    }
  }
}

FormulaOp stack_form(FormulaOp op) {
  switch (op) {
    case FormulaOp::add_operand: return FormulaOp::add;
    case FormulaOp::subtract_operand:
    case FormulaOp::operand_subtract: return FormulaOp::subtract;
    case FormulaOp::multiply_operand: return FormulaOp::multiply;
    case FormulaOp::divide_operand:
    case FormulaOp::operand_divide: return FormulaOp::divide;
    case FormulaOp::power_operand:
    case FormulaOp::operand_power: return FormulaOp::power;
    default: return op;
  }
}

}  // namespace

double evaluate_formula_gradient(const PreparedFormula& f, double x, const double* p, double* gradient) {
  const int n = f.param_count;
  Dual local[kMaxStack];
  std::vector<Dual> large;
  Dual* stack = local;
  if (f.stack_depth > kMaxStack) {
    large.resize(static_cast<std::size_t>(f.stack_depth));
    stack = large.data();
  }
  int top = -1;
  auto zero_result = [&](double v) {
    for (int k = 0; k < n; ++k) gradient[k] = 0.0;
    return v;
  };
  for (const FormulaInstruction& in : f.program) {
    switch (in.op) {
      case FormulaOp::constant:
      case FormulaOp::variable:
      case FormulaOp::parameter: {
        FormulaInstruction leaf = in;
        leaf.operand = in.op == FormulaOp::constant   ? OperandKind::constant
                       : in.op == FormulaOp::variable ? OperandKind::variable
                                                      : OperandKind::parameter;
        load_operand(stack[++top], leaf, x, p, n);
        break;
      }
      case FormulaOp::add:
      case FormulaOp::subtract:
      case FormulaOp::multiply:
      case FormulaOp::divide:
      case FormulaOp::power:
        --top;
        if (!combine(in.op, stack[top], stack[top + 1], n)) {
          math_error = 1;
          return zero_result(0.0);
        }
        break;
      case FormulaOp::add_operand:
      case FormulaOp::subtract_operand:
      case FormulaOp::multiply_operand:
      case FormulaOp::divide_operand:
      case FormulaOp::power_operand: {
        Dual b;
        load_operand(b, in, x, p, n);
        if (!combine(stack_form(in.op), stack[top], b, n)) {
          math_error = 1;
          return zero_result(0.0);
        }
        break;
      }
      case FormulaOp::operand_subtract:
      case FormulaOp::operand_divide:
      case FormulaOp::operand_power: {
        Dual a;
        load_operand(a, in, x, p, n);
        if (!combine(stack_form(in.op), a, stack[top], n)) {
          math_error = 1;
          return zero_result(0.0);
        }
        stack[top] = a;
        break;
      }
      case FormulaOp::integer_power: {
        Dual& a = stack[top];
        const int saved = math_error;
        math_error = 0;
        const double r = integer_power(a.v, in.index);
        const bool failed = math_error != 0;
        math_error = saved | math_error;
        const double slope = failed ? 0.0 : (in.index == 1 ? 1.0 : in.index * integer_power(a.v, in.index - 1));
        for (int k = 0; k < n; ++k) a.d[k] *= slope;
        a.v = r;
        break;
      }
      case FormulaOp::negate: {
        Dual& a = stack[top];
        a.v = -a.v;
        for (int k = 0; k < n; ++k) a.d[k] = -a.d[k];
        break;
      }
      default: {
        Dual& a = stack[top];
        const int saved = math_error;
        math_error = 0;
        const double r = library(in.op, a.v);
        const bool failed = math_error != 0;
        math_error = saved | math_error;
        const double slope = failed ? 0.0 : library_slope(in.op, a.v, r);
        for (int k = 0; k < n; ++k) a.d[k] *= slope;
        a.v = r;
        break;
      }
    }
  }
  if (top < 0) return zero_result(0.0);
  bool replaced = false;
  const double v = finish(stack[top].v, replaced);
  if (replaced) return zero_result(v);
  for (int k = 0; k < n; ++k) gradient[k] = std::isfinite(stack[top].d[k]) ? stack[top].d[k] : 0.0;
  return v;
}

}  // namespace tessel
