#pragma once
// The formula language of the fitting models: x, parameters written as one
// character in brackets ("[a]", "[k]", "[1]"), decimal numbers with exponents,
// + - * / ^, parentheses and the functions log (base 10), ln, sin, cos, tan,
// exp, sqrt, abs and atan.
//
// A formula is compiled once into a PreparedFormula, a flat postfix program,
// and evaluated from that. The program also yields the exact derivative of the
// value with respect to every parameter.
//
// Grammar (lowest binding first):
//   sum      := product (("+" | "-") product)*
//   product  := signed (("*" | "/") signed | <implicit> power)*
//   signed   := ("-" | "+") signed | power
//   power    := primary ("^" exponent)*        powers associate from the left
//   exponent := ("-" | "+")* primary
//   primary  := number | "x" | "[" c "]" | function "(" sum ")" | "(" sum ")"
// A minus that negates binds looser than "^" (-x^2 is -(x^2)). An operand that
// ends in a number, x, a parameter or ")" and is followed directly by x, a
// parameter, a function or "(" multiplies: 2x, [a]x, 2(x+1), 2sin(x).
// Blanks are ignored and capital letters outside brackets read as small ones.
//
// Evaluation follows the math-error rule (base/math_rule.h): a failing library
// function yields 1.0 and raises `math_error`; a division by exactly 0 makes
// the whole formula 0 and raises the flag; a result of 1e15 or more, or one
// that is not a number, gives 1.0 and raises the flag.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <optional>
#include <vector>

#include "base/messages.h"
#include "fit/parameter_limit.h"

namespace tessel {

// The character check of a typed formula. Shows "Equation contains illegal
// characters" (message 110) and returns false when the formula holds a
// character that is not in the language.
bool check_formula_characters(const std::string& formula);
// The same test without any notice.
bool formula_characters_accepted(const std::string& formula);
// The same test giving the notice that refuses the formula (none when accepted).
std::optional<Notice> formula_characters_refusal(const std::string& formula);

enum class FormulaOp : std::uint8_t {
  constant,    // push value
  variable,    // push x
  parameter,   // push p[index]
  add, subtract, multiply, divide, power,  // pop b, pop a, push a op b
  // The same with the right operand given by the instruction (operand/index).
  add_operand, subtract_operand, multiply_operand, divide_operand, power_operand,
  // operand op top (the operand on the left): reverse subtraction, division, power.
  operand_subtract, operand_divide, operand_power,
  integer_power,  // top ^ index, index a small integer (exact repeated products)
  negate,
  log10, ln, sin, cos, tan, exp, sqrt, abs, atan,
};

// Where the right operand of an *_operand instruction comes from.
// uniform: a part of the formula that does not depend on x, worked out once
// per block evaluation (PreparedFormula::uniforms[index]).
enum class OperandKind : std::uint8_t { stack, constant, variable, parameter, uniform };

struct FormulaInstruction {
  FormulaOp op = FormulaOp::constant;
  OperandKind operand = OperandKind::stack;
  std::int16_t index = 0;  // parameter number or integer exponent
  double value = 0.0;      // constant
  // Block form only: add/subtract/multiply_operand may take their left operand
  // from here instead of the stack; the result is then pushed.
  OperandKind left = OperandKind::stack;
  std::int16_t left_index = 0;
  double left_value = 0.0;
};

struct PreparedFormula {
  std::vector<FormulaInstruction> program;
  int param_count = 0;
  std::array<char, kMaxParams> param_letters{};
  int stack_depth = 0;  // largest stack the program needs
  // The same formula for block evaluation: the parts that do not depend on x
  // are separate programs, worked out once per call and read as operands.
  std::vector<FormulaInstruction> block_program;
  int block_stack_depth = 0;
  std::vector<PreparedFormula> uniforms;
  bool empty() const { return program.empty(); }
};

// Why a formula was refused. position is the 1-based character position in
// the text where reading failed (0 when it does not apply).
struct FormulaError {
  int message = 0;  // catalogue number: 110 illegal characters, 125 syntax, 126 too many parameters,
                    // 138 parentheses nested too deeply
  int position = 0;
};

// Compiles a formula. Returns false and fills error when it is refused;
// nothing is shown.
bool compile_formula(const std::string& formula, PreparedFormula& out, FormulaError& error);
// The notice of a refused formula ("Syntax error detected" with the
// position, "Too many fitting parameters (at most 10)", ...), and showing it.
Notice formula_error_notice(const FormulaError& error);
void show_formula_error(const FormulaError& error);

// Value at x for the parameters p (param_count values).
double evaluate_formula(const PreparedFormula& f, double x, const double* p);
// Value and the derivative with respect to every parameter: gradient[k] for
// k < param_count. Where the value is replaced (math error, division by 0)
// the derivatives are 0.
double evaluate_formula_gradient(const PreparedFormula& f, double x, const double* p, double* gradient);
// Values at n points. error_flags (may be null) receives 1 where the point
// raised a math error, 0 elsewhere; `math_error` is raised when any did.
void evaluate_formula_block(const PreparedFormula& f, const double* x, std::size_t n, const double* p,
                            double* out, std::uint8_t* error_flags = nullptr);

// Values and derivatives at n points: gradients[i * kMaxParams + k] for
// k < param_count; error_flags (may be null) as for evaluate_formula_block.
// The numbers equal those of evaluate_formula_gradient point by point.
void evaluate_formula_gradient_block(const PreparedFormula& f, const double* x, std::size_t n, const double* p,
                                     double* values, double* gradients, std::uint8_t* error_flags = nullptr);

// The same with the derivatives by parameter: columns[k * column_stride + i]
// for k < param_count (column_stride >= n).
void evaluate_formula_gradient_columns(const PreparedFormula& f, const double* x, std::size_t n, const double* p,
                                       double* values, double* columns, std::size_t column_stride,
                                       std::uint8_t* error_flags = nullptr);

}  // namespace tessel
