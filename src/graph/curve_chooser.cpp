#include "graph/curve_chooser.h"

#include <optional>

#include "base/messages.h"

namespace tessel {

bool choose_curve(CurveStore& store, int purpose) {
  store.selected_set = 0;
  store.selected_curve = 0;
  if (store.curve_count <= 0) return false;
  int set = 0;
  if (curve_choice_needs_question(store)) {
    const std::optional<int> k = ask_curve_number(store.set_count);
    if (!k) return false;
    // A text that is not a whole number gives 0, which is refused.
    set = *k - 1;
  }
  const SetSelection chosen = select_set(store, set, purpose);
  if (chosen.notice != 0) show_notice(chosen.notice);
  return chosen.selected;
}

}  // namespace tessel
