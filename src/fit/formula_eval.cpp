// Evaluating a compiled formula at one point: the value alone, and the value
// with its exact derivatives (forward differentiation along the program).
// Both run the same interpreter over a different kind of stack entry. This is
// the reference the block evaluators are tested against.
#include <cmath>
#include <vector>

#include "base/math_rule.h"
#include "fit/formula.h"
#include "fit/formula_ops.h"
#include "fit/formula_raw.h"

namespace tessel {
namespace {

namespace ops = formula_ops;

constexpr int kMaxStack = 64;

double operand_value(OperandKind kind, const FormulaInstruction& in, double x, const double* p) {
  switch (kind) {
    case OperandKind::constant: return in.value;
    case OperandKind::variable: return x;
    default: return p[in.index];
  }
}

// Runs the program over `stack` (at least f.stack_depth entries). Returns
// false when a divisor of 0 stopped it; top is the index of the result.
template <class Lane>
bool interpret(const std::vector<FormulaInstruction>& program, Lane& lane, typename Lane::Entry* stack, int& top) {
  top = -1;
  for (const FormulaInstruction& in : program) {
    const bool going = ops::visit_op(in.op, [&](auto tag) {
      constexpr FormulaOp op = decltype(tag)::op;
      constexpr ops::Shape shape = ops::shape(op);
      if constexpr (shape == ops::Shape::push) {
        lane.load(stack[++top], ops::pushed_kind(op), in);
      } else if constexpr (shape == ops::Shape::binary) {
        --top;
        return lane.template combine<op>(stack[top], stack[top + 1]);
      } else if constexpr (shape == ops::Shape::right_operand) {
        typename Lane::Entry b;
        lane.load(b, in.operand, in);
        return lane.template combine<ops::arithmetic(op)>(stack[top], b);
      } else if constexpr (shape == ops::Shape::left_operand) {
        typename Lane::Entry a;
        lane.load(a, in.operand, in);
        if (!lane.template combine<ops::arithmetic(op)>(a, stack[top])) return false;
        stack[top] = a;
      } else if constexpr (shape == ops::Shape::integer_power) {
        lane.integer_power(stack[top], in.index);
      } else if constexpr (shape == ops::Shape::negate) {
        lane.negate(stack[top]);
      } else {
        lane.template function<ops::Function<op>>(stack[top]);
      }
      return true;
    });
    if (!going) return false;
  }
  return true;
}

// Entries big enough for the program: on the machine stack when small.
template <class Entry>
struct Stack {
  Entry local[kMaxStack];
  std::vector<Entry> large;
  Entry* for_depth(int depth) {
    if (depth <= kMaxStack) return local;
    large.resize(static_cast<std::size_t>(depth));
    return large.data();
  }
};

// The value alone; failures raise `math_error` as they happen.
struct ValueLane {
  using Entry = double;
  double x;
  const double* p;

  void load(double& e, OperandKind kind, const FormulaInstruction& in) const { e = operand_value(kind, in, x, p); }

  template <FormulaOp op>
  bool combine(double& a, double b) const {
    if constexpr (op == FormulaOp::add) a += b;
    else if constexpr (op == FormulaOp::subtract) a -= b;
    else if constexpr (op == FormulaOp::multiply) a *= b;
    else if constexpr (op == FormulaOp::divide) {
      if (ops::stops_formula(b)) return false;
      a /= b;
    } else {
      a = ops::power_value(a, b);
    }
    return true;
  }

  void integer_power(double& a, int k) const {
    bool failed = false;
    a = ops::integer_power_value(a, k, failed);
    if (failed) math_error = true;
  }
  void negate(double& a) const { a = -a; }
  template <class F>
  void function(double& a) const {
    a = F::ruled(a);
  }
};

// One stack entry with its derivatives. As in the block evaluators, only the
// derivatives by parameters the entry depends on are formed; the others are 0
// (and stay 0 where a slope is not finite).
struct Dual {
  double v;
  unsigned depends;
  double d[kMaxParams];
  bool on(int k) const { return depends >> k & 1; }
};

// The value with its derivatives by every parameter. A failed operation
// raises `math_error`; its value is the constant of the rule, so its
// derivatives are 0.
struct DualLane {
  using Entry = Dual;
  double x;
  const double* p;
  int n;

  void load(Dual& e, OperandKind kind, const FormulaInstruction& in) const {
    e.v = operand_value(kind, in, x, p);
    e.depends = 0;
    if (kind == OperandKind::parameter) {
      e.depends = 1u << in.index;
      e.d[in.index] = 1.0;
    }
  }

