#pragma once
#include <QIcon>

namespace tessel {

// The program's icon: a small graph with axes, measured points and a fitted
// decay curve, drawn at the usual icon sizes.
QIcon program_icon();

}  // namespace tessel
