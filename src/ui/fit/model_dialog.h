#pragma once
// The model commands with their windows.
#include "app/dialog_builder.h"
#include "fit/fit_model.h"

namespace tessel {

// Fills and runs a MODEL dialog; the chosen list line 0..9, or -1 when
// cancelled. Sets nothing in the model (tests drive the dialog through it).
int run_model_dialog(TemplateDialog* dialog);

// Command 226: the dialog, then the degree or the number of exponentials
// where the model needs one. True when a model was set.
bool choose_catalogue_model(FitModel& model);
// Command 228: asks "Enter F(x)" and takes the answer as the user's model;
// a formula refused by check_user_formula is asked for again, as typed.
void enter_user_model(FitModel& model);

}  // namespace tessel
