// The character check of a typed formula: which characters a formula may
// contain at all, and equal counts of brackets and of parentheses.
#include "base/messages.h"
#include "fit/formula.h"

namespace tessel {
namespace {
constexpr int kIllegalCharactersMessage = 110;

bool character_accepted(unsigned char c) {
  if (c == ' ') return true;
  if (c >= 40 && c <= 58) return true;  // ( ) * + , - . / digits :
  if (c >= 'A' && c <= 'Z') return c != 'Y';
  if (c >= 'a' && c <= 'z') return c != 'y';
  return c == '[' || c == ']' || c == '^';
}
}  // namespace

bool formula_characters_accepted(const std::string& formula) {
  int square = 0, round = 0;
  for (char ch : formula) {
    const auto c = static_cast<unsigned char>(ch);
    if (!character_accepted(c)) return false;
    if (c == '[') ++square;
    if (c == ']') --square;
    if (c == '(') ++round;
    if (c == ')') --round;
  }
  return square == 0 && round == 0;
}

bool check_formula_characters(const std::string& formula) {
  if (formula_characters_accepted(formula)) return true;
  show_notice(kIllegalCharactersMessage);
  return false;
}

}  // namespace tessel
