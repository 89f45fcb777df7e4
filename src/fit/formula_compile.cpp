// Compiling a formula: a recursive-descent reader builds a small tree, which
// is folded where it holds only constants and then written out as a postfix
// program whose instructions take a leaf operand directly where they can.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/math_rule.h"
#include "base/messages.h"
#include "fit/formula.h"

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
    n.value = std::strtod(text.c_str(), nullptr);
    return add(n);
  }

  int parameter() {
    const std::size_t start = pos_;
    if (pos_ + 2 >= chars_.size() + 0 || chars_[pos_ + 2] != ']' || chars_[pos_ + 1] == '[' ||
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

OperandKind operand_of(const Node& n) {
  switch (n.kind) {
    case NodeKind::constant: return OperandKind::constant;
    case NodeKind::variable: return OperandKind::variable;
    default: return OperandKind::parameter;
  }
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

class Writer {
 public:
  Writer(std::vector<Node>& nodes, PreparedFormula& out) : nodes_(nodes), out_(out) {}

  void write(int root) {
    fold(root);
    emit(root);
  }

 private:
  std::vector<Node>& nodes_;
  PreparedFormula& out_;
  int depth_ = 0;

  // Replaces constant-only subtrees by their value, unless working them out
  // raises a math error or divides by 0: those stay, so that every evaluation
  // raises the flag as the formula says.
  bool fold(int i) {
    Node& n = nodes_[i];
    switch (n.kind) {
      case NodeKind::constant: return true;
      case NodeKind::variable:
      case NodeKind::parameter: return false;
      default: break;
    }
    const bool left_constant = fold(n.left);
    const bool right_constant = n.right < 0 || fold(n.right);
    if (!left_constant || !right_constant) return false;
    PreparedFormula probe;
    probe.program.clear();
    Writer w(nodes_, probe);
    w.emit(i);
    probe.stack_depth = w.max_depth_;
    const int saved = math_error;
    math_error = 0;
    const double v = evaluate_formula(probe, 0.0, nullptr);
    const bool clean = math_error == 0;
    math_error = saved;
    if (!clean) return false;
    Node& folded = nodes_[i];
    folded.kind = NodeKind::constant;
    folded.value = v;
    folded.left = folded.right = -1;
    return true;
  }

  int max_depth_ = 0;
  void push(FormulaInstruction in, int change) {
    out_.program.push_back(in);
    depth_ += change;
    if (depth_ > max_depth_) max_depth_ = depth_;
    if (depth_ > out_.stack_depth) out_.stack_depth = depth_;
  }

  static FormulaInstruction leaf_instruction(const Node& n) {
    FormulaInstruction in;
    if (n.kind == NodeKind::constant) {
      in.op = FormulaOp::constant;
      in.value = n.value;
    } else if (n.kind == NodeKind::variable) {
      in.op = FormulaOp::variable;
    } else {
      in.op = FormulaOp::parameter;
      in.index = static_cast<std::int16_t>(n.index);
    }
    return in;
  }
  static FormulaInstruction operand_instruction(FormulaOp op, const Node& leaf) {
    FormulaInstruction in;
    in.op = op;
    in.operand = operand_of(leaf);
    in.value = leaf.value;
    in.index = static_cast<std::int16_t>(leaf.index);
    return in;
  }

  void emit(int i) {
    const Node n = nodes_[i];
    switch (n.kind) {
      case NodeKind::constant:
      case NodeKind::variable:
      case NodeKind::parameter: push(leaf_instruction(n), +1); return;
      case NodeKind::negate: {
        emit(n.left);
        FormulaInstruction in;
        in.op = FormulaOp::negate;
        push(in, 0);
        return;
      }
      case NodeKind::function: {
        emit(n.left);
        FormulaInstruction in;
        in.op = n.op;
        push(in, 0);
        return;
      }
      case NodeKind::binary: break;
    }
    const Node& l = nodes_[n.left];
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
    if (is_leaf(r)) {
      emit(n.left);
      push(operand_instruction(with_right_operand(n.op), r), 0);
    } else if (is_leaf(l)) {
      emit(n.right);
      push(operand_instruction(with_left_operand(n.op), l), 0);
    } else {
      emit(n.left);
      emit(n.right);
      FormulaInstruction in;
      in.op = n.op;
      push(in, -1);
    }
  }
};

}  // namespace

bool compile_formula(const std::string& formula, PreparedFormula& out, FormulaError& error) {
  out = PreparedFormula{};
  error = FormulaError{};
  Reader reader(formula);
  std::vector<Node> nodes;
  PreparedFormula result;
  if (!reader.read(result, error, nodes)) return false;
  Writer(nodes, result).write(reader.root());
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
