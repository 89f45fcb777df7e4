// Compiling a formula: a recursive-descent reader builds a small tree, which
// is folded where it holds only constants and then written out as a postfix
// program whose instructions take a leaf operand directly where they can.
// Only the reader recurses, once per level of parentheses, and refuses more
// than kMaxNesting levels; the passes over the tree walk it with loops, as a
// long sum or product makes a tree as deep as the formula is long.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/math_rule.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "fit/formula.h"
#include "fit/formula_raw.h"

namespace tessel {
namespace {

constexpr int kSyntaxErrorMessage = 125;
constexpr int kTooManyParametersMessage = 126;
constexpr int kNestedTooDeeplyMessage = 138;
constexpr int kMaxNesting = 1000;  // levels of parentheses, function arguments included

enum class NodeKind { constant, variable, parameter, negate, binary, function };

struct Node {
  NodeKind kind = NodeKind::constant;
  FormulaOp op = FormulaOp::constant;  // binary: add..power; function: log10..atan
  double value = 0.0;
  int index = 0;  // parameter number
  int left = -1, right = -1;
};

struct FunctionName {
  std::string_view name;
  FormulaOp op;
};
// Longer names first where one could be read as the start of another.
constexpr FunctionName kFunctions[] = {
    {"sqrt", FormulaOp::sqrt}, {"atan", FormulaOp::atan}, {"abs", FormulaOp::abs},
    {"log", FormulaOp::log10}, {"ln", FormulaOp::ln},     {"sin", FormulaOp::sin},
    {"cos", FormulaOp::cos},   {"tan", FormulaOp::tan},   {"exp", FormulaOp::exp},
};

class Reader {
 public:
  explicit Reader(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ') continue;
      chars_.push_back(text[i]);
      positions_.push_back(static_cast<int>(i) + 1);
    }
  }

  bool read(PreparedFormula& out, FormulaError& error, std::vector<Node>& nodes) {
    nodes_ = &nodes;
    letters_ = {};
    letter_count_ = 0;
    if (chars_.empty()) return fail(0, error);
    const int root = sum();
    if (failed_) {
      error = error_;
      return false;
    }
    if (pos_ != chars_.size()) return fail(pos_, error);
    root_ = root;
    out.param_count = letter_count_;
    out.param_letters = letters_;
    return true;
  }
  int root() const { return root_; }

 private:
  std::vector<char> chars_;
  std::vector<int> positions_;
  std::size_t pos_ = 0;
  std::vector<Node>* nodes_ = nullptr;
  std::array<char, kMaxParams> letters_{};
  int letter_count_ = 0;
  int nesting_ = 0;
  bool failed_ = false;
  FormulaError error_;
  int root_ = -1;

  bool fail(std::size_t at, FormulaError& error) {
    error.message = kSyntaxErrorMessage;
    error.position = at < positions_.size() ? positions_[at]
                                            : (positions_.empty() ? 1 : positions_.back() + 1);
    return false;
  }
  int syntax_error(std::size_t at) {
    if (!failed_) {
      failed_ = true;
      fail(at, error_);
    }
    return -1;
  }
  int too_many_parameters(std::size_t at) {
    if (!failed_) {
      failed_ = true;
      error_.message = kTooManyParametersMessage;
      error_.position = positions_[at];
    }
    return -1;
  }
  int nested_too_deeply(std::size_t at) {
    if (!failed_) {
      fail(at, error_);
      failed_ = true;
      error_.message = kNestedTooDeeplyMessage;
    }
    return -1;
  }

  char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < chars_.size() ? chars_[pos_ + ahead] : '\0';
  }
  static char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

  int add(Node n) {
    nodes_->push_back(n);
    return static_cast<int>(nodes_->size()) - 1;
  }
  int binary(FormulaOp op, int l, int r) {
    Node n;
    n.kind = NodeKind::binary;
    n.op = op;
    n.left = l;
    n.right = r;
    return add(n);
  }
  int negate(int child) {
    Node n;
    n.kind = NodeKind::negate;
    n.left = child;
    return add(n);
  }

