#include "base/frontend.h"

#include <utility>

namespace tessel {

namespace {

Frontend* current_frontend = nullptr;

}  // namespace

Frontend* set_frontend(Frontend* frontend) { return std::exchange(current_frontend, frontend); }

Frontend& frontend() {
  static Frontend nothing;
  return current_frontend ? *current_frontend : nothing;
}

}  // namespace tessel
