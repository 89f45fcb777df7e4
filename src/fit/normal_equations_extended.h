#pragma once
// The normal equations of StepArithmetic::plain_extended: the walked points
// a block at a time, each point's residual and derivatives added one after
// the other in extended precision, unweighted, on the calling thread.
#include "fit/solver.h"

namespace tessel {

// Fills the accepted or candidate matrices of lm at p and its chi_square
// (the residual sum of squares), error_points and visited_points.
void accumulate_plain_extended(LevenbergMarquardt& lm, const double* p, NormalTarget target);

}  // namespace tessel
