// Evaluating a compiled formula at many points at once: every instruction
// runs over a block of points, so that the cost of reading the program is
// shared by the whole block and the arithmetic loops vectorise.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/math_rule.h"
#include "fit/formula.h"

namespace tessel {
namespace {

constexpr std::size_t kBlock = 256;
constexpr double kResultLimit = 1.0e15;

struct Workspace {
  std::vector<double> slots;  // stack_depth blocks of kBlock values
  std::uint8_t divided_by_zero[kBlock];
  std::uint8_t failed[kBlock];
  double operand[kBlock];
};

// The right-hand operand of an instruction, as a block.
const double* operand_block(const FormulaInstruction& in, const double* x, const double* p, std::size_t m,
                            double* scratch) {
  if (in.operand == OperandKind::variable) return x;
  const double v = in.operand == OperandKind::constant ? in.value : p[in.index];
  std::fill(scratch, scratch + m, v);
  return scratch;
}

template <class Fn>
void library_block(double* a, std::size_t m, std::uint8_t* failed, Fn fn) {
  for (std::size_t i = 0; i < m; ++i) {
    a[i] = fn(a[i]);
    if (math_error) {
      failed[i] = 1;
      math_error = 0;
    }
  }
}

void power_block(double* a, const double* b, std::size_t m, std::uint8_t* failed, bool swapped) {
  for (std::size_t i = 0; i < m; ++i) {
    a[i] = swapped ? checked::pow(b[i], a[i]) : checked::pow(a[i], b[i]);
    if (math_error) {
      failed[i] = 1;
      math_error = 0;
    }
  }
}

void integer_power_block(double* a, std::size_t m, int k, std::uint8_t* failed) {
  const int n = k < 0 ? -k : k;
  for (std::size_t i = 0; i < m; ++i) {
    const double base = a[i];
    double r = base;
    for (int j = 1; j < n; ++j) r *= base;
    a[i] = r;
  }
  for (std::size_t i = 0; i < m; ++i) {
    double r = a[i];
    if (k < 0) {
      if (r == 0.0) {
        failed[i] = 1;
        a[i] = 1.0;
        continue;
      }
      r = 1.0 / r;
    }
    if (!std::isfinite(r)) {
      failed[i] = 1;
      r = 1.0;
    }
    a[i] = r;
  }
}

void divide_block(double* a, const double* b, std::size_t m, std::uint8_t* zero, bool swapped) {
  for (std::size_t i = 0; i < m; ++i) {
    const double divisor = swapped ? a[i] : b[i];
    zero[i] |= divisor == 0.0;
    const double d = divisor == 0.0 ? 1.0 : divisor;
    a[i] = (swapped ? b[i] : a[i]) / d;
  }
}

void run_block(const PreparedFormula& f, const double* x, std::size_t m, const double* p, double* out,
               std::uint8_t* flags, Workspace& w) {
  std::memset(w.divided_by_zero, 0, m);
  std::memset(w.failed, 0, m);
  double* base = w.slots.data();
  int top = -1;
  auto slot = [&](int s) { return base + static_cast<std::size_t>(s) * kBlock; };
  for (const FormulaInstruction& in : f.program) {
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
      case FormulaOp::integer_power: integer_power_block(slot(top), m, in.index, w.failed); break;
      case FormulaOp::log10: library_block(slot(top), m, w.failed, checked::log10); break;
      case FormulaOp::ln: library_block(slot(top), m, w.failed, checked::log); break;
      case FormulaOp::sin: library_block(slot(top), m, w.failed, checked::sin); break;
      case FormulaOp::cos: library_block(slot(top), m, w.failed, checked::cos); break;
      case FormulaOp::tan: library_block(slot(top), m, w.failed, checked::tan); break;
      case FormulaOp::exp: library_block(slot(top), m, w.failed, checked::exp); break;
      case FormulaOp::sqrt: library_block(slot(top), m, w.failed, checked::sqrt); break;
      case FormulaOp::atan: library_block(slot(top), m, w.failed, checked::atan); break;
      case FormulaOp::abs: {
        double* a = slot(top);
        for (std::size_t i = 0; i < m; ++i) a[i] = std::fabs(a[i]);
        break;
      }
      default: {
        // Binary operators: b is the second stack entry or the instruction's operand.
        const bool from_stack = in.op == FormulaOp::add || in.op == FormulaOp::subtract ||
                                in.op == FormulaOp::multiply || in.op == FormulaOp::divide ||
                                in.op == FormulaOp::power;
        const double* b;
        if (from_stack) {
          b = slot(top);
          --top;
        } else {
          b = operand_block(in, x, p, m, w.operand);
        }
        double* a = slot(top);
        switch (in.op) {
          case FormulaOp::add:
          case FormulaOp::add_operand:
            for (std::size_t i = 0; i < m; ++i) a[i] += b[i];
            break;
          case FormulaOp::subtract:
          case FormulaOp::subtract_operand:
            for (std::size_t i = 0; i < m; ++i) a[i] -= b[i];
            break;
          case FormulaOp::operand_subtract:
            for (std::size_t i = 0; i < m; ++i) a[i] = b[i] - a[i];
            break;
          case FormulaOp::multiply:
          case FormulaOp::multiply_operand:
            for (std::size_t i = 0; i < m; ++i) a[i] *= b[i];
            break;
          case FormulaOp::divide:
          case FormulaOp::divide_operand: divide_block(a, b, m, w.divided_by_zero, false); break;
          case FormulaOp::operand_divide: divide_block(a, b, m, w.divided_by_zero, true); break;
          case FormulaOp::power:
          case FormulaOp::power_operand: power_block(a, b, m, w.failed, false); break;
          case FormulaOp::operand_power: power_block(a, b, m, w.failed, true); break;
          default: break;
        }
        break;
      }
    }
  }
  const double* result = slot(top);
  for (std::size_t i = 0; i < m; ++i) {
    double v = result[i];
    std::uint8_t bad = w.failed[i];
    if (w.divided_by_zero[i]) {
      v = 0.0;
      bad = 1;
    } else if (!(v < kResultLimit) || std::isinf(v)) {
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
  thread_local Workspace w;
  const std::size_t needed = static_cast<std::size_t>(std::max(f.stack_depth, 1)) * kBlock;
  if (w.slots.size() < needed) w.slots.resize(needed);
  const int saved = math_error;
  math_error = 0;
  bool any = false;
  std::uint8_t flags[kBlock];
  for (std::size_t start = 0; start < n; start += kBlock) {
    const std::size_t m = std::min(kBlock, n - start);
    run_block(f, x + start, m, p, out + start, flags, w);
    for (std::size_t i = 0; i < m; ++i) any |= flags[i] != 0;
    if (error_flags) std::copy(flags, flags + m, error_flags + start);
  }
  math_error = saved | (any ? 1 : 0);
}

}  // namespace tessel
