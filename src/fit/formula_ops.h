#pragma once
// The operations of a compiled formula program, each written once: how an
// instruction reads its operands, its value under the math-error rule, the
// plain library value the block loops run first, and its slope for the exact
// derivatives. Every evaluator (point by point, over blocks, with or without
// derivatives) takes its arithmetic from here, so that they give the same
// numbers.
#include <cmath>

#include "base/math_rule.h"
#include "fit/formula.h"

namespace tessel::formula_ops {

// ---- How an instruction reads its operands ----

enum class Shape : std::uint8_t {
  push,           // constant, variable, parameter: a new stack entry
  binary,         // the two stack tops
  right_operand,  // top op operand
  left_operand,   // operand op top
  integer_power,  // top ^ index
  negate,
  function,  // a library function of the top
};

constexpr Shape shape(FormulaOp op) {
  switch (op) {
    case FormulaOp::constant:
    case FormulaOp::variable:
    case FormulaOp::parameter: return Shape::push;
    case FormulaOp::add:
    case FormulaOp::subtract:
    case FormulaOp::multiply:
    case FormulaOp::divide:
    case FormulaOp::power: return Shape::binary;
    case FormulaOp::add_operand:
    case FormulaOp::subtract_operand:
    case FormulaOp::multiply_operand:
    case FormulaOp::divide_operand:
    case FormulaOp::power_operand: return Shape::right_operand;
    case FormulaOp::operand_subtract:
    case FormulaOp::operand_divide:
    case FormulaOp::operand_power: return Shape::left_operand;
    case FormulaOp::integer_power: return Shape::integer_power;
    case FormulaOp::negate: return Shape::negate;
    default: return Shape::function;
  }
}

// The two-operand operation an instruction applies (add for add_operand and
// the like); the operation itself for the others.
constexpr FormulaOp arithmetic(FormulaOp op) {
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

// What a push instruction pushes, as the kind of an operand.
constexpr OperandKind pushed_kind(FormulaOp op) {
  return op == FormulaOp::constant   ? OperandKind::constant
         : op == FormulaOp::variable ? OperandKind::variable
                                     : OperandKind::parameter;
}

// ---- The result of a whole formula ----

// A result of 1e15 or more, or one that is not a number, is replaced by 1.0
// and raises the flag; large negative values stay, minus infinity does not.
constexpr double kResultLimit = 1.0e15;
constexpr double kReplacedResult = 1.0;
inline bool result_replaced(double v) { return !(v < kResultLimit) || v == -HUGE_VAL; }

// ---- Failures ----
// An operation that fails by the math-error rule (a library function, a
// power) gives 1.0 and raises the flag; the formula goes on with that
// constant, so the derivatives of a failed operation are 0.

// ---- Two operands: value and the derivative rule per parameter ----
// da, db are the operands' derivatives with respect to one parameter.

inline double sum_derivative(double da, double db) { return da + db; }
inline double difference_derivative(double da, double db) { return da - db; }
inline double product_derivative(double a, double da, double b, double db) { return da * b + a * db; }

// A divisor of exactly 0 stops the formula: its value is then 0 with the flag
// raised, and its derivatives are 0.
constexpr double kStoppedResult = 0.0;
inline bool stops_formula(double divisor) { return divisor == 0.0; }
// q = a / b.
inline double quotient_derivative(double q, double da, double b, double db) { return (da - q * db) / b; }

// a ^ b by the checked rule (a failure gives 1.0 and raises `math_error`).
inline double power_value(double a, double b) { return checked::pow(a, b); }
// d(a^b) = b a^(b-1) da + a^b ln(a) db, r = a^b.
struct PowerSlopes {
  double base = 0.0;
  double exponent = 0.0;
};
inline PowerSlopes power_slopes(double a, double b, double r) {
  PowerSlopes s;
  if (a != 0.0) s.base = b * r / a;
  else if (b == 1.0) s.base = 1.0;
  s.exponent = a > 0.0 ? r * std::log(a) : 0.0;
  return s;
}
inline double power_derivative(const PowerSlopes& s, double da, double db) { return s.base * da + s.exponent * db; }

// ---- Powers by a small whole exponent k (|k| >= 1) ----
// Repeated products; a negative k divides 1 by the product. A result that is
// not finite, or a product of 0 under a negative k, gives 1.0 and fails.

inline double repeated_product(double a, int count) {
  double r = a;
  for (int i = 1; i < count; ++i) r *= a;
  return r;
}
// The power from the product of |k| factors.
inline double integer_power_from_product(double product, int k, bool& failed) {
  double r = product;
  if (k < 0) {
    if (product == 0.0) {
      failed = true;
      return 1.0;
    }
    r = 1.0 / product;
  }
  if (!std::isfinite(r)) {
    failed = true;
    return 1.0;
  }
  return r;
}
inline double integer_power_value(double a, int k, bool& failed) {
  return integer_power_from_product(repeated_product(a, k < 0 ? -k : k), k, failed);
}
// k a^(k-1); a failure of the lower power is no failure of the formula.
inline double integer_power_slope(double a, int k) {
  if (k == 1) return 1.0;
  bool ignored = false;
  return k * integer_power_value(a, k - 1, ignored);
}

// ---- Library functions ----
// For each: `ruled`, the value by the math-error rule; `plain`, the library
// function alone, equal to `ruled` wherever argument and result are finite
// (so that the block loops run it and apply the rule only where a number is
// not finite); `slope`, the derivative at a given the value r; `can_fail`.

template <FormulaOp>
struct Function;

struct CanFail {
  static constexpr bool can_fail = true;
};

template <>
struct Function<FormulaOp::log10> : CanFail {
  static double plain(double a) { return std::log10(a); }
  static double ruled(double a) { return checked::log10(a); }
  static double slope(double a, double) { return 1.0 / (a * std::log(10.0)); }
};
template <>
struct Function<FormulaOp::ln> : CanFail {
  static double plain(double a) { return std::log(a); }
  static double ruled(double a) { return checked::log(a); }
  static double slope(double a, double) { return 1.0 / a; }
};
template <>
struct Function<FormulaOp::sin> : CanFail {
  static double plain(double a) { return std::sin(a); }
  static double ruled(double a) { return checked::sin(a); }
  static double slope(double a, double) { return std::cos(a); }
};
template <>
struct Function<FormulaOp::cos> : CanFail {
  static double plain(double a) { return std::cos(a); }
  static double ruled(double a) { return checked::cos(a); }
  static double slope(double a, double) { return -std::sin(a); }
};
template <>
struct Function<FormulaOp::tan> : CanFail {
  static double plain(double a) { return std::tan(a); }
  static double ruled(double a) { return checked::tan(a); }
  static double slope(double, double r) { return 1.0 + r * r; }
};
template <>
struct Function<FormulaOp::exp> : CanFail {
  static double plain(double a) { return std::exp(a); }
  static double ruled(double a) { return checked::exp(a); }
  static double slope(double, double r) { return r; }
};
template <>
struct Function<FormulaOp::sqrt> : CanFail {
  static double plain(double a) { return std::sqrt(a); }
  static double ruled(double a) { return checked::sqrt(a); }
  static double slope(double, double r) { return r > 0 ? 0.5 / r : 0.0; }
};
template <>
struct Function<FormulaOp::atan> : CanFail {
  static double plain(double a) { return std::atan(a); }
  static double ruled(double a) { return checked::atan(a); }
  static double slope(double a, double) { return 1.0 / (1.0 + a * a); }
};
template <>
struct Function<FormulaOp::abs> {
  static constexpr bool can_fail = false;
  static double plain(double a) { return std::fabs(a); }
  static double ruled(double a) { return std::fabs(a); }
  static double slope(double a, double) { return a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0); }
};

// Runs `compute` (which may raise `math_error`) and tells through failed
// whether it did, leaving the flag as it was.
template <class Compute>
double with_rule(Compute compute, bool& failed) {
  const bool saved = math_error;
  math_error = false;
  const double r = compute();
  failed = math_error;
  math_error = saved;
  return r;
}

// ---- Dispatch: one case per operation ----

template <FormulaOp Op>
struct OpTag {
  static constexpr FormulaOp op = Op;
};

// Calls visit(OpTag<op>{}) for the instruction's operation, so that the
// evaluators choose what to do at compile time (shape(Op), arithmetic(Op),
// Function<Op>). Always inlined: the interpreter loops keep their state in
// registers only when the cases sit in the loop itself.
template <class Visit>
[[gnu::always_inline]] inline decltype(auto) visit_op(FormulaOp op, Visit&& visit) {
  switch (op) {
    case FormulaOp::constant: return visit(OpTag<FormulaOp::constant>{});
    case FormulaOp::variable: return visit(OpTag<FormulaOp::variable>{});
    case FormulaOp::parameter: return visit(OpTag<FormulaOp::parameter>{});
    case FormulaOp::add: return visit(OpTag<FormulaOp::add>{});
    case FormulaOp::subtract: return visit(OpTag<FormulaOp::subtract>{});
    case FormulaOp::multiply: return visit(OpTag<FormulaOp::multiply>{});
    case FormulaOp::divide: return visit(OpTag<FormulaOp::divide>{});
    case FormulaOp::power: return visit(OpTag<FormulaOp::power>{});
    case FormulaOp::add_operand: return visit(OpTag<FormulaOp::add_operand>{});
    case FormulaOp::subtract_operand: return visit(OpTag<FormulaOp::subtract_operand>{});
    case FormulaOp::multiply_operand: return visit(OpTag<FormulaOp::multiply_operand>{});
    case FormulaOp::divide_operand: return visit(OpTag<FormulaOp::divide_operand>{});
    case FormulaOp::power_operand: return visit(OpTag<FormulaOp::power_operand>{});
    case FormulaOp::operand_subtract: return visit(OpTag<FormulaOp::operand_subtract>{});
    case FormulaOp::operand_divide: return visit(OpTag<FormulaOp::operand_divide>{});
    case FormulaOp::operand_power: return visit(OpTag<FormulaOp::operand_power>{});
    case FormulaOp::integer_power: return visit(OpTag<FormulaOp::integer_power>{});
    case FormulaOp::negate: return visit(OpTag<FormulaOp::negate>{});
    case FormulaOp::log10: return visit(OpTag<FormulaOp::log10>{});
    case FormulaOp::ln: return visit(OpTag<FormulaOp::ln>{});
    case FormulaOp::sin: return visit(OpTag<FormulaOp::sin>{});
    case FormulaOp::cos: return visit(OpTag<FormulaOp::cos>{});
    case FormulaOp::tan: return visit(OpTag<FormulaOp::tan>{});
    case FormulaOp::exp: return visit(OpTag<FormulaOp::exp>{});
    case FormulaOp::sqrt: return visit(OpTag<FormulaOp::sqrt>{});
    case FormulaOp::atan: return visit(OpTag<FormulaOp::atan>{});
    case FormulaOp::abs: break;
  }
  return visit(OpTag<FormulaOp::abs>{});
}

}  // namespace tessel::formula_ops