  // The function whose name starts at the current position, if any.
  const FunctionName* function_here() const {
    for (const auto& f : kFunctions) {
      bool match = pos_ + f.name.size() <= chars_.size();
      for (std::size_t i = 0; match && i < f.name.size(); ++i) match = lower(chars_[pos_ + i]) == f.name[i];
      if (match) return &f;
    }
    return nullptr;
  }

  // True when an operand starts here that implicit multiplication may take:
  // x, a parameter, a function or "(" (a number may not follow an operand).
  bool implicit_operand_here() const {
    const char c = lower(peek());
    return c == 'x' || c == '[' || c == '(' || (std::isalpha(static_cast<unsigned char>(c)) && function_here());
  }

  int sum() {
    int left = product();
    while (!failed_ && (peek() == '+' || peek() == '-')) {
      const FormulaOp op = peek() == '+' ? FormulaOp::add : FormulaOp::subtract;
      ++pos_;
      const int right = product();
      left = binary(op, left, right);
    }
    return left;
  }

  int product() {
    int left = signed_operand();
    while (!failed_) {
      if (peek() == '*' || peek() == '/') {
        const FormulaOp op = peek() == '*' ? FormulaOp::multiply : FormulaOp::divide;
        ++pos_;
        const int right = signed_operand();
        left = binary(op, left, right);
      } else if (implicit_operand_here()) {
        const int right = power();
        left = binary(FormulaOp::multiply, left, right);
      } else {
        break;
      }
    }
    return left;
  }

  // Signs before an operand: an odd number of minus signs negates it once
  // (negating twice gives the very same double).
  int signed_operand() {
    bool negative = false;
    while (peek() == '-' || peek() == '+') {
      if (peek() == '-') negative = !negative;
      ++pos_;
    }
    const int operand = power();
    return negative && !failed_ ? negate(operand) : operand;
  }

  int power() {
    int left = primary();
    while (!failed_ && peek() == '^') {
      ++pos_;
      bool negative = false;
      while (peek() == '-' || peek() == '+') {
        if (peek() == '-') negative = !negative;
        ++pos_;
      }
      int right = primary();
      if (negative) right = negate(right);
      left = binary(FormulaOp::power, left, right);
    }
    return left;
  }

  int number() {
    const std::size_t start = pos_;
    std::string text;
    while (std::isdigit(static_cast<unsigned char>(peek()))) text += chars_[pos_++];
    if (peek() == '.') {
      text += chars_[pos_++];
      while (std::isdigit(static_cast<unsigned char>(peek()))) text += chars_[pos_++];
    }
    if (text == ".") return syntax_error(start);
    // An exponent only when digits follow the e (2exp(x) is 2 times exp(x)).
    if (lower(peek()) == 'e') {
      std::size_t ahead = 1;
      if (peek(1) == '+' || peek(1) == '-') ahead = 2;
      if (std::isdigit(static_cast<unsigned char>(peek(ahead)))) {
        text += 'e';
        if (ahead == 2) text += peek(1);
        pos_ += ahead;
        while (std::isdigit(static_cast<unsigned char>(peek()))) text += chars_[pos_++];
      }
    }
    Node n;
    n.kind = NodeKind::constant;
    n.value = strtod_c(text.c_str(), nullptr);
    return add(n);
  }

  int parameter() {
    const std::size_t start = pos_;
    if (pos_ + 2 >= chars_.size() || chars_[pos_ + 2] != ']' || chars_[pos_ + 1] == '[' ||
        chars_[pos_ + 1] == ']')
      return syntax_error(start);
    const char letter = chars_[pos_ + 1];
    pos_ += 3;
    int k = 0;
    while (k < letter_count_ && letters_[k] != letter) ++k;
    if (k == letter_count_) {
      if (letter_count_ == kMaxParams) return too_many_parameters(start + 1);
      letters_[letter_count_++] = letter;
    }
    Node n;
    n.kind = NodeKind::parameter;
    n.index = k;
    return add(n);
  }

  int parenthesised() {
    if (peek() != '(') return syntax_error(pos_);
    if (nesting_ == kMaxNesting) return nested_too_deeply(pos_);
    ++pos_;
    ++nesting_;
    const int inner = sum();
    --nesting_;
    if (failed_) return -1;
    if (peek() != ')') return syntax_error(pos_);
    ++pos_;
    return inner;
  }

