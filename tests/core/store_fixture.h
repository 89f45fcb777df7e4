#pragma once
// A graph of its own and a fresh notice log for each test, a message
// backend that answers from a script, and a helper that adds a curve the way
// producers do (reserve, write at the next free index, add_curve).
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/frontend.h"
#include "recording_frontend.h"
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/coordinates.h"
#include "graph/graph_texts.h"
#include "graph/legend.h"
#include "session/graph_session.h"

namespace tessel::testing {

class ScriptedBackend : public MessageBackend {
 public:
  std::deque<std::optional<std::string>> chooser_answers;  // nullopt = Cancel
  std::deque<bool> yes_no_answers;
  int chooser_calls = 0;
  int last_chooser_set_count = -1;
  int beeps = 0;
  std::vector<int> yes_no_numbers;

  void beep() override { ++beeps; }
  void notice(int, const std::string&) override {}
  bool yes_no(int n, const std::string&) override {
    yes_no_numbers.push_back(n);
    if (yes_no_answers.empty()) return false;
    bool a = yes_no_answers.front();
    yes_no_answers.pop_front();
    return a;
  }
  std::optional<std::string> text_question(int, const std::string&) override { return std::nullopt; }
  std::optional<std::string> curve_chooser(int set_count) override {
    ++chooser_calls;
    last_chooser_set_count = set_count;
    if (chooser_answers.empty()) return std::nullopt;
    auto a = chooser_answers.front();
    chooser_answers.pop_front();
    return a;
  }
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    notice_log().clear();
    previous_frontend_ = set_frontend(&frontend_);
    set_message_backend(&backend_);
  }
  void TearDown() override {
    set_message_backend(nullptr);
    set_frontend(previous_frontend_);
    notice_log().clear();
  }

  // Adds one curve of the given points as a one-member set named `name`.
  void add(const std::vector<std::pair<double, double>>& points, const std::string& name = "",
           int plot_style = 0) {
    const auto n = static_cast<std::int64_t>(points.size());
    ASSERT_TRUE(reserve_points(store, n));
    const std::int64_t at = store.next_free_index();
    for (std::int64_t i = 0; i < n; ++i) {
      store.x_values[at + i] = points[i].first;
      store.y_values[at + i] = points[i].second;
    }
    store.sets[store.set_count].set_name = name;
    store.curves[store.curve_count].plot_style = plot_style;
    add_curve(store, n);
  }

  // A curve of n points x = base + i, y = 10 * base + i.
  void add_ramp(int base, int n, const std::string& name = "", int plot_style = 0) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < n; ++i) points.push_back({base + i, 10.0 * base + i});
    add(points, name, plot_style);
  }

  std::vector<int> notice_numbers() const {
    std::vector<int> numbers;
    for (const NoticeRecord& r : notice_log()) numbers.push_back(r.number);
    return numbers;
  }

  // The store's structural invariants; empty when they hold.
  std::string invariant_fault() const {
    int members = 0;
    for (int s = 0; s < store.set_count; ++s) members += store.sets[s].member_count;
    if (members != store.curve_count) return "member counts do not add up to curve_count";
    if (store.curve_count > kMaxCurves || store.set_count > kMaxSets) return "limits passed";
    if (store.curves[0].first_index != 0) return "first curve does not start at 0";
    for (int c = 0; c < store.curve_count; ++c) {
      const Curve& cv = store.curves[c];
      if (cv.last_index < cv.first_index) return "empty curve " + std::to_string(c);
      if (cv.extent.point_count != static_cast<double>(cv.last_index - cv.first_index + 1))
        return "point_count wrong at " + std::to_string(c);
      if (store.curves[c + 1].first_index != cv.last_index + 1) return "gap after curve " + std::to_string(c);
      if (store.x_values[cv.last_index] < store.x_values[cv.first_index]) return "x falls in curve " + std::to_string(c);
    }
    return {};
  }

  GraphSession graph;
  CurveStore& store = graph.store;
  AxisState& axes = graph.axes;
  ScriptedBackend backend_;
  tessel::test_support::RecordingFrontend frontend_;
  Frontend* previous_frontend_ = nullptr;
};

}  // namespace tessel::testing
