// Values and exact derivatives of a compiled formula at many points at once:
// forward differentiation along the program, every instruction over a block
// of points. Each stack entry knows which parameters it depends on, so that
// derivatives known to be 0 are never formed. The arithmetic is the same as
// in evaluate_formula_gradient, so both give the same numbers.
#pragma GCC optimize("O3")

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/math_rule.h"
#include "fit/formula.h"

namespace tessel {
namespace {

constexpr std::size_t kBlock = 64;
constexpr double kResultLimit = 1.0e15;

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
};

double library_value(FormulaOp op, double a) {
  switch (op) {
    case FormulaOp::log10: return checked::log10(a);
    case FormulaOp::ln: return checked::log(a);
    case FormulaOp::sin: return checked::sin(a);
    case FormulaOp::cos: return checked::cos(a);
    case FormulaOp::tan: return checked::tan(a);
    case FormulaOp::exp: return checked::exp(a);
    case FormulaOp::sqrt: return checked::sqrt(a);
    case FormulaOp::atan: return checked::atan(a);
    default: return std::fabs(a);
  }
}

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
    default: return a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0);
  }
}

// The library function over a block without the rule's checks: where every
// argument and every result is finite the checked functions give the same
// numbers. False, with the entry unchanged, when some point needs the rule.
template <class Value, class Slope>
bool plain_values(Entry& a, double* slope, double* r, std::size_t m, Value value, Slope slope_of) {
  for (std::size_t i = 0; i < m; ++i) r[i] = value(a.v[i]);
  double probe = 0.0;  // x * 0 is 0 for finite x and NaN otherwise
  for (std::size_t i = 0; i < m; ++i) probe += a.v[i] * 0.0 + r[i] * 0.0;
  if (probe != 0.0) return false;
  for (std::size_t i = 0; i < m; ++i) slope[i] = slope_of(a.v[i], r[i]);
  std::copy(r, r + m, a.v);
  return true;
}

bool plain_library_block(FormulaOp op, Entry& a, double* slope, double* r, std::size_t m) {
  switch (op) {
    case FormulaOp::exp:
      return plain_values(a, slope, r, m, [](double v) { return std::exp(v); }, [](double, double e) { return e; });
    case FormulaOp::ln:
      return plain_values(a, slope, r, m, [](double v) { return std::log(v); },
                          [](double v, double) { return 1.0 / v; });
    case FormulaOp::sqrt:
      return plain_values(a, slope, r, m, [](double v) { return std::sqrt(v); },
                          [](double, double e) { return e > 0 ? 0.5 / e : 0.0; });
    default: return false;  // the others point by point
  }
}

