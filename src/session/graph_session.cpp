#include "session/graph_session.h"

#include "fit/fitted_curve.h"

namespace tessel {

namespace {
GraphSession the_program_session;
}  // namespace

GraphSession& program_session() { return the_program_session; }

// Bound to the parts at constant initialisation, before any code runs.
CurveStore& store = the_program_session.store;
AxisState& axes = the_program_session.axes;

}  // namespace tessel
