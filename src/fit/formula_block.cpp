// Evaluating a compiled formula at many points at once: every instruction
// runs over a block of points, so that the cost of reading the program is
// shared by the whole block and the arithmetic loops vectorise. Exceptional
// points (math errors, division by 0) are found by cheap whole-block tests and
// only then looked at one by one.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/math_rule.h"
#include "fit/formula.h"
#include "fit/formula_ops.h"
#include "fit/formula_raw.h"

namespace tessel {
namespace {

namespace ops = formula_ops;

constexpr std::size_t kBlock = 256;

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
// its argument or result is not finite, the function by the math-error rule
// gives the value instead and the point is marked.
template <class F>
void function_block(double*& a, std::size_t m, Workspace& w) {
  if constexpr (!F::can_fail) {
    for (std::size_t i = 0; i < m; ++i) a[i] = F::plain(a[i]);
  } else {
    double* r = w.spare;
    for (std::size_t i = 0; i < m; ++i) r[i] = F::plain(a[i]);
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
      bool failed = false;
      a[i] = ops::with_rule([&] { return F::ruled(a[i]); }, failed);
      if (failed) w.mark_failed(i);
    }
  }
}

void power_block(double* a, const double* b, std::size_t m, Workspace& w, bool swapped) {
  for (std::size_t i = 0; i < m; ++i) {
    bool failed = false;
    a[i] = ops::with_rule([&] { return swapped ? ops::power_value(b[i], a[i]) : ops::power_value(a[i], b[i]); },
                          failed);
    if (failed) w.mark_failed(i);
  }
}

// The products first (the common small powers as loops that vectorise), then
// the rule where some product needs it.
void integer_power_block(double* a, std::size_t m, int k, Workspace& w) {
  const int n = k < 0 ? -k : k;
  if (n == 2) {
    for (std::size_t i = 0; i < m; ++i) a[i] = a[i] * a[i];
  } else if (n == 3) {
    for (std::size_t i = 0; i < m; ++i) a[i] = a[i] * a[i] * a[i];
  } else {
    for (std::size_t i = 0; i < m; ++i) a[i] = ops::repeated_product(a[i], n);
  }
  if (k > 0 && finiteness_probe(a, m) == 0) return;
  if (k < 0) {
    // 1 / product, 0 for a product of 0 (marked below); the probe of both
    // finds products of 0 and infinite reciprocals of tiny products.
    double* r = w.result;
    for (std::size_t i = 0; i < m; ++i) r[i] = 1.0 / a[i];
    if (finiteness_probe(a, m) + finiteness_probe(r, m) == 0) {
      std::copy(r, r + m, a);
      return;
    }
  }
  for (std::size_t i = 0; i < m; ++i) {
    bool failed = false;
    a[i] = ops::integer_power_from_product(a[i], k, failed);
    if (failed) w.mark_failed(i);
  }
}

// a / b, or b / a when swapped; a divisor of exactly 0 marks the point (the
// whole formula is then 0 there) and divides by 1 instead.
void divide_block(double* a, const double* b, std::size_t m, Workspace& w, bool swapped) {
  int zeros = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const double divisor = swapped ? a[i] : b[i];
    const double dividend = swapped ? b[i] : a[i];
    zeros += ops::stops_formula(divisor);
    a[i] = dividend / (ops::stops_formula(divisor) ? 1.0 : divisor);
  }
  if (zeros == 0) return;
  w.any_zero = true;
  // The quotients are already formed; find the zero divisors again from b
  // (not swapped) or from the copy of the divisors.
  for (std::size_t i = 0; i < m; ++i)
    if (ops::stops_formula(swapped ? w.operand[i] : b[i])) w.divided_by_zero[i] = 1;
}

// The two-operand operation op (add, subtract, multiply, divide, power) with
// the right operand b (a block or one value); swapped: b is the left operand.
template <FormulaOp op, bool swapped, class B>
void arithmetic_block(double* a, B b, std::size_t m, Workspace& w) {
  if constexpr (op == FormulaOp::add) {
    for (std::size_t i = 0; i < m; ++i) a[i] += b(i);
  } else if constexpr (op == FormulaOp::subtract && !swapped) {
    for (std::size_t i = 0; i < m; ++i) a[i] -= b(i);
  } else if constexpr (op == FormulaOp::subtract) {
    for (std::size_t i = 0; i < m; ++i) a[i] = b(i) - a[i];
  } else if constexpr (op == FormulaOp::multiply) {
    for (std::size_t i = 0; i < m; ++i) a[i] *= b(i);
  } else {
    double* other = w.result;
    for (std::size_t i = 0; i < m; ++i) other[i] = b(i);
    if constexpr (op == FormulaOp::divide) {
      // Keep the divisors (the stack entries) to find zeros afterwards.
      if constexpr (swapped) std::copy(a, a + m, w.operand);
      divide_block(a, other, m, w, swapped);
    } else {
      power_block(a, other, m, w, swapped);
    }
  }
}

