// How the reader meets the store: room for points and curves, set names,
// files that cannot be opened.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "base/messages.h"
#include "data/data_file_reader.h"
#include "graph/file_curves.h"
#include "data_file_fixture.h"

using namespace tessel;
using tessel::testing::DataFileTest;

namespace {

std::string lines(int n, int offset = 0) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::to_string(i + offset) + " " + std::to_string(2 * i) + "\n";
  return text;
}

using ReaderStore = DataFileTest;

TEST_F(ReaderStore, PointCapacityRefusesTheWholeFileAndKeepsTheStore) {
  store = make_curve_store(10);
  notice_log().clear();
  // A file over the capacity is refused with message 44; one that fills it exactly fits.
  EXPECT_FALSE(load_file_path(store, axes, write_file("eleven.dat", lines(11))));
  EXPECT_EQ(notice_numbers(), std::vector<int>{44});
  EXPECT_EQ(store.curve_count, 0);
  ASSERT_TRUE(load_file_path(store, axes, write_file("ten.dat", lines(10))));
  EXPECT_EQ(store.next_free_index(), 10);

  store = make_curve_store(10);
  notice_log().clear();
  ASSERT_TRUE(load_file_path(store, axes, write_file("six.dat", lines(6))));
  EXPECT_TRUE(notice_log().empty());
  // 6 stored + 5 more would pass 10.
  EXPECT_FALSE(load_file_path(store, axes, write_file("five.dat", lines(5, 100))));
  EXPECT_EQ(notice_numbers(), std::vector<int>{44});
  ASSERT_EQ(store.curve_count, 1);
  EXPECT_EQ(store.next_free_index(), 6);
  EXPECT_EQ(store.sets[0].set_name, "six.dat");
  ASSERT_TRUE(load_file_path(store, axes, write_file("four.dat", lines(4, 100))));
  EXPECT_EQ(store.curve_count, 2);
  EXPECT_EQ(store.curves[1].first_index, 6);
  EXPECT_EQ(store.x_values[6], 100);
  EXPECT_EQ(store.y_values[9], 6);
}

TEST_F(ReaderStore, SkippedLinesStillCountTowardTheRoomCheck) {
  // The room check is made on the counted lines before any is read.
  store = make_curve_store(3);
  notice_log().clear();
  EXPECT_FALSE(load_file_path(store, axes, write_file("a.dat", "x y\nx y\nx y\n1 2\n")));
  EXPECT_EQ(notice_numbers(), std::vector<int>{44});
}

TEST_F(ReaderStore, FullStoreRefusesBeforeOpening) {
  std::string path = write_file("one.dat", "1 2\n");
  for (int i = 0; i < kMaxCurves; ++i) ASSERT_TRUE(load_file_path(store, axes, path)) << i;
  EXPECT_TRUE(notice_log().empty());
  EXPECT_FALSE(load_file_path(store, axes, path));
  EXPECT_EQ(notice_numbers(), std::vector<int>{115});
  EXPECT_EQ(store.curve_count, kMaxCurves);
}

TEST_F(ReaderStore, CurvesFollowEachOtherInTheBuffers) {
  ASSERT_TRUE(load_file_path(store, axes, write_file("a.dat", "1 10\n2 20\n")));
  ASSERT_TRUE(load_file_path(store, axes, write_file("b.dat", "3 30\n2 20\n1 10\n")));
  ASSERT_EQ(store.curve_count, 2);
  EXPECT_EQ(store.curves[1].first_index, 2);
  EXPECT_EQ(store.curves[1].last_index, 4);
  EXPECT_EQ(curve_points(1), (std::vector<std::pair<double, double>>{{1, 10}, {2, 20}, {3, 30}}));
  EXPECT_EQ(store.curves[1].extent.extent_y_max, 30);
  EXPECT_EQ(store.curves[1].extent.extent_x_min, 1);
}

TEST_F(ReaderStore, SetNameIsTheFileNameCutTo14Characters) {
  struct Case { const char* file; const char* set_name; };
  const Case cases[] = {
      {"short.dat", "short.dat"},
      {"exactly14chars", "exactly14chars"},
      {"a_very_long_file_name.dat", "a_very_long_fi"},
      {"my data $(x) 'q'.txt", "my data $(x) '"},
      // A two-byte character across the 14th byte is not split.
      {"abcdefghijklm\xc3\xa9z.dat", "abcdefghijklm"},
      {"abcdefghijkl\xc3\xa9z.dat", "abcdefghijkl\xc3\xa9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    store = make_curve_store();
    ASSERT_TRUE(load_file_path(store, axes, write_file(c.file, "1 2\n")));
    EXPECT_EQ(store.sets[0].set_name, c.set_name);
  }
}

TEST_F(ReaderStore, GivenSetNameReplacesTheFileName) {
  ASSERT_TRUE(load_file_path(store, axes, write_file("tmp-8d7a.txt", "1 2\n"), "QZD.tmp"));
  EXPECT_EQ(store.sets[0].set_name, "QZD.tmp");
}

TEST_F(ReaderStore, FilesThatCannotBeOpened) {
  std::string missing = (dir_ / "missing.dat").string();
  // The check and the reader give their notice for the caller to show.
  const std::optional<Notice> checked = check_data_file(store, missing);
  ASSERT_TRUE(checked);
  EXPECT_EQ(checked->number, 31);
  EXPECT_EQ(checked->text, "Error opening file");
  // The file vanished after the check: the reader refuses it too.
  const ReadResult read = read_data_file(store, missing);
  EXPECT_FALSE(read.added);
  ASSERT_TRUE(read.notice);
  EXPECT_EQ(read.notice->number, 31);
  EXPECT_TRUE(notice_numbers().empty());
  EXPECT_FALSE(load_file_path(store, axes, missing));
  EXPECT_FALSE(load_file_path(store, axes, dir_.string()));  // a directory
  EXPECT_EQ(notice_numbers(), (std::vector<int>{31, 31}));
  EXPECT_EQ(store.curve_count, 0);
}

TEST_F(ReaderStore, UnreadableFileGivesErrorOpening) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  std::string path = write_file("locked.dat", "1 2\n");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  EXPECT_FALSE(load_file_path(store, axes, path));
  EXPECT_EQ(notice_numbers(), std::vector<int>{31});
}

