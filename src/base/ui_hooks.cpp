#include "base/ui_hooks.h"

namespace tessel {

UiHooks& ui_hooks() {
  static UiHooks hooks;
  return hooks;
}

}  // namespace tessel
