#pragma once
// Shared set-up of the graph-editing tests: a graph of their own (a store
// of 1000 points), a scripted message backend, curves from values.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "scripted_backend.h"
#include "store_test_support.h"
#include "base/frontend.h"
#include "recording_frontend.h"
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/coordinates.h"
#include "graph/graph_texts.h"
#include "graph/legend.h"
#include "graph/side_windows.h"
#include "session/graph_session.h"

namespace tessel::edit_test {

using ScriptedBackend = tessel::test_support::ScriptedBackend;

using test_support::notice_numbers;

class EditFixture : public ::testing::Test {
 protected:
  ScriptedBackend backend;
  int redraws = 0;
  GraphSession graph{1000};
  CurveStore& store = graph.store;
  AxisState& axes = graph.axes;

  // Adds a curve on Y axis `axis` (the current axis while it is added).
  void add_test_curve(const std::vector<double>& x, const std::vector<double>& y, int axis = 0) {
    ASSERT_TRUE(test_support::put_test_curve(store, x, y, axis));
  }

  void SetUp() override {
    allocate_point_buffers(store);
    notice_log().clear();
    set_message_backend(&backend);
    previous_frontend_ = set_frontend(&redraw_counter_);
  }
  void TearDown() override {
    set_message_backend(nullptr);
    set_frontend(previous_frontend_);
  }

 private:
  tessel::test_support::RedrawCounter redraw_counter_{redraws};
  Frontend* previous_frontend_ = nullptr;
};

}  // namespace tessel::edit_test
