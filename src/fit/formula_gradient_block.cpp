// Values and exact derivatives of a compiled formula at many points at once:
// forward differentiation along the program, every instruction over a block
// of points. Each stack entry knows which parameters it depends on, so that
// derivatives known to be 0 are never formed. The arithmetic comes from
// formula_ops.h, as in evaluate_formula_gradient, so both give the same
// numbers.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/math_rule.h"
#include "fit/formula.h"
#include "fit/formula_ops.h"

namespace tessel {
namespace {

namespace ops = formula_ops;

constexpr std::size_t kBlock = 64;

struct Entry {
  double* v;                 // values
  double* d[kMaxParams];     // own derivative blocks, meaningful where `depends` has the bit
  unsigned depends = 0;
};

struct GradientWorkspace {
  std::vector<double> storage;
  std::vector<Entry> stack;
  double operand_v[kBlock];
  double slope[kBlock];
  double slope_b[kBlock];
  std::uint8_t failed[kBlock];
  std::uint8_t zero[kBlock];
  bool any_failed = false;
  bool any_zero = false;

  // The points where the operation being run failed.
  std::uint8_t failed_now[kBlock];
  bool any_failed_now = false;

  void mark_failed(std::size_t i) {
    if (!any_failed_now) {
      std::memset(failed_now, 0, sizeof failed_now);
      any_failed_now = true;
    }
    failed_now[i] = failed[i] = 1;
    any_failed = true;
  }
  // A failed operation's value is the constant of the rule: its derivatives
  // are 0 there.
  void clear_failed(Entry& a, int n, std::size_t m) {
    if (!any_failed_now) return;
    any_failed_now = false;
    for (int k = 0; k < n; ++k)
      if (a.depends >> k & 1)
        for (std::size_t i = 0; i < m; ++i)
          if (failed_now[i]) a.d[k][i] = 0.0;
  }
};

// The library function over a block without the rule's checks, where every
// argument and every result is finite. False, with the entry unchanged, when
// some point needs the rule.
template <class F>
bool plain_function_block(Entry& a, double* slope, double* r, std::size_t m) {
  for (std::size_t i = 0; i < m; ++i) r[i] = F::plain(a.v[i]);
  double probe = 0.0;  // x * 0 is 0 for finite x and NaN otherwise
  for (std::size_t i = 0; i < m; ++i) probe += a.v[i] * 0.0 + r[i] * 0.0;
  if (probe != 0.0) return false;
  for (std::size_t i = 0; i < m; ++i) slope[i] = F::slope(a.v[i], r[i]);
  std::copy(r, r + m, a.v);
  return true;
}

// The operand of an instruction as an entry: without derivatives, or with the
// unit derivative of its parameter.
void load_operand(const FormulaInstruction& in, OperandKind kind, Entry& e, const double* x, const double* p,
                  std::size_t m) {
  e.depends = 0;
  if (kind == OperandKind::variable) {
    std::copy(x, x + m, e.v);
    return;
  }
  const double value = kind == OperandKind::constant ? in.value : p[in.index];
  std::fill(e.v, e.v + m, value);
  if (kind == OperandKind::parameter) {
    e.depends = 1u << in.index;
    std::fill(e.d[in.index], e.d[in.index] + m, 1.0);
  }
}

void scale_derivatives(Entry& a, const double* slope, int n, std::size_t m) {
  for (int k = 0; k < n; ++k) {
    if (!(a.depends >> k & 1)) continue;
    double* d = a.d[k];
    for (std::size_t i = 0; i < m; ++i) d[i] *= slope[i];
  }
}

// Derivative k of a := rule(i, da, db), where an operand that does not depend
// on parameter k has the derivative 0 (written out, so that the numbers equal
// the point-by-point ones).
template <class Rule>
void derivative_loop(Entry& a, const Entry& b, int k, std::size_t m, Rule rule) {
  const bool in_a = a.depends >> k & 1, in_b = b.depends >> k & 1;
  double* d = a.d[k];
  const double* e = b.d[k];
  if (in_a && in_b) for (std::size_t i = 0; i < m; ++i) d[i] = rule(i, d[i], e[i]);
  else if (in_a) for (std::size_t i = 0; i < m; ++i) d[i] = rule(i, d[i], 0.0);
  else if (in_b) for (std::size_t i = 0; i < m; ++i) d[i] = rule(i, 0.0, e[i]);
}

// a := a op b with derivatives, op one of add, subtract, multiply, divide,
// power. b's derivative blocks may be read only.
template <FormulaOp op>
void combine(Entry& a, const Entry& b, int n, std::size_t m, GradientWorkspace& w) {
  double* av = a.v;
  const double* bv = b.v;
  if constexpr (op == FormulaOp::add || op == FormulaOp::subtract) {
    for (int k = 0; k < n; ++k) {
      if (!(b.depends >> k & 1)) continue;  // a's derivative stays
      if (!(a.depends >> k & 1)) {
        // b's derivative alone: copied (or negated) rather than added to 0.
        const double* e = b.d[k];
        if constexpr (op == FormulaOp::add) std::copy(e, e + m, a.d[k]);
        else for (std::size_t i = 0; i < m; ++i) a.d[k][i] = -e[i];
        continue;
      }
      if constexpr (op == FormulaOp::add)
        derivative_loop(a, b, k, m, [](std::size_t, double da, double db) { return ops::sum_derivative(da, db); });
      else
        derivative_loop(a, b, k, m,
                        [](std::size_t, double da, double db) { return ops::difference_derivative(da, db); });
    }
    if constexpr (op == FormulaOp::add) for (std::size_t i = 0; i < m; ++i) av[i] += bv[i];
    else for (std::size_t i = 0; i < m; ++i) av[i] -= bv[i];
  } else if constexpr (op == FormulaOp::multiply) {
    for (int k = 0; k < n; ++k)
      derivative_loop(a, b, k, m, [av, bv](std::size_t i, double da, double db) {
        return ops::product_derivative(av[i], da, bv[i], db);
      });
    for (std::size_t i = 0; i < m; ++i) av[i] *= bv[i];
  } else if constexpr (op == FormulaOp::divide) {
    int zeros = 0;
    double* q = w.operand_v;
    double* safe = w.slope_b;
    for (std::size_t i = 0; i < m; ++i) {
      const bool stops = ops::stops_formula(bv[i]);
      zeros += stops;
      safe[i] = stops ? 1.0 : bv[i];
      q[i] = av[i] / safe[i];
    }
    if (zeros) {
      w.any_zero = true;
      for (std::size_t i = 0; i < m; ++i)
        if (ops::stops_formula(bv[i])) w.zero[i] = 1;
    }
    for (int k = 0; k < n; ++k)
      derivative_loop(a, b, k, m, [q, safe](std::size_t i, double da, double db) {
        return ops::quotient_derivative(q[i], da, safe[i], db);
      });
    std::copy(q, q + m, av);
  } else {
    double* r = w.operand_v;
    double* slope_a = w.slope;
    double* slope_b = w.slope_b;
    for (std::size_t i = 0; i < m; ++i) {
      bool failed = false;
      r[i] = ops::with_rule([&] { return ops::power_value(av[i], bv[i]); }, failed);
      ops::PowerSlopes s;
      if (failed) {
        w.mark_failed(i);
      } else {
        s = ops::power_slopes(av[i], bv[i], r[i]);
      }
      slope_a[i] = s.base;
      slope_b[i] = s.exponent;
    }
    for (int k = 0; k < n; ++k)
      derivative_loop(a, b, k, m, [slope_a, slope_b](std::size_t i, double da, double db) {
        return ops::power_derivative({slope_a[i], slope_b[i]}, da, db);
      });
    std::copy(r, r + m, av);
    a.depends |= b.depends;
    w.clear_failed(a, n, m);
    return;
  }
  a.depends |= b.depends;
}

// Derivative k of point i goes to gradients[i * point_stride + k * param_stride].
struct GradientLayout {
  std::size_t point_stride;
  std::size_t param_stride;
};

void run_gradient_block(const PreparedFormula& f, const double* x, std::size_t m, const double* p, double* values,
                        double* gradients, GradientLayout layout, std::uint8_t* flags, GradientWorkspace& w,
                        Entry& scratch, bool& any_error) {
  const int n = f.param_count;
  w.any_failed = w.any_zero = false;
  std::memset(w.failed, 0, m);
  std::memset(w.zero, 0, m);
  int top = -1;
  for (const FormulaInstruction& in : f.program) {
    ops::visit_op(in.op, [&](auto tag) {
      constexpr FormulaOp op = decltype(tag)::op;
      constexpr ops::Shape shape = ops::shape(op);
      if constexpr (shape == ops::Shape::push) {
        load_operand(in, ops::pushed_kind(op), w.stack[++top], x, p, m);
      } else if constexpr (shape == ops::Shape::binary) {
        --top;
        combine<op>(w.stack[top], w.stack[top + 1], n, m, w);
      } else if constexpr (shape == ops::Shape::right_operand) {
        load_operand(in, in.operand, scratch, x, p, m);
        combine<ops::arithmetic(op)>(w.stack[top], scratch, n, m, w);
      } else if constexpr (shape == ops::Shape::left_operand) {
        // operand op top: work in the scratch entry, then swap it in.
        load_operand(in, in.operand, scratch, x, p, m);
        Entry& t = w.stack[top];
        combine<ops::arithmetic(op)>(scratch, t, n, m, w);
        std::swap(scratch, t);
      } else if constexpr (shape == ops::Shape::negate) {
        Entry& a = w.stack[top];
        for (std::size_t i = 0; i < m; ++i) a.v[i] = -a.v[i];
        for (int k = 0; k < n; ++k)
          if (a.depends >> k & 1)
            for (std::size_t i = 0; i < m; ++i) a.d[k][i] = -a.d[k][i];
      } else {
        Entry& a = w.stack[top];
        double* slope = w.slope;
        if constexpr (shape == ops::Shape::integer_power) {
          for (std::size_t i = 0; i < m; ++i) {
            bool failed = false;
            const double r = ops::integer_power_value(a.v[i], in.index, failed);
            slope[i] = failed ? 0.0 : ops::integer_power_slope(a.v[i], in.index);
            if (failed) w.mark_failed(i);
            a.v[i] = r;
          }
        } else {
          using F = ops::Function<op>;
          if (!plain_function_block<F>(a, slope, w.operand_v, m)) {
            for (std::size_t i = 0; i < m; ++i) {
              bool failed = false;
              const double r = ops::with_rule([&] { return F::ruled(a.v[i]); }, failed);
              slope[i] = failed ? 0.0 : F::slope(a.v[i], r);
              if (failed) w.mark_failed(i);
              a.v[i] = r;
            }
          }
        }
        scale_derivatives(a, slope, n, m);
        w.clear_failed(a, n, m);
      }
    });
  }
  const Entry& result = w.stack[top];
  for (std::size_t i = 0; i < m; ++i) {
    double v = result.v[i];
    std::uint8_t bad = w.failed[i];
    bool replaced = false;
    if (w.zero[i]) {
      v = ops::kStoppedResult;
      bad = 1;
      replaced = true;
    } else if (ops::result_replaced(v)) {
      v = ops::kReplacedResult;
      bad = 1;
      replaced = true;
    }
    values[i] = v;
    flags[i] = bad;
    any_error |= bad != 0;
    double* g = gradients + i * layout.point_stride;
    for (int k = 0; k < n; ++k) {
      const double d = (result.depends >> k & 1) ? result.d[k][i] : 0.0;
      g[k * layout.param_stride] = replaced || !std::isfinite(d) ? 0.0 : d;
    }
  }
}

}  // namespace

namespace {

void gradient_blocks(const PreparedFormula& f, const double* x, std::size_t count, const double* p, double* values,
                     double* gradients, GradientLayout layout, std::uint8_t* error_flags) {
  const int n = f.param_count;
  thread_local GradientWorkspace w;
  thread_local std::vector<std::uint8_t> own_flags;
  if (!error_flags) {
    own_flags.resize(count);
    error_flags = own_flags.data();
  }
  if (f.program.empty()) {
    std::fill(values, values + count, 0.0);
    for (std::size_t i = 0; i < count; ++i)
      for (int k = 0; k < n; ++k) gradients[i * layout.point_stride + k * layout.param_stride] = 0.0;
    std::fill(error_flags, error_flags + count, 0);
    return;
  }
  // Every stack entry and the scratch entry own a value block and one block
  // per parameter.
  const std::size_t entries = static_cast<std::size_t>(std::max(f.stack_depth, 1)) + 1;
  const std::size_t per_entry = static_cast<std::size_t>(n + 1) * kBlock;
  w.storage.resize(entries * per_entry);
  w.stack.resize(entries);
  const bool saved = math_error;
  bool any = false;
  for (std::size_t start = 0; start < count; start += kBlock) {
    const std::size_t m = std::min(kBlock, count - start);
    for (std::size_t e = 0; e < entries; ++e) {
      double* base = w.storage.data() + e * per_entry;
      w.stack[e].v = base;
      for (int k = 0; k < n; ++k) w.stack[e].d[k] = base + static_cast<std::size_t>(k + 1) * kBlock;
      w.stack[e].depends = 0;
    }
    Entry& scratch = w.stack[entries - 1];
    run_gradient_block(f, x + start, m, p, values + start, gradients + start * layout.point_stride, layout,
                       error_flags + start, w, scratch, any);
  }
  math_error = saved || any;
}

}  // namespace

void evaluate_formula_gradient_block(const PreparedFormula& f, const double* x, std::size_t count, const double* p,
                                     double* values, double* gradients, std::uint8_t* error_flags) {
  gradient_blocks(f, x, count, p, values, gradients, {kMaxParams, 1}, error_flags);
}

void evaluate_formula_gradient_columns(const PreparedFormula& f, const double* x, std::size_t count, const double* p,
                                       double* values, double* columns, std::size_t column_stride,
                                       std::uint8_t* error_flags) {
  gradient_blocks(f, x, count, p, values, columns, {1, column_stride}, error_flags);
}

}  // namespace tessel