  int primary() {
    if (failed_) return -1;
    const char c = lower(peek());
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return number();
    if (c == '[') return parameter();
    if (c == '(') return parenthesised();
    if (std::isalpha(static_cast<unsigned char>(c))) {
      if (const FunctionName* f = function_here()) {
        pos_ += f->name.size();
        const int argument = parenthesised();
        if (failed_) return -1;
        Node n;
        n.kind = NodeKind::function;
        n.op = f->op;
        n.left = argument;
        return add(n);
      }
      if (c == 'x') {
        ++pos_;
        Node n;
        n.kind = NodeKind::variable;
        return add(n);
      }
    }
    return syntax_error(pos_);
  }
};

// ---- Folding and writing out ----

bool is_leaf(const Node& n) {
  return n.kind == NodeKind::constant || n.kind == NodeKind::variable || n.kind == NodeKind::parameter;
}

FormulaOp with_right_operand(FormulaOp op) {
  switch (op) {
    case FormulaOp::add: return FormulaOp::add_operand;
    case FormulaOp::subtract: return FormulaOp::subtract_operand;
    case FormulaOp::multiply: return FormulaOp::multiply_operand;
    case FormulaOp::divide: return FormulaOp::divide_operand;
    default: return FormulaOp::power_operand;
  }
}

FormulaOp with_left_operand(FormulaOp op) {
  switch (op) {
    case FormulaOp::add: return FormulaOp::add_operand;
    case FormulaOp::multiply: return FormulaOp::multiply_operand;
    case FormulaOp::subtract: return FormulaOp::operand_subtract;
    case FormulaOp::divide: return FormulaOp::operand_divide;
    default: return FormulaOp::operand_power;
  }
}

// Whether each node's subtree is free of x. Children come before their parents
// in the node list (the reader adds a node once its operands are read), so
// one pass from the front settles every node.
std::vector<char> subtrees_free_of_x(const std::vector<Node>& nodes) {
  std::vector<char> free(nodes.size(), 1);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Node& n = nodes[i];
    if (n.kind == NodeKind::variable) free[i] = 0;
    if (n.left >= 0 && !free[n.left]) free[i] = 0;
    if (n.right >= 0 && !free[n.right]) free[i] = 0;
  }
  return free;
}

// Writes a tree out as a postfix program. In block form, every subtree that
// does not read x and is more than a leaf becomes a separate program of
// `uniforms`, read by the main program as one operand.
class Writer {
 public:
  Writer(const std::vector<Node>& nodes, std::vector<FormulaInstruction>& program, int& depth_out,
         std::vector<PreparedFormula>* uniforms, const PreparedFormula* shape, const std::vector<char>* free_of_x)
      : nodes_(nodes), program_(program), depth_out_(depth_out), uniforms_(uniforms), shape_(shape),
        free_of_x_(free_of_x) {}

  // Depth first with a stack of its own: each node is met once to put the
  // operands it writes out on the stack, and once more to write itself.
  void emit(int root) {
    struct Visit {
      int node;
      bool operands_written;
    };
    std::vector<Visit> pending{{root, false}};
    while (!pending.empty()) {
      const Visit v = pending.back();
      pending.pop_back();
      const Shape shape = shape_of(v.node);
      const Node& n = nodes_[v.node];
      if (!v.operands_written) {
        pending.push_back({v.node, true});
        // Pushed in reverse: the left operand is written first.
        if (shape == Shape::both_written) pending.push_back({n.right, false});
        if (shape == Shape::unary || shape == Shape::integer_power || shape == Shape::right_operand ||
            shape == Shape::both_written)
          pending.push_back({n.left, false});
        if (shape == Shape::left_operand) pending.push_back({n.right, false});
        continue;
      }
      write_node(v.node, shape);
    }
  }

 private:
  const std::vector<Node>& nodes_;
  std::vector<FormulaInstruction>& program_;
  int& depth_out_;
  std::vector<PreparedFormula>* uniforms_;  // null: scalar form
  const PreparedFormula* shape_;
  const std::vector<char>* free_of_x_;  // block form only
  int depth_ = 0;

