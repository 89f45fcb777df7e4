// The σ a curve may carry follows its points through the store: reversal of
// falling x, deleting curves before it, clearing the graph.
#include <gtest/gtest.h>

#include "store_fixture.h"
#include "graph/set_removal.h"
#include "session/graph_session.h"

using namespace tessel;
using tessel::testing::StoreTest;

namespace {

class StoreSigma : public StoreTest {
 protected:
  void add_with_sigma(const std::vector<double>& x, const std::vector<double>& sigma, const std::string& name) {
    const auto n = static_cast<std::int64_t>(x.size());
    ASSERT_TRUE(reserve_points(store, n));
    const std::int64_t at = store.next_free_index();
    for (std::int64_t i = 0; i < n; ++i) {
      store.x_values[at + i] = x[i];
      store.y_values[at + i] = 10 * x[i];
    }
    store.sets[store.set_count].set_name = name;
    add_curve(store, n, sigma);
  }
};

TEST_F(StoreSigma, FallingXIsReversedTogetherWithSigma) {
  add_with_sigma({3, 2, 1, 0}, {0.3, 0.2, 0.1, 0.05}, "down");
  ASSERT_EQ(store.curve_count, 1);
  EXPECT_EQ(store.x_values[0], 0);
  EXPECT_EQ(store.y_values[3], 30);
  EXPECT_EQ(store.curves[0].sigma, (std::vector<double>{0.05, 0.1, 0.2, 0.3}));
  EXPECT_EQ(invariant_fault(), "");
}

TEST_F(StoreSigma, SigmaOfAnotherLengthGivesACurveWithout) {
  add_with_sigma({1, 2, 3}, {0.1, 0.2}, "short");
  ASSERT_EQ(store.curve_count, 1);
  EXPECT_FALSE(curve_has_sigma(store, 0));
}

TEST_F(StoreSigma, DeletingMovesSigmaWithItsCurveAndFreedSlotsHaveNone) {
  add_with_sigma({1, 2}, {1, 2}, "a");
  add_ramp(10, 3, "plain");
  add_with_sigma({5, 6, 7}, {5, 6, 7}, "c");
  store.selected_set = store.selected_curve = 0;
  delete_chosen_set(graph_parts(graph));
  ASSERT_EQ(store.curve_count, 2);
  EXPECT_FALSE(curve_has_sigma(store, 0));
  EXPECT_EQ(store.curves[1].sigma, (std::vector<double>{5, 6, 7}));
  EXPECT_TRUE(store.curves[2].sigma.empty());
  add_ramp(20, 2, "after");  // takes the freed slot 2
  EXPECT_FALSE(curve_has_sigma(store, 2));
  EXPECT_EQ(invariant_fault(), "");

  clear_graph(graph_parts(graph));
  for (const Curve& c : store.curves) EXPECT_TRUE(c.sigma.empty());
}

TEST_F(StoreSigma, SigmaOfARangeOnlyWithinOneCurveThatHasIt) {
  add_with_sigma({1, 2, 3}, {0.1, 0.2, 0.3}, "a");  // indexes 0..2
  add_ramp(10, 2, "plain");                         // 3..4
  add_with_sigma({7, 8}, {0.7, 0.8}, "c");          // 5..6
  struct Case {
    std::int64_t first, last;
    std::vector<double> want;
  } cases[] = {
      {0, 2, {0.1, 0.2, 0.3}}, {1, 2, {0.2, 0.3}}, {5, 6, {0.7, 0.8}},
      {2, 3, {}},  // spans two curves
      {3, 4, {}},  // a curve without σ
      {6, 7, {}},  // past the last point
  };
  for (const Case& c : cases) EXPECT_EQ(sigma_of_range(store, c.first, c.last), c.want) << c.first << ".." << c.last;
}

}  // namespace