  // a.d[k] := rule(da, db) where either operand depends on parameter k, the
  // other's derivative being 0. For a sum or a difference a derivative of a
  // alone stays as it is.
  template <bool sum, class Rule>
  void derive(Dual& a, const Dual& b, Rule rule) const {
    for (int k = 0; k < n; ++k) {
      if (a.on(k) && b.on(k)) a.d[k] = rule(a.d[k], b.d[k]);
      else if (b.on(k)) a.d[k] = rule(0.0, b.d[k]);
      else if (!sum && a.on(k)) a.d[k] = rule(a.d[k], 0.0);
    }
    a.depends |= b.depends;
  }

  template <FormulaOp op>
  bool combine(Dual& a, const Dual& b) const {
    if constexpr (op == FormulaOp::add) {
      a.v += b.v;
      derive<true>(a, b, [](double da, double db) { return ops::sum_derivative(da, db); });
    } else if constexpr (op == FormulaOp::subtract) {
      a.v -= b.v;
      derive<true>(a, b, [](double da, double db) { return ops::difference_derivative(da, db); });
    } else if constexpr (op == FormulaOp::multiply) {
      const double av = a.v, bv = b.v;
      derive<false>(a, b, [av, bv](double da, double db) { return ops::product_derivative(av, da, bv, db); });
      a.v *= b.v;
    } else if constexpr (op == FormulaOp::divide) {
      if (ops::stops_formula(b.v)) return false;
      const double q = a.v / b.v, bv = b.v;
      derive<false>(a, b, [q, bv](double da, double db) { return ops::quotient_derivative(q, da, bv, db); });
      a.v = q;
    } else {
      bool failed = false;
      const double r = ops::with_rule([&] { return ops::power_value(a.v, b.v); }, failed);
      if (failed) return fail(a, r);
      const ops::PowerSlopes s = ops::power_slopes(a.v, b.v, r);
      derive<false>(a, b, [s](double da, double db) { return ops::power_derivative(s, da, db); });
      a.v = r;
    }
    return true;
  }

  bool fail(Dual& a, double r) const {
    math_error = true;
    a.v = r;
    a.depends = 0;
    return true;
  }
  void scale(Dual& a, double slope) const {
    for (int k = 0; k < n; ++k)
      if (a.on(k)) a.d[k] *= slope;
  }
  void integer_power(Dual& a, int k) const {
    bool failed = false;
    const double r = ops::integer_power_value(a.v, k, failed);
    if (failed) {
      fail(a, r);
      return;
    }
    scale(a, ops::integer_power_slope(a.v, k));
    a.v = r;
  }
  void negate(Dual& a) const {
    a.v = -a.v;
    for (int k = 0; k < n; ++k)
      if (a.on(k)) a.d[k] = -a.d[k];
  }
  template <class F>
  void function(Dual& a) const {
    bool failed = false;
    const double r = ops::with_rule([&] { return F::ruled(a.v); }, failed);
    if (failed) {
      fail(a, r);
      return;
    }
    scale(a, F::slope(a.v, r));
    a.v = r;
  }
};

}  // namespace

double evaluate_formula_raw(const PreparedFormula& f, double x, const double* p, bool& divided_by_zero) {
  Stack<double> entries;
  double* stack = entries.for_depth(f.stack_depth);
  ValueLane lane{x, p};
  int top = -1;
  divided_by_zero = !interpret(f.program, lane, stack, top);
  if (divided_by_zero) {
    math_error = true;
    return ops::kStoppedResult;
  }
  return top < 0 ? 0.0 : stack[top];
}

double evaluate_formula(const PreparedFormula& f, double x, const double* p) {
  bool divided_by_zero = false;
  const double v = evaluate_formula_raw(f, x, p, divided_by_zero);
  if (divided_by_zero || f.program.empty()) return v;
  if (ops::result_replaced(v)) {
    math_error = true;
    return ops::kReplacedResult;
  }
  return v;
}

double evaluate_formula_gradient(const PreparedFormula& f, double x, const double* p, double* gradient) {
  const int n = f.param_count;
  Stack<Dual> entries;
  Dual* stack = entries.for_depth(f.stack_depth);
  DualLane lane{x, p, n};
  auto zero_result = [&](double v) {
    for (int k = 0; k < n; ++k) gradient[k] = 0.0;
    return v;
  };
  int top = -1;
  if (!interpret(f.program, lane, stack, top)) {
    math_error = true;
    return zero_result(ops::kStoppedResult);
  }
  if (top < 0) return zero_result(0.0);
  const Dual& result = stack[top];
  if (ops::result_replaced(result.v)) {
    math_error = true;
    return zero_result(ops::kReplacedResult);
  }
  for (int k = 0; k < n; ++k) gradient[k] = result.on(k) && std::isfinite(result.d[k]) ? result.d[k] : 0.0;
  return result.v;
}

}  // namespace tessel