  // How a node is written: which of its operands are written out before it.
  enum class Shape {
    operand,        // pushed as one operand
    unary,          // negate or function: the argument, then the operation
    integer_power,  // the base, then a power by a small whole constant
    both_operands,  // block form: one instruction reads both operands
    right_operand,  // the left side, then the operation reading the right operand
    left_operand,   // the right side, then the operation reading the left operand
    both_written,   // both sides, then the operation on the two stack tops
  };

  Shape shape_of(int i) const {
    const Node& n = nodes_[i];
    if (is_operand(i)) return Shape::operand;
    if (n.kind == NodeKind::negate || n.kind == NodeKind::function) return Shape::unary;
    const Node& r = nodes_[n.right];
    if (n.op == FormulaOp::power && r.kind == NodeKind::constant && r.value == std::floor(r.value) &&
        std::fabs(r.value) >= 1 && std::fabs(r.value) <= 16)
      return Shape::integer_power;
    if (block_form() && is_operand(n.left) && is_operand(n.right) &&
        (n.op == FormulaOp::add || n.op == FormulaOp::subtract || n.op == FormulaOp::multiply))
      return Shape::both_operands;
    if (is_operand(n.right)) return Shape::right_operand;
    if (is_operand(n.left)) return Shape::left_operand;
    return Shape::both_written;
  }

  void write_node(int i, Shape shape) {
    const Node& n = nodes_[i];
    FormulaInstruction in;
    switch (shape) {
      case Shape::operand: push_operand(i); return;
      case Shape::unary:
        in.op = n.kind == NodeKind::negate ? FormulaOp::negate : n.op;
        push(in, 0);
        return;
      case Shape::integer_power:
        in.op = FormulaOp::integer_power;
        in.index = static_cast<std::int16_t>(nodes_[n.right].value);
        push(in, 0);
        return;
      case Shape::both_operands: {
        // Both operands at hand: one pass that pushes the result.
        const FormulaInstruction left = operand_of_node(n.left);
        in = operand_instruction(with_right_operand(n.op), n.right);
        in.left = left.operand;
        in.left_index = left.index;
        in.left_value = left.value;
        push(in, +1);
        return;
      }
      case Shape::right_operand: push(operand_instruction(with_right_operand(n.op), n.right), 0); return;
      case Shape::left_operand: push(operand_instruction(with_left_operand(n.op), n.left), 0); return;
      case Shape::both_written:
        in.op = n.op;
        push(in, -1);
        return;
    }
  }

  bool block_form() const { return uniforms_ != nullptr; }

  bool is_operand(int i) const {
    const Node& n = nodes_[i];
    if (is_leaf(n)) return true;
    return block_form() && (*free_of_x_)[i];
  }

  void push(FormulaInstruction in, int change) {
    program_.push_back(in);
    depth_ += change;
    if (depth_ > depth_out_) depth_out_ = depth_;
  }

  // A leaf, or in block form a part free of x made into a uniform program.
  FormulaInstruction operand_of_node(int i) {
    const Node& n = nodes_[i];
    FormulaInstruction in;
    if (n.kind == NodeKind::constant) {
      in.operand = OperandKind::constant;
      in.value = n.value;
    } else if (n.kind == NodeKind::variable) {
      in.operand = OperandKind::variable;
    } else if (n.kind == NodeKind::parameter) {
      in.operand = OperandKind::parameter;
      in.index = static_cast<std::int16_t>(n.index);
    } else {
      PreparedFormula part;
      part.param_count = shape_->param_count;
      part.param_letters = shape_->param_letters;
      Writer(nodes_, part.program, part.stack_depth, nullptr, shape_, nullptr).emit(i);
      in.operand = OperandKind::uniform;
      in.index = static_cast<std::int16_t>(uniforms_->size());
      uniforms_->push_back(std::move(part));
    }
    return in;
  }

