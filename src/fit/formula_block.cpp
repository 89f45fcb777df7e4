// Evaluating a compiled formula at many points at once: every instruction
// runs over a block of points, so that the cost of reading the program is
// shared by the whole block and the arithmetic loops vectorise. Exceptional
// points (math errors, division by 0) are found by cheap whole-block tests and
// only then looked at one by one.

// The block loops are meant to vectorise: this file is optimised further than
// the default of the build.
#pragma GCC optimize("O3")

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/math_rule.h"
#include "fit/formula.h"
#include "fit/formula_raw.h"

namespace tessel {
namespace {

constexpr std::size_t kBlock = 256;
constexpr double kResultLimit = 1.0e15;

struct Workspace {
  std::vector<double> storage;  // stack_depth + 1 blocks of kBlock values
  std::vector<double*> slots;   // the stack entries; `spare` is the extra block
  double* spare = nullptr;
  std::uint8_t divided_by_zero[kBlock];
  std::uint8_t failed[kBlock];
  double operand[kBlock];
  double result[kBlock];
  bool any_zero = false;
  bool any_failed = false;

  void mark_failed(std::size_t i) {
    failed[i] = 1;
    any_failed = true;
  }
};

// Nonzero when some value is not finite: x * 0 is 0 for every finite x and
// NaN otherwise. Written with explicit vectors, because the compiler may not
// reorder a floating-point sum by itself.
typedef double Lanes __attribute__((vector_size(16)));
int finiteness_probe(const double* a, std::size_t m) {
  Lanes first = {0.0, 0.0}, second = {0.0, 0.0};
  std::size_t i = 0;
  for (; i + 4 <= m; i += 4) {
    Lanes u, v;
    std::memcpy(&u, a + i, sizeof u);
    std::memcpy(&v, a + i + 2, sizeof v);
    first += u * 0.0;
    second += v * 0.0;
  }
  double total = first[0] + first[1] + second[0] + second[1];
  for (; i < m; ++i) total += a[i] * 0.0;
  return total == 0.0 ? 0 : 1;
}

// The library function over a block. The plain function runs first; where
// its argument or result is not finite, the checked function of the
// math-error rule gives the value instead and the point is marked. The two
// agree wherever both argument and result are finite.
template <class Plain, class Checked>
void library_block(double*& a, std::size_t m, Workspace& w, Plain plain, Checked checked_fn) {
  double* r = w.spare;
  for (std::size_t i = 0; i < m; ++i) r[i] = plain(a[i]);
  if (finiteness_probe(a, m) + finiteness_probe(r, m) == 0) {
    // The results become the stack entry; the arguments' block is spare now.
    std::swap(a, w.spare);
    return;
  }
  for (std::size_t i = 0; i < m; ++i) {
    if (std::isfinite(a[i]) && std::isfinite(r[i])) {
      a[i] = r[i];
      continue;
    }
    a[i] = checked_fn(a[i]);
    if (math_error) {
      w.mark_failed(i);
      math_error = 0;
    }
  }
}

void power_block(double* a, const double* b, std::size_t m, Workspace& w, bool swapped) {
  for (std::size_t i = 0; i < m; ++i) {
    a[i] = swapped ? checked::pow(b[i], a[i]) : checked::pow(a[i], b[i]);
    if (math_error) {
      w.mark_failed(i);
      math_error = 0;
    }
  }
}

// Repeated products; a negative k divides 1 by the product. A product that
// is not finite, or 0 under a negative k, follows the rule (1.0 and marked).
void integer_power_block(double* a, std::size_t m, int k, Workspace& w) {
  const int n = k < 0 ? -k : k;
  if (n == 2) {
    for (std::size_t i = 0; i < m; ++i) a[i] = a[i] * a[i];
  } else if (n == 3) {
    for (std::size_t i = 0; i < m; ++i) a[i] = a[i] * a[i] * a[i];
  } else {
    for (std::size_t i = 0; i < m; ++i) {
      const double base = a[i];
      double r = base;
      for (int j = 1; j < n; ++j) r *= base;
      a[i] = r;
    }
  }
  int zeros = 0;
  if (k < 0)
    for (std::size_t i = 0; i < m; ++i) zeros += a[i] == 0.0;
  if (zeros == 0 && finiteness_probe(a, m) == 0) {
    if (k < 0)
      for (std::size_t i = 0; i < m; ++i) a[i] = 1.0 / a[i];
    return;
  }
  for (std::size_t i = 0; i < m; ++i) {
    const double r = a[i];
    if (!std::isfinite(r) || (k < 0 && r == 0.0)) {
      a[i] = 1.0;
      w.mark_failed(i);
    } else if (k < 0) {
      a[i] = 1.0 / r;
    }
  }
}

// a / b, or b / a when swapped; a divisor of exactly 0 marks the point (the
// whole formula is then 0 there) and divides by 1 instead.
void divide_block(double* a, const double* b, std::size_t m, Workspace& w, bool swapped) {
  int zeros = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const double divisor = swapped ? a[i] : b[i];
    const double dividend = swapped ? b[i] : a[i];
    zeros += divisor == 0.0;
    a[i] = dividend / (divisor == 0.0 ? 1.0 : divisor);
  }
  if (zeros == 0) return;
  w.any_zero = true;
  // The quotients are already formed; find the zero divisors again from b
  // (not swapped) or from the marks left by the substituted 1.
  for (std::size_t i = 0; i < m; ++i)
    if ((swapped ? w.operand[i] : b[i]) == 0.0) w.divided_by_zero[i] = 1;
}

// The arithmetic operators with their right operand b (a block or one value).
template <class B>
void arithmetic_block(FormulaOp op, double* a, B b, std::size_t m, Workspace& w) {
  switch (op) {
    case FormulaOp::add:
    case FormulaOp::add_operand:
      for (std::size_t i = 0; i < m; ++i) a[i] += b(i);
      break;
    case FormulaOp::subtract:
    case FormulaOp::subtract_operand:
      for (std::size_t i = 0; i < m; ++i) a[i] -= b(i);
      break;
    case FormulaOp::operand_subtract:
      for (std::size_t i = 0; i < m; ++i) a[i] = b(i) - a[i];
      break;
    case FormulaOp::multiply:
    case FormulaOp::multiply_operand:
      for (std::size_t i = 0; i < m; ++i) a[i] *= b(i);
      break;
    case FormulaOp::divide:
    case FormulaOp::divide_operand: {
      double* divisor = w.result;
      for (std::size_t i = 0; i < m; ++i) divisor[i] = b(i);
      divide_block(a, divisor, m, w, false);
      break;
    }
    case FormulaOp::operand_divide: {
      double* dividend = w.result;
      for (std::size_t i = 0; i < m; ++i) dividend[i] = b(i);
      // Keep the divisors (the stack entries) to find zeros afterwards.
      std::copy(a, a + m, w.operand);
      divide_block(a, dividend, m, w, true);
      break;
    }
    case FormulaOp::power:
    case FormulaOp::power_operand: {
      double* exponent = w.result;
      for (std::size_t i = 0; i < m; ++i) exponent[i] = b(i);
      power_block(a, exponent, m, w, false);
      break;
    }
    case FormulaOp::operand_power: {
      double* base = w.result;
      for (std::size_t i = 0; i < m; ++i) base[i] = b(i);
      power_block(a, base, m, w, true);
      break;
    }
    default: break;
  }
}

double scalar_operand(OperandKind kind, int index, double value, const double* p, const double* uniform) {
  return kind == OperandKind::constant ? value : kind == OperandKind::parameter ? p[index] : uniform[index];
}

template <class L, class R>
void fused_loop(FormulaOp op, double* a, L l, R r, std::size_t m) {
  switch (op) {
    case FormulaOp::add_operand:
      for (std::size_t i = 0; i < m; ++i) a[i] = l(i) + r(i);
      break;
    case FormulaOp::subtract_operand:
      for (std::size_t i = 0; i < m; ++i) a[i] = l(i) - r(i);
      break;
    default:
      for (std::size_t i = 0; i < m; ++i) a[i] = l(i) * r(i);
      break;
  }
}

// An instruction with both operands given: at least one of them is x (a pair
// of values free of x is a uniform part of its own).
void fused_block(const FormulaInstruction& in, double* a, const double* x, const double* p, const double* uniform,
                 std::size_t m) {
  auto xs = [x](std::size_t i) { return x[i]; };
  const bool left_x = in.left == OperandKind::variable;
  const bool right_x = in.operand == OperandKind::variable;
  if (left_x && right_x) {
    fused_loop(in.op, a, xs, xs, m);
  } else if (left_x) {
    const double v = scalar_operand(in.operand, in.index, in.value, p, uniform);
    fused_loop(in.op, a, xs, [v](std::size_t) { return v; }, m);
  } else {
    const double v = scalar_operand(in.left, in.left_index, in.left_value, p, uniform);
    fused_loop(in.op, a, [v](std::size_t) { return v; }, xs, m);
  }
}

void run_block(const std::vector<FormulaInstruction>& program, const double* x, std::size_t m, const double* p,
               const double* uniform, double* out, std::uint8_t* flags, Workspace& w, bool& any_error) {
  w.any_zero = w.any_failed = false;
  std::memset(w.divided_by_zero, 0, m);
  std::memset(w.failed, 0, m);
  int top = -1;
  auto slot = [&](int s) -> double*& { return w.slots[static_cast<std::size_t>(s)]; };
  for (const FormulaInstruction& in : program) {
    switch (in.op) {
      case FormulaOp::constant:
        ++top;
        std::fill(slot(top), slot(top) + m, in.value);
        break;
      case FormulaOp::variable:
        ++top;
        std::copy(x, x + m, slot(top));
        break;
      case FormulaOp::parameter:
        ++top;
        std::fill(slot(top), slot(top) + m, p[in.index]);
        break;
      case FormulaOp::negate: {
        double* a = slot(top);
        for (std::size_t i = 0; i < m; ++i) a[i] = -a[i];
        break;
      }
      case FormulaOp::abs: {
        double* a = slot(top);
        for (std::size_t i = 0; i < m; ++i) a[i] = std::fabs(a[i]);
        break;
      }
      case FormulaOp::integer_power: integer_power_block(slot(top), m, in.index, w); break;
      case FormulaOp::log10:
        library_block(slot(top), m, w, [](double v) { return std::log10(v); }, checked::log10);
        break;
      case FormulaOp::ln:
        library_block(slot(top), m, w, [](double v) { return std::log(v); }, checked::log);
        break;
      case FormulaOp::sin:
        library_block(slot(top), m, w, [](double v) { return std::sin(v); }, checked::sin);
        break;
      case FormulaOp::cos:
        library_block(slot(top), m, w, [](double v) { return std::cos(v); }, checked::cos);
        break;
      case FormulaOp::tan:
        library_block(slot(top), m, w, [](double v) { return std::tan(v); }, checked::tan);
        break;
      case FormulaOp::exp:
        library_block(slot(top), m, w, [](double v) { return std::exp(v); }, checked::exp);
        break;
      case FormulaOp::sqrt:
        library_block(slot(top), m, w, [](double v) { return std::sqrt(v); }, checked::sqrt);
        break;
      case FormulaOp::atan:
        library_block(slot(top), m, w, [](double v) { return std::atan(v); }, checked::atan);
        break;
      default: {
        if (in.left != OperandKind::stack) {
          ++top;
          fused_block(in, slot(top), x, p, uniform, m);
          break;
        }
        // Binary operators: b is the second stack entry or the instruction's operand.
        const bool from_stack = in.op == FormulaOp::add || in.op == FormulaOp::subtract ||
                                in.op == FormulaOp::multiply || in.op == FormulaOp::divide ||
                                in.op == FormulaOp::power;
        if (from_stack) {
          const double* b = slot(top);
          --top;
          arithmetic_block(in.op, slot(top), [b](std::size_t i) { return b[i]; }, m, w);
        } else if (in.operand == OperandKind::variable) {
          arithmetic_block(in.op, slot(top), [x](std::size_t i) { return x[i]; }, m, w);
        } else {
          const double v = in.operand == OperandKind::constant    ? in.value
                           : in.operand == OperandKind::parameter ? p[in.index]
                                                                  : uniform[in.index];
          double* a = slot(top);
          if (in.op == FormulaOp::divide_operand) {
            // One divisor for the whole block.
            if (v == 0.0) {
              std::memset(w.divided_by_zero, 1, m);
              w.any_zero = true;
            } else {
              for (std::size_t i = 0; i < m; ++i) a[i] /= v;
            }
          } else {
            arithmetic_block(in.op, a, [v](std::size_t) { return v; }, m, w);
          }
        }
        break;
      }
    }
  }
  const double* result = slot(top);
  // The final rule: 1e15 or more, or not a number, gives 1.0; below -inf too.
  int out_of_range = 0;
  for (std::size_t i = 0; i < m; ++i) out_of_range += !(result[i] < kResultLimit) || result[i] == -HUGE_VAL;
  if (!out_of_range && !w.any_zero && !w.any_failed) {
    std::copy(result, result + m, out);
    std::memset(flags, 0, m);
    return;
  }
  any_error = true;
  for (std::size_t i = 0; i < m; ++i) {
    double v = result[i];
    std::uint8_t bad = w.failed[i];
    if (w.divided_by_zero[i]) {
      v = 0.0;
      bad = 1;
    } else if (!(v < kResultLimit) || v == -HUGE_VAL) {
      v = 1.0;
      bad = 1;
    }
    out[i] = v;
    flags[i] = bad;
  }
}

}  // namespace

