#include "fit/fit_model.h"

namespace tessel {

FitModel fit_model;

void reset_fit_model() { fit_model = FitModel{}; }

}  // namespace tessel
