#pragma once
// Starting values for a model about which nothing is known (the user's
// formula): many short local fits from starting points spread over decades
// of magnitude and both signs, keeping the best.
//
// The parameters in which the model is linear are never searched: for every
// trial point of the others they take their least-squares values. The other
// parameters are first tried on a Latin hypercube in signed log space
// (v = +-10^e, e from -8 to 8), the best trials are improved by short local
// fits, then each parameter in turn is scanned over the whole range with the
// others at the best values so far, and the best point is fitted further.
//
// The result depends only on the model, the points and the values held:
// every trial point comes from a fixed seed, the work is cut into batches of
// a fixed size that threads share out, and the results of a batch are
// combined in the order of the trials, ties going to the earlier one. The
// time budget and the stop request are looked at only between batches.
#include <chrono>
#include <functional>

#include "fit/estimate_local_fit.h"

namespace tessel {

struct SearchControl {
  int threads = 0;  // 0: as many as the machine has
  // Past this point no further batch is started (a safety net; the usual
  // search ends well before it).
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  // Asked between batches; true stops the search with the best found so far.
  std::function<bool()> stop;
  // Told of every improvement (from the thread that called the search).
  std::function<void(const double* p, const EstimateScore& score)> improved;
};

struct SearchOutcome {
  EstimateScore score;
  bool stopped = false;        // stopped by the request
  bool out_of_time = false;    // stopped by the deadline
  long trials = 0;             // trial points evaluated
  long local_fits = 0;         // short fits made
};

// Replaces the parameters of p not marked in held with the best values
// found on points (points in rising x).
SearchOutcome search_starting_values(const ModelFunction& model, const EstimatePoints& points, double* p,
                                     const ParameterMask& held, const SearchControl& control = {});

}  // namespace tessel
