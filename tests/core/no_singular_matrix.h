#pragma once
// An observer for fits that must never meet a singular matrix.
#include <gtest/gtest.h>

#include "fit/fit_loop.h"

namespace tessel::testing {

class NoSingularMatrix : public FitObserver {
 public:
  void singular_matrix() override { ADD_FAILURE() << "singular matrix"; }
};

}  // namespace tessel::testing
