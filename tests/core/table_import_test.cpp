// Table files as labs write them, read through detection and import into the
// store: header rows, quoting, decimal commas, byte order marks, comments,
// missing cells and ragged rows; several Y columns, σ and the byte ranges of
// large files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/curve_store.h"
#include "data/table_import.h"
#include "graph/file_curves.h"
#include "data/table_reader.h"
#include "data_file_fixture.h"

using namespace tessel;

namespace {

using Points = std::vector<std::pair<double, double>>;

class TableImportTest : public tessel::testing::DataFileTest {
 protected:
  // Detects the layout of `path` and imports X = column x, Y = column y.
  bool import_xy(const std::string& path, int x, int y, int sigma = -1, std::int64_t chunk_bytes = kTableChunkBytes) {
    TableImport import;
    import.path = path;
    import.layout = detect_table_layout(read_table_head(path));
    import.x_column = x;
    import.y_columns = {{y, 0}};
    import.sigma_column = sigma;
    return import_table(store, axes, import, chunk_bytes);
  }
};

struct FileCase {
  const char* what;
  std::string bytes;
  int x, y;
  TableDelimiter delimiter;
  bool decimal_comma;
  std::vector<std::string> header;
  Points points;
  std::string skipped_notice;  // "" when no row was skipped
};

TEST_F(TableImportTest, RealWorldFiles) {
  const std::string long_row = [] {
    std::string row;
    for (int i = 0; i < 5000; ++i) row += std::to_string(i) + ",";
    return row + "5000\n";
  }();
  const FileCase cases[] = {
      {"CSV with a header", "x,y\n1,2\n3,4.5\n", 0, 1, TableDelimiter::comma, false, {"x", "y"}, {{1, 2}, {3, 4.5}}, ""},
      {"quoted fields with commas and quotes inside",
       "\"time, s\",\"U \"\"raw\"\"\"\n\"1.5\",\"2\"\n\"3\", \"-4e2\"\n", 0, 1, TableDelimiter::comma, false,
       {"time, s", "U \"raw\""}, {{1.5, 2}, {3, -400}}, ""},
      {"semicolons and decimal commas", "t;U\n0,5;1,25\n-1,5;2e-1\n", 0, 1, TableDelimiter::semicolon, true,
       {"t", "U"}, {{-1.5, 0.2}, {0.5, 1.25}}, ""},
      {"tab-separated decimal commas", "0,5\t1,5\n1,5\t2,5\n", 0, 1, TableDelimiter::tab, true, {}, {{0.5, 1.5}, {1.5, 2.5}}, ""},
      {"byte order mark and comment lines", "\xEF\xBB\xBF% made by a logger\n// run 2\n! note\n  # indented\n1 2\n\n3 4\n",
       0, 1, TableDelimiter::whitespace, false, {}, {{1, 2}, {3, 4}}, ""},
      {"byte order mark before a header", "\xEF\xBB\xBFx;y\r\n1;2\r\n", 0, 1, TableDelimiter::semicolon, false, {"x", "y"},
       {{1, 2}}, ""},
      {"missing cells", "a,b,c\n1,,3\n4,5,6\n7,8,\n", 0, 1, TableDelimiter::comma, false, {"a", "b", "c"},
       {{4, 5}, {7, 8}}, "Lines skipped: 1 (line 2)"},
      {"ragged rows", "1 2 3\n4 5\n6\n7 8 9 10\n", 0, 2, TableDelimiter::whitespace, false, {}, {{1, 3}, {7, 9}},
       "Lines skipped: 2 (the first is line 2)"},
      {"values that are not finite numbers", "x y\n1 nan\n2 inf\n3 1e999\n4 5\n5 0x10\n", 0, 1,
       TableDelimiter::whitespace, false, {"x", "y"}, {{4, 5}}, "Lines skipped: 4 (the first is line 2)"},
      {"blanks around fields and runs of whitespace", "x , y\n 1 ,  2 \n  3\t\t 4\n", 0, 1, TableDelimiter::comma, false,
       {"x", "y"}, {{1, 2}}, "Lines skipped: 1 (line 3)"},
      {"a line of 5001 columns", long_row, 4999, 0, TableDelimiter::comma, false, {}, {{4999, 0}}, ""},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    store = make_curve_store();
    notice_log().clear();
    const std::string path = write_file("t.csv", c.bytes);
    const TableLayout layout = detect_table_layout(read_table_head(path));
    EXPECT_EQ(layout.format.delimiter, c.delimiter);
    EXPECT_EQ(layout.format.decimal_comma, c.decimal_comma);
    EXPECT_EQ(layout.header, c.header);
    ASSERT_TRUE(import_xy(path, c.x, c.y));
    EXPECT_EQ(curve_points(0), c.points);
    std::string notices;
    for (const auto& record : notice_log()) notices += record.text;
    EXPECT_EQ(notices, c.skipped_notice);
  }
}

TEST_F(TableImportTest, ChosenFormatOverridesDetection) {
  const std::string path = write_file("t.txt", "1,5 2,5\n");
  TableImport import;
  import.path = path;
  import.layout = table_layout_with_format(read_table_head(path), {TableDelimiter::whitespace, false});
  import.x_column = 0;
  import.y_columns = {{1, 0}};
  EXPECT_EQ(import.layout.header_line, 1);  // with a decimal point, "1,5" is no number
  EXPECT_FALSE(import_table(store, axes, import));
  EXPECT_EQ(notice_numbers(), std::vector<int>{28});
  import.layout = table_layout_with_format(read_table_head(path), {TableDelimiter::whitespace, true});
  EXPECT_EQ(import.layout.header_line, 0);
  ASSERT_TRUE(import_table(store, axes, import));
  EXPECT_EQ(curve_points(0), (Points{{1.5, 2.5}}));
}

TEST_F(TableImportTest, SeveralYColumnsWithAxesNamesAndOneSigma) {
  const std::string path = write_file("lab.csv", "t,first,second,err\n3,30,300,0.3\n1,10,100,0.1\n2,20,200,0.2\n");
  TableImport import;
  import.path = path;
  import.layout = detect_table_layout(read_table_head(path));
  import.x_column = 0;
  import.y_columns = {{1, 0}, {2, 1}};
  import.sigma_column = 3;
  import.sigma_of = 1;
  ASSERT_TRUE(import_table(store, axes, import));
  ASSERT_EQ(store.curve_count, 2);
  EXPECT_EQ(store.sets[0].set_name, "first");
  EXPECT_EQ(store.sets[1].set_name, "second");
  EXPECT_EQ(store.curves[0].y_axis, 0);
  EXPECT_EQ(store.curves[1].y_axis, 1);
  // x falls from the first row to the last: each curve is stored reversed, σ with it.
  EXPECT_EQ(curve_points(0), (Points{{2, 20}, {1, 10}, {3, 30}}));
  EXPECT_FALSE(curve_has_sigma(store, 0));
  EXPECT_EQ(curve_points(1), (Points{{2, 200}, {1, 100}, {3, 300}}));
  EXPECT_EQ(store.curves[1].sigma, (std::vector<double>{0.2, 0.1, 0.3}));
}

TEST_F(TableImportTest, RowNumberAsX) {
  const std::string path = write_file("y.txt", "# y only\n5\nbad\n7\n");
  TableImport import;
  import.path = path;
  import.layout = detect_table_layout(read_table_head(path));
  import.y_columns = {{0, 0}};
  ASSERT_TRUE(import_table(store, axes, import));
  EXPECT_EQ(curve_points(0), (Points{{1, 5}, {2, 7}}));
  EXPECT_EQ(store.sets[0].set_name, "y.txt");
}

TEST_F(TableImportTest, RefusedFilesLeaveTheStoreAsItWas) {
  ASSERT_TRUE(import_xy(write_file("good.txt", "1 2\n"), 0, 1));
  struct Refusal {
    const char* what;
    std::string bytes;
    int notice;
  } refusals[] = {
      {"σ of zero", "x y s\n1 2 0.5\n2 3 0\n", 180},
      {"negative σ", "1 2 -1\n", 180},
      {"no row with numbers", "x y s\na b c\n", 28},
      {"empty file", "", 28},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    notice_log().clear();
    EXPECT_FALSE(import_xy(write_file("bad.txt", r.bytes), 0, 1, 2));
    EXPECT_EQ(notice_numbers(), std::vector<int>{r.notice});
    EXPECT_EQ(store.curve_count, 1);
    EXPECT_EQ(store.next_free_index(), 1);
  }
  notice_log().clear();
  EXPECT_FALSE(import_xy((dir_ / "missing.csv").string(), 0, 1));
  EXPECT_EQ(notice_numbers(), std::vector<int>{31});
}

TEST_F(TableImportTest, ColumnsByNumberOrHeaderName) {
  const std::vector<std::string> header = {"time", "U 1", "3"};
  EXPECT_EQ(table_column_from_text("1", header), 0);
  EXPECT_EQ(table_column_from_text("12", header), 11);
  EXPECT_EQ(table_column_from_text("U 1", header), 1);
  EXPECT_EQ(table_column_from_text("time", header), 0);
  EXPECT_EQ(table_column_from_text("0", header), -1);
  EXPECT_EQ(table_column_from_text("volts", header), -1);
  EXPECT_EQ(table_column_from_text("", header), -1);
}

// Small byte ranges take a small file through the threaded path: every range
// boundary falls somewhere in a line, a comment, a skipped row or a long line.
TEST_F(TableImportTest, ByteRangesGiveTheSameRowsAsOneRange) {
  std::string bytes = "x;y;s\n";
  for (int i = 0; i < 3000; ++i) {
    if (i % 97 == 0) bytes += "# comment " + std::to_string(i) + "\n";
    if (i % 131 == 0) bytes += std::to_string(i) + ";;1\n";  // skipped
    if (i % 401 == 0) bytes += std::string(300, ' ');
    bytes += std::to_string(i) + "," + std::to_string(i % 7) + ";" + std::to_string(i * 3) + ";" +
             std::to_string(1 + i % 5) + "\r\n";
  }
  const std::string path = write_file("big.csv", bytes);
  std::vector<Points> results;
  std::vector<std::vector<double>> sigmas;
  std::vector<std::string> notices;
  for (std::int64_t chunk : {0, 1 << 12, 97, 13}) {
    SCOPED_TRACE(chunk);
    store = make_curve_store();
    notice_log().clear();
    ASSERT_TRUE(import_xy(path, 0, 1, 2, chunk));
    results.push_back(curve_points(0));
    sigmas.push_back(store.curves[0].sigma);
    notices.push_back(notice_log().empty() ? "" : notice_log().back().text);
  }
  ASSERT_EQ(results[0].size(), 3000u);
  EXPECT_EQ(results[0][10], (std::pair<double, double>{10.3, 30}));
  EXPECT_EQ(notices[0], "Lines skipped: 23 (the first is line 3)");
  for (std::size_t k = 1; k < results.size(); ++k) {
    EXPECT_EQ(results[k], results[0]) << k;
    EXPECT_EQ(sigmas[k], sigmas[0]) << k;
    EXPECT_EQ(notices[k], notices[0]) << k;
  }
}

}  // namespace
