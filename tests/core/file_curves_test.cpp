// What a curve from a file means for the graph's axes: a logarithmic axis
// that cannot show the curves turns linear with its notice as each curve is
// added, before the notice about skipped lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/table_import.h"
#include "data/table_reader.h"
#include "data_file_fixture.h"
#include "graph/coordinates.h"
#include "graph/file_curves.h"

namespace tessel {
namespace {

constexpr int kXLinear = 57, kYLinear = 58, kSkipped = -1;

using FileCurves = testing::DataFileTest;

TEST_F(FileCurves, LoadedFileSettlesTheLogAxes) {
  struct Case {
    const char* what;
    std::string bytes;
    bool x_log, y_log;
    std::vector<int> notices;
    bool x_log_after, y_log_after;
  } cases[] = {
      {"y never positive", "x y\n1 -2\n2 0\n", false, true, {kYLinear, kSkipped}, false, false},
      {"x never positive", "-3 1\n-1 2\n", true, false, {kXLinear}, false, false},
      {"both", "0 0\n-1 -2\n", true, true, {kYLinear, kXLinear}, false, false},
      {"drawable", "1 2\n3 4\n", true, true, {}, true, true},
      {"some y drawable", "1 -2\n2 5\n", false, true, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store = make_curve_store();
    notice_log().clear();
    axes.x_log = c.x_log ? 1 : 0;
    axes.y_log[0] = c.y_log ? 1 : 0;
    ASSERT_TRUE(load_file_path(store, axes, write_file("curve.dat", c.bytes)));
    EXPECT_EQ(notice_numbers(), c.notices);
    EXPECT_EQ(axes.x_log, c.x_log_after ? 1 : 0);
    EXPECT_EQ(axes.y_log[0], c.y_log_after ? 1 : 0);
  }
}

// Each imported column is settled as it becomes a curve: a first column that
// a logarithmic axis cannot show turns it linear even when a later one could
// be shown.
TEST_F(FileCurves, ImportedColumnsSettleTheAxesOneByOne) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<int> notices;
    bool y_log_after;
  } cases[] = {
      {"first column never positive", "x,a,b\n1,-1,3\n2,-2,4\n", {kYLinear}, false},
      {"second column never positive", "x,a,b\n1,3,-1\n2,4,-2\n", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store = make_curve_store();
    notice_log().clear();
    axes.y_log[0] = 1;
    const std::string path = write_file("table.csv", c.bytes);
    TableImport import;
    import.path = path;
    import.layout = detect_table_layout(read_table_head(path));
    import.x_column = 0;
    import.y_columns = {{1, 0}, {2, 0}};
    ASSERT_TRUE(import_table(store, axes, import));
    EXPECT_EQ(store.curve_count, 2);
    EXPECT_EQ(notice_numbers(), c.notices);
    EXPECT_EQ(axes.y_log[0], c.y_log_after ? 1 : 0);
  }
}

}  // namespace
}  // namespace tessel