double scalar_operand(OperandKind kind, int index, double value, const double* p, const double* uniform) {
  return kind == OperandKind::constant ? value : kind == OperandKind::parameter ? p[index] : uniform[index];
}

template <FormulaOp op, class L, class R>
void fused_loop(double* a, L l, R r, std::size_t m) {
  if constexpr (op == FormulaOp::add) {
    for (std::size_t i = 0; i < m; ++i) a[i] = l(i) + r(i);
  } else if constexpr (op == FormulaOp::subtract) {
    for (std::size_t i = 0; i < m; ++i) a[i] = l(i) - r(i);
  } else {
    for (std::size_t i = 0; i < m; ++i) a[i] = l(i) * r(i);
  }
}

// An instruction with both operands given: at least one of them is x (a pair
// of values free of x is a uniform part of its own). op is add, subtract or
// multiply.
template <FormulaOp op>
void fused_block(const FormulaInstruction& in, double* a, const double* x, const double* p, const double* uniform,
                 std::size_t m) {
  auto xs = [x](std::size_t i) { return x[i]; };
  const bool left_x = in.left == OperandKind::variable;
  const bool right_x = in.operand == OperandKind::variable;
  if (left_x && right_x) {
    fused_loop<op>(a, xs, xs, m);
  } else if (left_x) {
    const double v = scalar_operand(in.operand, in.index, in.value, p, uniform);
    fused_loop<op>(a, xs, [v](std::size_t) { return v; }, m);
  } else {
    const double v = scalar_operand(in.left, in.left_index, in.left_value, p, uniform);
    fused_loop<op>(a, [v](std::size_t) { return v; }, xs, m);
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
    ops::visit_op(in.op, [&](auto tag) {
      constexpr FormulaOp op = decltype(tag)::op;
      constexpr ops::Shape shape = ops::shape(op);
      if constexpr (shape == ops::Shape::push) {
        ++top;
        if constexpr (op == FormulaOp::variable) std::copy(x, x + m, slot(top));
        else std::fill(slot(top), slot(top) + m, op == FormulaOp::constant ? in.value : p[in.index]);
      } else if constexpr (shape == ops::Shape::negate) {
        double* a = slot(top);
        for (std::size_t i = 0; i < m; ++i) a[i] = -a[i];
      } else if constexpr (shape == ops::Shape::integer_power) {
        integer_power_block(slot(top), m, in.index, w);
      } else if constexpr (shape == ops::Shape::function) {
        function_block<ops::Function<op>>(slot(top), m, w);
      } else if constexpr (shape == ops::Shape::binary) {
        const double* b = slot(top);
        --top;
        arithmetic_block<op, false>(slot(top), [b](std::size_t i) { return b[i]; }, m, w);
      } else {
        constexpr FormulaOp two = ops::arithmetic(op);
        constexpr bool swapped = shape == ops::Shape::left_operand;
        if (in.left != OperandKind::stack) {
          ++top;
          fused_block<two>(in, slot(top), x, p, uniform, m);
        } else if (in.operand == OperandKind::variable) {
          arithmetic_block<two, swapped>(slot(top), [x](std::size_t i) { return x[i]; }, m, w);
        } else {
          const double v = scalar_operand(in.operand, in.index, in.value, p, uniform);
          double* a = slot(top);
          if constexpr (two == FormulaOp::divide && !swapped) {
            // One divisor for the whole block.
            if (ops::stops_formula(v)) {
              std::memset(w.divided_by_zero, 1, m);
              w.any_zero = true;
            } else {
              for (std::size_t i = 0; i < m; ++i) a[i] /= v;
            }
          } else {
            arithmetic_block<two, swapped>(a, [v](std::size_t) { return v; }, m, w);
          }
        }
      }
    });
  }
  const double* result = slot(top);
  int out_of_range = 0;
  for (std::size_t i = 0; i < m; ++i) out_of_range += ops::result_replaced(result[i]);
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
      v = ops::kStoppedResult;
      bad = 1;
    } else if (ops::result_replaced(v)) {
      v = ops::kReplacedResult;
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
  const bool saved = math_error;
  // The parts free of x, once. Should one of them fail, the whole program
  // runs per block instead, so that every point meets the failure itself.
  thread_local std::vector<double> uniform;
  uniform.resize(f.uniforms.size());
  bool use_block_form = !f.block_program.empty();
  for (std::size_t k = 0; k < f.uniforms.size() && use_block_form; ++k) {
    math_error = false;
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
  math_error = false;
  bool any = false;
  std::uint8_t flags[kBlock];
  for (std::size_t start = 0; start < n; start += kBlock) {
    const std::size_t m = std::min(kBlock, n - start);
    run_block(program, x + start, m, p, uniform.data(), out + start, flags, w, any);
    if (error_flags) std::copy(flags, flags + m, error_flags + start);
  }
  math_error = saved || any;
}

}  // namespace tessel
