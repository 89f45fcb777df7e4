// Named pipes and devices are read once as a stream, by the rules of files,
// and never hold the reader: a pipe whose writer stays silent is refused.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <thread>

#include "data/data_file_reader.h"
#include "graph/file_curves.h"
#include "data_file_fixture.h"

using namespace tessel;
using tessel::testing::DataFileTest;

namespace {

using ReaderStreams = DataFileTest;

// Writes `text` into the pipe at `path` from another thread, as a program
// would, and closes it.
std::thread writer(const std::string& path, std::string text) {
  return std::thread([path, text = std::move(text)] {
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return;
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });
}

std::string numbered_lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::to_string(n - i) + " " + std::to_string(i) + "\n";
  return text;
}

}  // namespace

TEST_F(ReaderStreams, APipeIsReadOnceByTheRulesOfFiles) {
  struct Case {
    const char* what;
    std::string text;
    std::int64_t capacity;
    std::int64_t points;  // 0: refused
    std::vector<int> notices;
  };
  const Case cases[] = {
      {"points and a skipped line", "1 2\nvolts\n\n3 4\n", kDefaultPointCapacity, 2, {-1}},
      {"more than one block", numbered_lines(100'000), kDefaultPointCapacity, 100'000, {}},
      {"filling the store exactly", numbered_lines(10), 10, 10, {}},
      {"one line past the store", numbered_lines(11), 10, 0, {44}},
      {"a line too long", "1 2\n" + std::string(300, '7') + "\n", kDefaultPointCapacity, 0, {77}},
      {"three fields on the last line", "1 2\n3 4 5\n", kDefaultPointCapacity, 0, {28}},
      {"nothing", "", kDefaultPointCapacity, 0, {28}},
  };
  const std::string pipe = (dir_ / "pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A refused stream is closed while its writer may still write.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  for (const Case& c : cases) {
    store = make_curve_store(c.capacity);
    notice_log().clear();
    std::thread w = writer(pipe, c.text);
    const bool loaded = load_file_path(store, axes, pipe);
    w.join();
    EXPECT_EQ(loaded, c.points > 0) << c.what;
    EXPECT_EQ(notice_numbers(), c.notices) << c.what;
    EXPECT_EQ(store.curve_count, c.points > 0 ? 1 : 0) << c.what;
    if (c.points > 0) {
      EXPECT_EQ(store.point_count(0), c.points) << c.what;
      EXPECT_EQ(store.sets[0].set_name, "pipe") << c.what;
    }
  }
  // Falling x is made to rise, as for a file.
  store = make_curve_store();
  std::thread w = writer(pipe, "3 30\n2 20\n1 10\n");
  ASSERT_TRUE(load_file_path(store, axes, pipe));
  w.join();
  EXPECT_EQ(curve_points(0), (std::vector<std::pair<double, double>>{{1, 10}, {2, 20}, {3, 30}}));
  std::signal(SIGPIPE, previous);
}

TEST_F(ReaderStreams, ASilentWriterIsGivenUpAndDevicesAreStreamsToo) {
  const std::string pipe = (dir_ / "silent").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The writer opens the pipe and says nothing until the reader has given up.
  std::atomic<bool> given_up{false};
  std::thread silent([&] {
    const int fd = ::open(pipe.c_str(), O_WRONLY);
    if (fd < 0) return;
    while (!given_up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::close(fd);
  });
  EXPECT_FALSE(load_file_path(store, axes, pipe));
  given_up = true;
  silent.join();
  EXPECT_EQ(notice_numbers(), std::vector<int>{28});
  EXPECT_EQ(store.curve_count, 0);

  notice_log().clear();
  EXPECT_FALSE(load_file_path(store, axes, "/dev/zero"));
  EXPECT_EQ(notice_numbers(), std::vector<int>{77});
  notice_log().clear();
  EXPECT_FALSE(load_file_path(store, axes, "/dev/null"));
  EXPECT_EQ(notice_numbers(), std::vector<int>{28});
}
