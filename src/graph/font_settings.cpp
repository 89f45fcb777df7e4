#include "graph/font_settings.h"

#include <cctype>

#include "base/numbers.h"
#include "graph/graph_texts.h"

namespace tessel {

void apply_font_choice(GraphTexts& texts, std::optional<int> line, bool bold, bool italic) {
  if (line && *line >= 0 && *line < static_cast<int>(kFontFaces.size())) {
    texts.font_list_index = *line;
    texts.font_face = kFontFaces[*line];
  }
  texts.font_weight = bold ? 800 : 400;
  texts.font_italic = italic ? 1 : 0;
}

std::string item_size_text(const GraphTexts& texts, int item) {
  if (item < 0 || item >= kItemKinds) item = 0;
  return format_number(texts.item_sizes[item], 3);
}

int item_size_from_answer(std::string_view answer) {
  answer = answer.substr(0, kItemSizeAnswerLimit);
  std::size_t i = 0;
  while (i < answer.size() && std::isspace(static_cast<unsigned char>(answer[i]))) ++i;
  int sign = 1;
  if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) {
    if (answer[i] == '-') sign = -1;
    ++i;
  }
  int value = 0;
  while (i < answer.size() && std::isdigit(static_cast<unsigned char>(answer[i]))) value = value * 10 + (answer[i++] - '0');
  return sign * value;
}

bool apply_item_size(GraphTexts& texts, int item, std::string_view answer) {
  const int size = item_size_from_answer(answer);
  if (size == 0) return false;
  if (item < 0 || item >= kItemKinds) item = 0;
  texts.item_sizes[item] = size;
  return true;
}

}  // namespace tessel