double integer_power_value(double a, int k, bool& failed) {
  const int m = k < 0 ? -k : k;
  double r = a;
  for (int i = 1; i < m; ++i) r *= a;
  if (k < 0) {
    if (r == 0.0) {
      failed = true;
      return 1.0;
    }
    r = 1.0 / r;
  }
  if (!std::isfinite(r)) {
    failed = true;
    return 1.0;
  }
  return r;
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

// a := a op b with derivatives. b's derivative blocks may be read only.
void combine(FormulaOp op, Entry& a, const Entry& b, int n, std::size_t m, GradientWorkspace& w) {
  double* av = a.v;
  const double* bv = b.v;
  const unsigned both = a.depends | b.depends;
  switch (op) {
    case FormulaOp::add:
    case FormulaOp::subtract: {
      const double sign = op == FormulaOp::add ? 1.0 : -1.0;
      for (int k = 0; k < n; ++k) {
        const bool in_a = a.depends >> k & 1, in_b = b.depends >> k & 1;
        if (!in_b) continue;
        double* d = a.d[k];
        const double* e = b.d[k];
        if (in_a) {
          if (sign > 0) for (std::size_t i = 0; i < m; ++i) d[i] += e[i];
          else for (std::size_t i = 0; i < m; ++i) d[i] -= e[i];
        } else {
          if (sign > 0) std::copy(e, e + m, d);
          else for (std::size_t i = 0; i < m; ++i) d[i] = -e[i];
        }
      }
      if (sign > 0) for (std::size_t i = 0; i < m; ++i) av[i] += bv[i];
      else for (std::size_t i = 0; i < m; ++i) av[i] -= bv[i];
      break;
    }
    case FormulaOp::multiply: {
      for (int k = 0; k < n; ++k) {
        const bool in_a = a.depends >> k & 1, in_b = b.depends >> k & 1;
        double* d = a.d[k];
        const double* e = b.d[k];
        // The zero terms are kept so that the numbers equal the point-by-point ones.
        if (in_a && in_b) for (std::size_t i = 0; i < m; ++i) d[i] = d[i] * bv[i] + av[i] * e[i];
        else if (in_a) for (std::size_t i = 0; i < m; ++i) d[i] = d[i] * bv[i] + av[i] * 0.0;
        else if (in_b) for (std::size_t i = 0; i < m; ++i) d[i] = 0.0 * bv[i] + av[i] * e[i];
      }
      for (std::size_t i = 0; i < m; ++i) av[i] *= bv[i];
      break;
    }
    case FormulaOp::divide: {
      int zeros = 0;
      double* q = w.operand_v;
      double* safe = w.slope_b;
      for (std::size_t i = 0; i < m; ++i) {
        zeros += bv[i] == 0.0;
        safe[i] = bv[i] == 0.0 ? 1.0 : bv[i];
        q[i] = av[i] / safe[i];
      }
      if (zeros) {
        w.any_zero = true;
        for (std::size_t i = 0; i < m; ++i)
          if (bv[i] == 0.0) w.zero[i] = 1;
      }
      for (int k = 0; k < n; ++k) {
        const bool in_a = a.depends >> k & 1, in_b = b.depends >> k & 1;
        double* d = a.d[k];
        const double* e = b.d[k];
        if (in_a && in_b) for (std::size_t i = 0; i < m; ++i) d[i] = (d[i] - q[i] * e[i]) / safe[i];
        else if (in_a) for (std::size_t i = 0; i < m; ++i) d[i] = (d[i] - q[i] * 0.0) / safe[i];
        else if (in_b) for (std::size_t i = 0; i < m; ++i) d[i] = (0.0 - q[i] * e[i]) / safe[i];
      }
      std::copy(q, q + m, av);
      break;
    }
    default: {  // power
      double* r = w.operand_v;
      double* slope_a = w.slope;
      double* slope_b = w.slope_b;
      for (std::size_t i = 0; i < m; ++i) {
        const int saved = math_error;
        math_error = 0;
        r[i] = checked::pow(av[i], bv[i]);
        const bool failed = math_error != 0;
        math_error = saved;
        if (failed) {
          w.failed[i] = 1;
          w.any_failed = true;
          slope_a[i] = slope_b[i] = 0.0;
          continue;
        }
        double sa = 0.0;
        if (av[i] != 0.0) sa = bv[i] * r[i] / av[i];
        else if (bv[i] == 1.0) sa = 1.0;
        slope_a[i] = sa;
        slope_b[i] = av[i] > 0.0 ? r[i] * std::log(av[i]) : 0.0;
      }
      for (int k = 0; k < n; ++k) {
        const bool in_a = a.depends >> k & 1, in_b = b.depends >> k & 1;
        double* d = a.d[k];
        const double* e = b.d[k];
        if (in_a && in_b) for (std::size_t i = 0; i < m; ++i) d[i] = slope_a[i] * d[i] + slope_b[i] * e[i];
        else if (in_a) for (std::size_t i = 0; i < m; ++i) d[i] = slope_a[i] * d[i] + slope_b[i] * 0.0;
        else if (in_b) for (std::size_t i = 0; i < m; ++i) d[i] = slope_a[i] * 0.0 + slope_b[i] * e[i];
      }
      std::copy(r, r + m, av);
      break;
    }
  }
  a.depends = both;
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
    switch (in.op) {
      case FormulaOp::constant:
      case FormulaOp::variable:
      case FormulaOp::parameter: {
        const OperandKind kind = in.op == FormulaOp::constant   ? OperandKind::constant
                                 : in.op == FormulaOp::variable ? OperandKind::variable
                                                                : OperandKind::parameter;
        load_operand(in, kind, w.stack[++top], x, p, m);
        break;
      }
      case FormulaOp::add:
      case FormulaOp::subtract:
      case FormulaOp::multiply:
      case FormulaOp::divide:
      case FormulaOp::power:
        --top;
        combine(in.op, w.stack[top], w.stack[top + 1], n, m, w);
        break;
      case FormulaOp::add_operand:
      case FormulaOp::subtract_operand:
      case FormulaOp::multiply_operand:
      case FormulaOp::divide_operand:
      case FormulaOp::power_operand:
        load_operand(in, in.operand, scratch, x, p, m);
        combine(stack_form(in.op), w.stack[top], scratch, n, m, w);
        break;
      case FormulaOp::operand_subtract:
      case FormulaOp::operand_divide:
      case FormulaOp::operand_power: {
        // operand op top: work in the scratch entry, then swap it in.
        load_operand(in, in.operand, scratch, x, p, m);
        Entry& t = w.stack[top];
        combine(stack_form(in.op), scratch, t, n, m, w);
        std::swap(scratch, t);
        break;
      }
      case FormulaOp::integer_power: {
        Entry& a = w.stack[top];
        double* slope = w.slope;
        for (std::size_t i = 0; i < m; ++i) {
          bool failed = false;
          const double r = integer_power_value(a.v[i], in.index, failed);
          bool slope_failed = false;
          slope[i] = failed ? 0.0
                            : (in.index == 1 ? 1.0 : in.index * integer_power_value(a.v[i], in.index - 1, slope_failed));
          if (failed) {
            w.failed[i] = 1;
            w.any_failed = true;
          }
          a.v[i] = r;
        }
        scale_derivatives(a, slope, n, m);
        break;
      }
      case FormulaOp::negate: {
        Entry& a = w.stack[top];
        for (std::size_t i = 0; i < m; ++i) a.v[i] = -a.v[i];
        for (int k = 0; k < n; ++k)
          if (a.depends >> k & 1)
            for (std::size_t i = 0; i < m; ++i) a.d[k][i] = -a.d[k][i];
        break;
      }
      default: {
        Entry& a = w.stack[top];
        double* slope = w.slope;
        if (plain_library_block(in.op, a, slope, w.operand_v, m)) {
          scale_derivatives(a, slope, n, m);
          break;
        }
        for (std::size_t i = 0; i < m; ++i) {
          const int saved = math_error;
          math_error = 0;
          const double r = library_value(in.op, a.v[i]);
          const bool failed = math_error != 0;
          math_error = saved;
          slope[i] = failed ? 0.0 : library_slope(in.op, a.v[i], r);
          if (failed) {
            w.failed[i] = 1;
            w.any_failed = true;
          }
          a.v[i] = r;
        }
        scale_derivatives(a, slope, n, m);
        break;
      }
    }
  }
  const Entry& result = w.stack[top];
  for (std::size_t i = 0; i < m; ++i) {
    double v = result.v[i];
    std::uint8_t bad = w.failed[i];
    bool replaced = false;
    if (w.zero[i]) {
      v = 0.0;
      bad = 1;
      replaced = true;
    } else if (!(v < kResultLimit) || std::isnan(v) || std::isinf(v)) {
      v = 1.0;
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
  const int saved = math_error;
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
  math_error = saved | (any ? 1 : 0);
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
