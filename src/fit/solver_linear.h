#pragma once
// The elimination behind gauss_jordan_solve, for any floating type: the
// solver works its damped systems in extended precision.
#include "fit/fit_model.h"

namespace tessel {

template <class T>
bool gauss_jordan(T (&a)[kMaxParams][kMaxParams], T (&b)[kMaxParams], int n);

}  // namespace tessel