TEST_F(ReaderStore, CountsComeBackWithTheRead) {
  const ReadResult read = read_data_file(store, write_file("a.dat", "h h\n1 2\n\nq 1\n3 4\n"));
  ASSERT_TRUE(read.added);
  const ReaderCounts& counts = read.counts;
  EXPECT_EQ(counts.data_line_count, 4);
  EXPECT_EQ(counts.point_index, 2);
  EXPECT_EQ(counts.skipped_lines, 2);
  EXPECT_EQ(counts.first_skipped_line, 1);
}

}  // namespace

namespace {

// A file large enough to be read by several threads gives exactly what one
// range read on one thread gives, skipped lines and their numbering included.
TEST_F(ReaderStore, LargeFileReadByThreadsMatchesOneRange) {
  std::string text;
  text.reserve(16 << 20);
  const int lines = 700'000;
  for (int i = 0; i < lines; ++i) {
    if (i % 99'991 == 5) text += "n/a n/a\n";
    else if (i % 50'000 == 7) text += "\n";
    else text += std::to_string(lines - i) + "." + std::to_string(i % 1000) + " " + std::to_string(i) + "e-3\n";
  }
  std::string path = write_file("large.dat", text);
  std::vector<std::pair<double, double>> results[2];
  std::vector<NoticeRecord> notices[2];
  for (int one_range = 0; one_range < 2; ++one_range) {
    ReadOptions options;
    if (one_range) options.chunk_bytes = std::int64_t{1} << 62;
    store = make_curve_store();
    notice_log().clear();
    ASSERT_TRUE(load_file_path(store, axes, path, options));
    results[one_range] = curve_points(0);
    notices[one_range].assign(notice_log().begin(), notice_log().end());
  }
  EXPECT_EQ(results[0], results[1]);
  ASSERT_EQ(notices[0].size(), 1u);
  ASSERT_EQ(notices[1].size(), 1u);
  EXPECT_EQ(notices[0][0].text, "Lines skipped: 8 (the first is line 6)");
  EXPECT_EQ(notices[1][0].text, notices[0][0].text);
  // Falling x is stored rising: the last line's point comes first.
  ASSERT_FALSE(results[0].empty());
  EXPECT_EQ(results[0].front(), (std::pair<double, double>{1.999, 699.999}));
}

}  // namespace

namespace {

// The file changes between the reader's two passes: it is refused, the store
// keeps what it had, and no point is written past the room counted in the
// first pass.
TEST_F(ReaderStore, FileChangedBetweenPassesIsRefused) {
  struct Case {
    const char* what;
    std::string replacement;  // "" : the file is removed
    int notice;
  };
  const Case cases[] = {
      {"removed", "", 31},
      {"grown by many lines", lines(200), 28},
      {"one line more", lines(4), 28},
      {"one line fewer", lines(2), 28},
      {"a line too long", "1 2\n" + std::string(200, '8') + "\n3 4\n", 77},
  };
  for (std::int64_t chunk : {0, 3}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      // Room for exactly the three points of the first pass (and the one before).
      store = make_curve_store(8);
      ASSERT_TRUE(load_file_path(store, axes, write_file("first.dat", "7 7\n")));
      notice_log().clear();
      std::string path = write_file("changing.dat", lines(3));
      ReadOptions options;
      options.chunk_bytes = chunk;
      options.between_passes = [&](const std::string& p) {
        if (c.replacement.empty()) std::filesystem::remove(p);
        else write_file("changing.dat", c.replacement);
      };
      EXPECT_FALSE(load_file_path(store, axes, path, options));
      EXPECT_EQ(notice_numbers(), std::vector<int>{c.notice});
      EXPECT_EQ(store.curve_count, 1);
      EXPECT_EQ(store.next_free_index(), 1);
      EXPECT_LE(store.x_values.size(), 8u);
    }
  }
}

}  // namespace
