// Times the data file reader and the saved-file text on a large curve.
//
//   bench_reader --generate PATH [LINES]   write a test file of "x y" lines
//   bench_reader PATH [REPEATS]            read it into the store, then time the
//                                          text of saving it and its write
// Prints one "name seconds" line per measurement (the best of the repeats).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "adapters/data_file_save.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "data/data_file_reader.h"
#include "data/data_file_text.h"
#include "graph/coordinates.h"
#include "graph/file_curves.h"
#include "file_bench_args.h"

using namespace tessel;

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int generate(const char* path, long lines) {
  std::FILE* out = std::fopen(path, "wb");
  if (!out) return 1;
  for (long i = 0; i < lines; ++i) {
    double x = i / 1000.0;
    std::fprintf(out, "%.6f %.6f\n", x, std::sin(x) * 3.0);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<FileBenchArgs> args = read_file_bench_args(argc, argv, "bench_reader", "LINES");
  if (!args) return 2;
  if (args->generate) return generate(args->path.c_str(), args->count);
  const std::string& path = args->path;
  const int repeats = args->repeats;

  // Best of the repeats; the second figure reads the file as one range on
  // one thread.
  double best_read[2] = {1e30, 1e30};
  CurveStore store;
  AxisState axes;
  for (int one_thread = 1; one_thread >= 0; --one_thread) {
    ReadOptions options;
    if (one_thread) options.chunk_bytes = std::int64_t{1} << 62;
    for (int r = 0; r < repeats; ++r) {
      store = make_curve_store();
      notice_log().clear();
      auto start = std::chrono::steady_clock::now();
      bool ok = load_file_path(store, axes, path, options);
      double t = seconds_since(start);
      if (!ok) {
        std::fprintf(stderr, "the file was refused: %s\n", notice_log().empty() ? "" : notice_log().back().text.c_str());
        return 1;
      }
      best_read[one_thread] = std::min(best_read[one_thread], t);
    }
  }
  const Curve& curve = store.curves[0];
  std::printf("points %lld\n", static_cast<long long>(store.point_count(0)));
  std::printf("read %.4f\n", best_read[0]);
  std::printf("read_one_thread %.4f\n", best_read[1]);

  double best_text = 1e30, best_write = 1e30;
  const std::string out_path = path + ".saved";
  for (int r = 0; r < repeats; ++r) {
    auto start = std::chrono::steady_clock::now();
    std::string text;
    text.reserve(static_cast<std::size_t>(store.point_count(0)) * 24);
    for (std::int64_t i = curve.first_index; i <= curve.last_index; ++i)
      append_data_line(text, store.x_values[i], store.y_values[i]);
    best_text = std::min(best_text, seconds_since(start));
    std::FILE* out = std::fopen(out_path.c_str(), "wb");
    if (!out) return 1;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    best_write = std::min(best_write, seconds_since(start));
  }
  // Save file's own path: the curve's points through the atomic save.
  double best_save = 1e30;
  for (int r = 0; r < repeats; ++r) {
    auto start = std::chrono::steady_clock::now();
    const SaveResult saved = save_points_atomically(out_path, store, curve.first_index, curve.last_index);
    best_save = std::min(best_save, seconds_since(start));
    if (saved != SaveResult::saved) {
      std::fprintf(stderr, "the file was not saved\n");
      return 1;
    }
  }
  std::remove(out_path.c_str());
  std::printf("writer_text %.4f\n", best_text);
  std::printf("writer_text_and_file %.4f\n", best_write);
  std::printf("write_data_file %.4f\n", best_save);
  return 0;
}
