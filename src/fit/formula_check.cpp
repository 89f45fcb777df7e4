// The character check of a typed formula: which characters a formula may
// contain at all.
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

// Unbalanced brackets and parentheses are left to the compiler, which names
// the place where the formula stops making sense.
bool formula_characters_accepted(const std::string& formula) {
  for (char ch : formula)
    if (!character_accepted(static_cast<unsigned char>(ch))) return false;
  return true;
}

std::optional<Notice> formula_characters_refusal(const std::string& formula) {
  if (formula_characters_accepted(formula)) return std::nullopt;
  return catalogue_notice(kIllegalCharactersMessage);
}

bool check_formula_characters(const std::string& formula) {
  return !notice_refuses(formula_characters_refusal(formula));
}

}  // namespace tessel
