#include "base/number_field.h"

#include <climits>
#include <cmath>

#include "base/messages.h"
#include "base/numbers.h"

namespace tessel {

namespace {

constexpr int kNonValidParameter = 47;
constexpr int kFieldLine = 141;

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<double> field_number(std::string_view text) {
  double value = 0;
  std::size_t used = 0;
  if (!parse_leading_number(text, value, used)) return std::nullopt;
  for (std::size_t i = used; i < text.size(); ++i)
    if (!blank(text[i])) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> field_integer(std::string_view text) {
  const std::optional<double> value = field_number(text);
  if (!value || *value != std::trunc(*value) || *value < INT_MIN || *value > INT_MAX) return std::nullopt;
  return static_cast<int>(*value);
}

void refuse_field(std::string_view label) {
  while (!label.empty() && (blank(label.back()) || label.back() == ':' || label.back() == '?')) label.remove_suffix(1);
  while (!label.empty() && blank(label.front())) label.remove_prefix(1);
  show_composed_notice(kNonValidParameter, catalogue_text(kNonValidParameter) + "\n" +
                                               catalogue_text_with(kFieldLine, std::string(label)));
}

std::string ask_number_text(int n, const std::string& initial, bool integer) {
  std::string typed = initial;
  for (;;) {
    const std::optional<std::string> answer = ask_text(n, typed);
    if (!answer || answer->empty()) return std::string();
    if (integer ? field_integer(*answer).has_value() : field_number(*answer).has_value()) return *answer;
    refuse_field(catalogue_text(n));
    typed = *answer;
  }
}

}  // namespace tessel
