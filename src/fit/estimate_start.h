#pragma once
// Starting values estimated from the data for the model of the next fit:
// the closed forms for the catalogue models, the search for the user's
// formula. Parameters marked as held keep the values they have.
#include "fit/estimate_search.h"
#include "fit/solver.h"

namespace tessel {

// For the model fit_model holds, prepared for a run (prepare_model_for_run),
// over the points a fit of range walks: replaces params[k] for every k <
// param_count not marked in held. False when there is nothing to work on
// (no points, no model). search (may be null) receives how a search went.
bool estimate_starting_values(const FitRange& range, double* params, const ParameterMask& held,
                              const SearchControl& control = {}, SearchOutcome* search = nullptr);

}  // namespace tessel
