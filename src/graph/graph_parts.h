#pragma once
// The parts of a graph that a change of its curves reaches: the curves
// themselves, the axis settings, the texts, the legend and the annotations.
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/coordinates.h"
#include "graph/graph_texts.h"
#include "graph/legend.h"

namespace tessel {

struct GraphParts {
  CurveStore& store;
  AxisState& axes;
  GraphTexts& texts;
  Legend& legend;
  Annotations& annotations;
};

}  // namespace tessel
