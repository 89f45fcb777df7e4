#pragma once
// The face list of the font dialog and the rules of the font and item-size
// dialogs.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "graph/graph_texts.h"

namespace tessel {

constexpr std::array<const char*, 11> kFontFaces = {
    "Courier", "Courier New", "Helv",     "Modern",          "Roman",  "Script",
    "Symbol",  "System",      "Terminal", "Times New Roman", "Tms Rmn"};

// OK in the font dialog: the selected line (nullopt when none keeps the
// face), Bold and Italic.
void apply_font_choice(GraphTexts& texts, std::optional<int> line, bool bold, bool italic);

constexpr int kItemSizeAnswerLimit = 2;
constexpr int kItemKinds = 5;
// The size field's text for item i: 3 significant digits.
std::string item_size_text(const GraphTexts& texts, int item);
// The answer's first 2 characters read as an integer (blanks, sign, digits);
// 0 when they do not start with one.
int item_size_from_answer(std::string_view answer);
// OK in the item-size dialog: stores the size for the item unless it reads
// as 0. Returns true when a size was stored.
bool apply_item_size(GraphTexts& texts, int item, std::string_view answer);

}  // namespace tessel
