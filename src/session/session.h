#pragma once
// A session: everything the graph holds, as one value. The writer reads it
// from a graph's parts handed in as `SessionParts`; the reader builds a
// `Session` of its own, which replaces the graph only once it is complete and
// checked (install_session).
#include <cstdint>

#include "data/curve_store.h"
#include "fit/fit_model.h"
#include "fit/fit_report.h"
#include "graph/annotations.h"
#include "graph/coordinates.h"
#include "graph/graph_texts.h"
#include "graph/legend.h"

namespace tessel {

struct GraphSession;

// The fit settings and the results of the last fit that are not in FitModel.
struct FitSettings {
  double precision = 0.001;
  int fit_step = 1;
  double derivative_step = 0.01;
  int keep_fit_values = 1;
  int output_resolution = 300;
  int iteration_count = 0;
  double chi_square = 0;
};

struct Session {
  CurveStore store;
  AxisState axes;
  GraphTexts texts;
  Legend legend;
  Annotations annotations;
  FitModel fit_model;
  FitSettings fit;
  FitReportValues report;
};

// The parts a session is written from (borrowed, nothing is copied).
struct SessionParts {
  const CurveStore& store;
  const AxisState& axes;
  const GraphTexts& texts;
  const Legend& legend;
  const Annotations& annotations;
  const FitModel& fit_model;
  FitSettings fit;
  const FitReportValues& report;
};

SessionParts parts_of(const Session& session);

// The session the graph holds now.
SessionParts parts_of(const GraphSession& graph);

// Replaces the graph by the session. The store keeps its point capacity;
// what belongs to a run of the program rather than to the graph (the
// selection, a pending annotation, a fit in progress) starts afresh.
void install_session(Session&& session, GraphSession& graph);

}  // namespace tessel
