#pragma once
// A graph of its own, beside the program's objects: a session opened into it
// can be checked, written again or drawn without touching what is on screen.
#include "fit/fit_run.h"
#include "fit/solver.h"
#include "session/session.h"

namespace tessel {

struct GraphValues {
  CurveStore store;
  AxisState axes;
  GraphTexts texts;
  Legend legend;
  Annotations annotations;
  FitModel fit_model;
  FitRun fit_run;
  int output_resolution = 300;
  FitReportValues report;
  SolverState solver;

  explicit GraphValues(std::int64_t point_capacity) { store.point_capacity = point_capacity; }
  GraphObjects objects() {
    return {store, axes, texts, legend, annotations, fit_model, fit_run, output_resolution, report, solver};
  }
};

}  // namespace tessel
