#include "fit/fit_model.h"

namespace tessel {

void reset_fit_model() { fit_model = FitModel{}; }

}  // namespace tessel
