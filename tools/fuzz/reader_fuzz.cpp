// libFuzzer harness for the data file reader (built by tools/fuzz/build.sh).
//
// Each input is written to a file and loaded twice: once as one range and
// once cut into byte ranges of a few bytes (read by several threads). Both
// reads must agree on the outcome, the notices and every point; a loaded
// curve must hold only finite values with x rising from first to last point,
// a refused file must leave the store as it was, and a loaded curve saved as
// text must load again to the very same points.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/messages.h"
#include "data/curve_store.h"
#include "data/data_file_reader.h"
#include "data/data_file_text.h"
#include "graph/coordinates.h"
#include "graph/file_curves.h"

using namespace tessel;

namespace {

struct Outcome {
  bool loaded = false;
  std::vector<NoticeRecord> notices;
  std::vector<double> xs, ys;
  std::string set_name;
};

const std::string& scratch_path() {
  static const std::string path = "/tmp/tessel-reader-fuzz-" + std::to_string(getpid()) + ".dat";
  return path;
}

void write_scratch(const std::string& path, const void* data, std::size_t size) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) std::abort();
  if (size && std::fwrite(data, 1, size, out) != size) std::abort();
  std::fclose(out);
}

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

Outcome load(const std::string& path, std::int64_t capacity, bool preload, std::int64_t chunk) {
  CurveStore store = make_curve_store(capacity);
  AxisState axes;
  notice_log().clear();
  if (preload) {
    store.x_values = {1, 2, 3};
    store.y_values = {4, 5, 6};
    store.sets[0].set_name = "first";
    add_curve(store, 3);
  }
  const int curves_before = store.curve_count;
  const std::int64_t free_before = store.next_free_index();
  Outcome outcome;
  ReadOptions options;
  options.chunk_bytes = chunk;
  outcome.loaded = load_file_path(store, axes, path, options);
  outcome.notices.assign(notice_log().begin(), notice_log().end());
  if (!outcome.loaded) {
    require(store.curve_count == curves_before, "a refused file added a curve");
    require(store.next_free_index() == free_before, "a refused file moved the free index");
    require(outcome.notices.size() == 1, "a refused file gave no notice or several");
    return outcome;
  }
  require(store.curve_count == curves_before + 1, "a loaded file did not add one curve");
  require(outcome.notices.size() <= 1, "more than one notice after loading");
  const Curve& curve = store.curves[store.curve_count - 1];
  require(curve.first_index == free_before, "the curve does not follow the previous one");
  require(curve.last_index >= curve.first_index, "a curve without points");
  require(curve.last_index < capacity, "points past the capacity");
  for (std::int64_t i = curve.first_index; i <= curve.last_index; ++i) {
    require(std::isfinite(store.x_values[i]) && std::isfinite(store.y_values[i]), "a value that is not finite");
    outcome.xs.push_back(store.x_values[i]);
    outcome.ys.push_back(store.y_values[i]);
  }
  require(outcome.xs.front() <= outcome.xs.back(), "x falls from first to last point");
  outcome.set_name = store.sets[store.set_count - 1].set_name;
  return outcome;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the store's state; the rest is the file.
  const std::uint8_t options = data[0];
  const std::int64_t capacity = (options & 1) ? 24 : kDefaultPointCapacity;
  const bool preload = options & 2;
  const std::int64_t small_chunk = 1 + ((options >> 2) & 15);
  const std::string& path = scratch_path();
  write_scratch(path, data + 1, size - 1);

  Outcome whole = load(path, capacity, preload, std::int64_t{1} << 62);
  Outcome cut = load(path, capacity, preload, small_chunk);
  require(whole.loaded == cut.loaded, "the ranges disagree on the outcome");
  require(whole.notices.size() == cut.notices.size(), "the ranges disagree on the notices");
  for (std::size_t i = 0; i < whole.notices.size(); ++i)
    require(whole.notices[i].number == cut.notices[i].number && whole.notices[i].text == cut.notices[i].text,
            "the ranges disagree on a notice");
  require(same_bits(whole.xs, cut.xs) && same_bits(whole.ys, cut.ys), "the ranges disagree on the points");

  if (whole.loaded) {
    std::string text;
    for (std::size_t i = 0; i < whole.xs.size(); ++i) append_data_line(text, whole.xs[i], whole.ys[i]);
    write_scratch(path, text.data(), text.size());
    Outcome again = load(path, kDefaultPointCapacity, false, 0);
    require(again.loaded && again.notices.empty(), "a saved curve did not load again cleanly");
    require(same_bits(again.xs, whole.xs) && same_bits(again.ys, whole.ys), "a saved curve loaded other points");
  }
  std::remove(path.c_str());
  return 0;
}