void evaluate_formula_block(const PreparedFormula& f, const double* x, std::size_t n, const double* p,
                            double* out, std::uint8_t* error_flags) {
  if (f.program.empty()) {
    std::fill(out, out + n, 0.0);
    if (error_flags) std::fill(error_flags, error_flags + n, 0);
    return;
  }
  const int saved = math_error;
  // The parts free of x, once. Should one of them fail, the whole program
  // runs per block instead, so that every point meets the failure itself.
  thread_local std::vector<double> uniform;
  uniform.resize(f.uniforms.size());
  bool use_block_form = !f.block_program.empty();
  for (std::size_t k = 0; k < f.uniforms.size() && use_block_form; ++k) {
    math_error = 0;
    bool divided_by_zero = false;
    uniform[k] = evaluate_formula_raw(f.uniforms[k], 0.0, p, divided_by_zero);
    if (math_error || divided_by_zero) use_block_form = false;
  }
  const auto& program = use_block_form ? f.block_program : f.program;
  const int depth = use_block_form ? f.block_stack_depth : f.stack_depth;
  thread_local Workspace w;
  const std::size_t blocks = static_cast<std::size_t>(std::max(depth, 1)) + 1;
  if (w.storage.size() < blocks * kBlock) w.storage.resize(blocks * kBlock);
  w.slots.resize(blocks - 1);
  for (std::size_t k = 0; k + 1 < blocks; ++k) w.slots[k] = w.storage.data() + k * kBlock;
  w.spare = w.storage.data() + (blocks - 1) * kBlock;
  math_error = 0;
  bool any = false;
  std::uint8_t flags[kBlock];
  for (std::size_t start = 0; start < n; start += kBlock) {
    const std::size_t m = std::min(kBlock, n - start);
    run_block(program, x + start, m, p, uniform.data(), out + start, flags, w, any);
    if (error_flags) std::copy(flags, flags + m, error_flags + start);
  }
  math_error = saved | (any ? 1 : 0);
}

}  // namespace tessel
