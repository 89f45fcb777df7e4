#pragma once
// A fresh graph for each graph test, and a helper that adds a curve the way
// a producer does.
#include <gtest/gtest.h>

#include <vector>

#include "base/messages.h"
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/coordinates.h"
#include "graph/graph_texts.h"
#include "session/graph_session.h"

namespace tessel::testing {

class GraphFixture : public ::testing::Test {
 protected:
  // Also called by a test to start a case afresh.
  void SetUp() override {
    graph = GraphSession{};
    notice_log().clear();
  }

  // Adds a curve on Y axis `axis`; returns its index.
  int add(const std::vector<double>& x, const std::vector<double>& y, int axis = 0, int style = 0, int symbol = 0,
          Colour colour = 0x000000FF) {
    store.current_axis = axis;
    const auto n = static_cast<std::int64_t>(x.size());
    EXPECT_TRUE(reserve_points(store, n));
    const std::int64_t first = store.next_free_index();
    for (std::int64_t i = 0; i < n; ++i) {
      store.x_values[first + i] = x[i];
      store.y_values[first + i] = y[i];
    }
    const int c = store.curve_count;
    add_curve(store, n);
    store.curves[c].plot_style = style;
    store.curves[c].symbol = symbol;
    store.curves[c].colour = colour;
    store.current_axis = 0;
    return c;
  }

  GraphSession graph;
  CurveStore& store = graph.store;
  AxisState& axes = graph.axes;
  GraphTexts& texts = graph.texts;
  Annotations& annotations = graph.annotations;
};

}  // namespace tessel::testing