  // Pushes a leaf, or a part free of x as 0 plus that part.
  void push_operand(int i) {
    FormulaInstruction in = operand_of_node(i);
    switch (in.operand) {
      case OperandKind::constant: in.op = FormulaOp::constant; break;
      case OperandKind::variable: in.op = FormulaOp::variable; break;
      case OperandKind::parameter: in.op = FormulaOp::parameter; break;
      default:
        push(FormulaInstruction{}, +1);
        in.op = FormulaOp::add_operand;
        push(in, 0);
        return;
    }
    push(in, +1);
  }

  FormulaInstruction operand_instruction(FormulaOp op, int i) {
    FormulaInstruction in = operand_of_node(i);
    in.op = op;
    return in;
  }
};

// Replaces constant-only subtrees by their value, unless working them out
// raises a math error or divides by 0: those stay, so that every evaluation
// raises the flag as the formula says. Operands are folded before the nodes
// that read them (they come first in the list), so a node is folded only
// when its operands have become constants, and working it out is one step.
void fold(std::vector<Node>& nodes) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Node& n = nodes[i];
    if (n.kind == NodeKind::constant || n.kind == NodeKind::variable || n.kind == NodeKind::parameter) continue;
    if (nodes[n.left].kind != NodeKind::constant) continue;
    if (n.right >= 0 && nodes[n.right].kind != NodeKind::constant) continue;
    PreparedFormula probe;
    Writer(nodes, probe.program, probe.stack_depth, nullptr, &probe, nullptr).emit(static_cast<int>(i));
    const bool saved = math_error;
    math_error = false;
    bool divided_by_zero = false;
    const double v = evaluate_formula_raw(probe, 0.0, nullptr, divided_by_zero);
    const bool clean = !math_error && !divided_by_zero;
    math_error = saved;
    if (!clean) continue;
    Node& folded = nodes[i];
    folded.kind = NodeKind::constant;
    folded.value = v;
    folded.left = folded.right = -1;
  }
}

// In the block form a negation over a quotient by a part free of x moves into
// that part: -(a)/u becomes a/(-u), one pass fewer over the block. The moved
// negation is a new node, free of x like the part it negates.
void move_negations(std::vector<Node>& nodes, std::vector<char>& free_of_x) {
  const std::size_t count = nodes.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Node n = nodes[i];
    if (n.kind != NodeKind::binary || n.op != FormulaOp::divide) continue;
    const Node& l = nodes[n.left];
    if (l.kind != NodeKind::negate || !free_of_x[n.right]) continue;
    const int numerator = l.left;
    Node negated;
    if (nodes[n.right].kind == NodeKind::constant) {
      negated.value = -nodes[n.right].value;
    } else {
      negated.kind = NodeKind::negate;
      negated.left = n.right;
    }
    nodes.push_back(negated);
    free_of_x.push_back(1);
    nodes[i].left = numerator;
    nodes[i].right = static_cast<int>(nodes.size()) - 1;
  }
}

}  // namespace

bool compile_formula(const std::string& formula, PreparedFormula& out, FormulaError& error) {
  out = PreparedFormula{};
  error = FormulaError{};
  Reader reader(formula);
  std::vector<Node> nodes;
  PreparedFormula result;
  if (!reader.read(result, error, nodes)) return false;
  const int root = reader.root();
  fold(nodes);
  Writer(nodes, result.program, result.stack_depth, nullptr, &result, nullptr).emit(root);
  std::vector<char> free_of_x = subtrees_free_of_x(nodes);
  move_negations(nodes, free_of_x);
  std::vector<PreparedFormula> uniforms;
  Writer(nodes, result.block_program, result.block_stack_depth, &uniforms, &result, &free_of_x).emit(root);
  result.uniforms = std::move(uniforms);
  out = std::move(result);
  return true;
}

Notice formula_error_notice(const FormulaError& error) {
  if ((error.message == kSyntaxErrorMessage || error.message == kNestedTooDeeplyMessage) && error.position > 0)
    return {error.message, catalogue_text(error.message) + "\nat character " + std::to_string(error.position)};
  return catalogue_notice(error.message);
}

void show_formula_error(const FormulaError& error) { show_notice(formula_error_notice(error)); }

}  // namespace tessel
