#pragma once
// The Estimate button of the initial-values dialog: fills the value fields of
// the parameters that are not ticked as fixed with values estimated from the
// curve being fitted. A user's formula is searched for while the iterations
// window shows that it is searching; a click anywhere stops the search with
// the best values found so far.
class QWidget;

namespace tessel {

struct CurveStore;
struct FitModel;

// Connects the Estimate button of the INITIALVALUES dialog, if it has one,
// to the model and the chosen points of the store (both must outlive the
// dialog); the fit walks every fit_step-th point.
void connect_estimate_button(QWidget* dialog, const CurveStore& store, const FitModel& model, int fit_step);

}  // namespace tessel
