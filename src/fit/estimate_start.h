#pragma once
// Starting values estimated from the data for the model of the next fit:
// the closed forms for the catalogue models, the search for the user's
// formula. Parameters marked as held keep the values they have.
#include "fit/estimate_search.h"
#include "fit/solver.h"

namespace tessel {

// The time the program and the batch companion give a search. A search ends
// by its fixed amount of work well before this (a few hundred milliseconds
// for 8 parameters); the budget only bounds a formula that is unusually slow
// to evaluate, and the answer is then the best found in that time.
constexpr std::chrono::seconds kSearchTimeBudget{10};

// For the model, prepared for a run (prepare_model_for_run), over the points
// a fit of range walks: replaces params[k] for every k < param_count not
// marked in held. False when there is nothing to work on (no points, no
// model). search (may be null) receives how a search went.
bool estimate_starting_values(const FitModel& model, const FitRange& range, double* params,
                              const ParameterMask& held, const SearchControl& control = {},
                              SearchOutcome* search = nullptr);

}  // namespace tessel
