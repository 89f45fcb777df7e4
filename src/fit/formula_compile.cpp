// Compiling a formula: a recursive-descent reader builds a small tree, which
// is folded where it holds only constants and then written out as a postfix
// program whose instructions take a leaf operand directly where they can.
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

  int signed_operand() {
    if (peek() == '-') {
      ++pos_;
      return negate(signed_operand());
    }
    if (peek() == '+') {
      ++pos_;
      return signed_operand();
    }
    return power();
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
    ++pos_;
    const int inner = sum();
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

// Replaces constant-only subtrees by their value, unless working them out
// raises a math error or divides by 0: those stay, so that every evaluation
// raises the flag as the formula says. Returns whether subtree i is constant.
bool fold(std::vector<Node>& nodes, int i);

// True when subtree i does not read x.
bool free_of_x(const std::vector<Node>& nodes, int i) {
  const Node& n = nodes[i];
  if (n.kind == NodeKind::variable) return false;
  if (n.left >= 0 && !free_of_x(nodes, n.left)) return false;
  if (n.right >= 0 && !free_of_x(nodes, n.right)) return false;
  return true;
}

// Writes a tree out as a postfix program. In block form, every subtree that
// does not read x and is more than a leaf becomes a separate program of
// `uniforms`, read by the main program as one operand.
class Writer {
 public:
  Writer(std::vector<Node>& nodes, std::vector<FormulaInstruction>& program, int& depth_out,
         std::vector<PreparedFormula>* uniforms, const PreparedFormula* shape)
      : nodes_(nodes), program_(program), depth_out_(depth_out), uniforms_(uniforms), shape_(shape) {}

  void emit(int i) {
    const Node n = nodes_[i];
    if (is_operand(i)) {
      push_operand(i);
      return;
    }
    switch (n.kind) {
      case NodeKind::negate:
      case NodeKind::function: {
        emit(n.left);
        FormulaInstruction in;
        in.op = n.kind == NodeKind::negate ? FormulaOp::negate : n.op;
        push(in, 0);
        return;
      }
      default: break;
    }
    const Node& r = nodes_[n.right];
    if (n.op == FormulaOp::power && r.kind == NodeKind::constant && r.value == std::floor(r.value) &&
        std::fabs(r.value) >= 1 && std::fabs(r.value) <= 16) {
      emit(n.left);
      FormulaInstruction in;
      in.op = FormulaOp::integer_power;
      in.index = static_cast<std::int16_t>(r.value);
      push(in, 0);
      return;
    }
    if (block_form() && is_operand(n.left) && is_operand(n.right) &&
        (n.op == FormulaOp::add || n.op == FormulaOp::subtract || n.op == FormulaOp::multiply)) {
      // Both operands at hand: one pass that pushes the result.
      const FormulaInstruction left = operand_of_node(n.left);
      FormulaInstruction in = operand_instruction(with_right_operand(n.op), n.right);
      in.left = left.operand;
      in.left_index = left.index;
      in.left_value = left.value;
      push(in, +1);
    } else if (is_operand(n.right)) {
      emit(n.left);
      push(operand_instruction(with_right_operand(n.op), n.right), 0);
    } else if (is_operand(n.left)) {
      emit(n.right);
      push(operand_instruction(with_left_operand(n.op), n.left), 0);
    } else {
      emit(n.left);
      emit(n.right);
      FormulaInstruction in;
      in.op = n.op;
      push(in, -1);
    }
  }

 private:
  std::vector<Node>& nodes_;
  std::vector<FormulaInstruction>& program_;
  int& depth_out_;
  std::vector<PreparedFormula>* uniforms_;  // null: scalar form
  const PreparedFormula* shape_;
  int depth_ = 0;

  bool block_form() const { return uniforms_ != nullptr; }

  bool is_operand(int i) const {
    const Node& n = nodes_[i];
    if (is_leaf(n)) return true;
    return block_form() && free_of_x(nodes_, i);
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
      Writer(nodes_, part.program, part.stack_depth, nullptr, shape_).emit(i);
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

bool fold(std::vector<Node>& nodes, int i) {
  Node& n = nodes[i];
  switch (n.kind) {
    case NodeKind::constant: return true;
    case NodeKind::variable:
    case NodeKind::parameter: return false;
    default: break;
  }
  const int left = n.left, right = n.right;
  const bool left_constant = fold(nodes, left);
  const bool right_constant = right < 0 || fold(nodes, right);
  if (!left_constant || !right_constant) return false;
  PreparedFormula probe;
  Writer(nodes, probe.program, probe.stack_depth, nullptr, &probe).emit(i);
  const int saved = math_error;
  math_error = 0;
  bool divided_by_zero = false;
  const double v = evaluate_formula_raw(probe, 0.0, nullptr, divided_by_zero);
  const bool clean = math_error == 0 && !divided_by_zero;
  math_error = saved;
  if (!clean) return false;
  Node& folded = nodes[i];
  folded.kind = NodeKind::constant;
  folded.value = v;
  folded.left = folded.right = -1;
  return true;
}

// In the block form a negation over a quotient by a part free of x moves into
// that part: -(a)/u becomes a/(-u), one pass fewer over the block.
void move_negations(std::vector<Node>& nodes, int i) {
  Node n = nodes[i];
  if (n.left >= 0) move_negations(nodes, n.left);
  if (n.right >= 0) move_negations(nodes, n.right);
  n = nodes[i];
  if (n.kind != NodeKind::binary || n.op != FormulaOp::divide) return;
  const Node& l = nodes[n.left];
  if (l.kind != NodeKind::negate || !free_of_x(nodes, n.right)) return;
  const int numerator = l.left;
  Node negated;
  if (nodes[n.right].kind == NodeKind::constant) {
    negated.value = -nodes[n.right].value;
  } else {
    negated.kind = NodeKind::negate;
    negated.left = n.right;
  }
  nodes.push_back(negated);
  nodes[i].left = numerator;
  nodes[i].right = static_cast<int>(nodes.size()) - 1;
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
  fold(nodes, root);
  Writer(nodes, result.program, result.stack_depth, nullptr, &result).emit(root);
  move_negations(nodes, root);
  std::vector<PreparedFormula> uniforms;
  Writer(nodes, result.block_program, result.block_stack_depth, &uniforms, &result).emit(root);
  result.uniforms = std::move(uniforms);
  out = std::move(result);
  return true;
}

void show_formula_error(const FormulaError& error) {
  if (error.message == kSyntaxErrorMessage && error.position > 0) {
    message_text = catalogue_text(kSyntaxErrorMessage) + "\nat character " + std::to_string(error.position);
    show_notice(-1);
    return;
  }
  show_notice(error.message);
}

}  // namespace tessel
