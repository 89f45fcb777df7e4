#pragma once

namespace tessel {

// The most parameters a model has.
constexpr int kMaxParams = 10;

}  // namespace tessel
