#pragma once
// Everything one graph is made of: the curves, the axis settings, the texts
// with their fonts and sizes, the legend, the annotations, the page the graph
// is drawn on, the fit model and the fit run's settings (the fitted curve's
// resolution among them) and results. The program's window works on one of
// them; a batch command, a test or a session opened aside makes its own.
#include <cstdint>

#include "data/curve_store.h"
#include "fit/fit_model.h"
#include "fit/fit_report.h"
#include "fit/fit_run.h"
#include "graph/annotations.h"
#include "graph/coordinates.h"
#include "graph/graph_parts.h"
#include "graph/graph_texts.h"
#include "graph/legend.h"
#include "output/page_picture.h"

namespace tessel {

struct GraphSession {
  CurveStore store;
  AxisState axes;
  GraphTexts texts;
  Legend legend;
  Annotations annotations;
  PageParameters page;
  FitModel fit_model;
  FitRun fit_run;
  FitReportValues report;

  explicit GraphSession(std::int64_t point_capacity = kDefaultPointCapacity)
      : store(make_curve_store(point_capacity)) {}
};

inline GraphParts graph_parts(GraphSession& s) { return {s.store, s.axes, s.texts, s.legend, s.annotations}; }
// The session's graph as the window shows it.
inline WindowGraph window_graph(const GraphSession& s) { return {s.store, s.texts, s.annotations}; }
// The session's graph drawn on `page`.
inline PageGraph page_graph(const GraphSession& s, const PageParameters& page) {
  return {s.store, s.axes, s.texts, s.legend, s.annotations, page};
}

}  // namespace tessel
