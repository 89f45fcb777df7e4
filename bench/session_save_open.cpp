// Times saving and opening a session of 10,000,000 points (three curves of
// a graph that also has titles, a legend and a fit model), with numpy's
// np.save / np.load of the same two arrays beside it when python3-numpy is
// there.
//
//   bench_session_save_open [POINTS [REPEATS [DIR]]]
// Prints "name seconds" per measurement (best of the repeats) and the ratios.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "adapters/session_io.h"
#include "session/graph_session.h"

using namespace tessel;

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void fill(GraphSession& g, std::int64_t points) {
  CurveStore& s = g.store;
  s.x_values.resize(static_cast<std::size_t>(points));
  s.y_values.resize(static_cast<std::size_t>(points));
  for (std::int64_t i = 0; i < points; ++i) {
    s.x_values[i] = static_cast<double>(i % (points / 3 + 1)) * 1e-3;
    s.y_values[i] = std::sin(static_cast<double>(i) * 1e-3) * 3.0;
  }
  const std::int64_t part = points / 3;
  for (int c = 0; c < 3; ++c) {
    s.curves[c].first_index = c * part;
    s.curves[c].last_index = c == 2 ? points - 1 : (c + 1) * part - 1;
    s.curves[c].extent = {static_cast<double>(s.curves[c].last_index - s.curves[c].first_index + 1), 1, 3, 0, -3};
    s.sets[c] = {"curve " + std::to_string(c + 1), 1, {}, 0};
  }
  s.curves[3].first_index = points;
  s.curve_count = s.set_count = 3;
  g.texts.graph_title = "Ten million points";
  g.legend.legend_count = 1;
  g.legend.legend_text[0] = "sine";
  g.fit_model.model_id = 0;
  g.fit_model.formula_text = "[a]*sin([b]*x)";
}

double python_figure(const std::string& dir, std::int64_t points, int repeats, const char* what) {
  // Debian's interpreter, the one python3-numpy installs into; a python3
  // earlier on PATH may have no numpy.
  const std::string command =
      "/usr/bin/python3 - " + dir + " " + std::to_string(points) + " " + std::to_string(repeats) + " " + what +
      " 2>/dev/null <<'PY'\n"
      "import sys, time, os\n"
      "import numpy as np\n"
      "d, n, r, what = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]\n"
      "x = np.arange(n) * 1e-3; y = np.sin(x) * 3.0; p = os.path.join(d, 'peer.npy')\n"
      "best = 1e30\n"
      "for _ in range(r):\n"
      "    t = time.perf_counter()\n"
      "    if what == 'save':\n"
      "        np.save(p, np.stack([x, y]))\n"
      "    else:\n"
      "        a = np.load(p); a.sum()\n"
      "    best = min(best, time.perf_counter() - t)\n"
      "print(best)\n"
      "PY";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  double value = -1;
  if (std::fscanf(pipe, "%lf", &value) != 1) value = -1;
  pclose(pipe);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t points = argc >= 2 ? std::atoll(argv[1]) : 10'000'000;
  const int repeats = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 3;
  std::string dir = argc >= 4 ? argv[3] : "";
  if (dir.empty()) {
    char pattern[] = "/tmp/tessel-session-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    dir = pattern;
  }
  const std::string path = dir + "/bench.tessel";

  GraphSession saved(points);
  fill(saved, points);
  double best_save = 1e30, best_open = 1e30;
  for (int r = 0; r < repeats; ++r) {
    auto start = std::chrono::steady_clock::now();
    if (save_session_file(path, saved) != SaveResult::saved) {
      std::fprintf(stderr, "the session could not be saved in %s\n", dir.c_str());
      return 1;
    }
    best_save = std::min(best_save, seconds_since(start));
  }
  for (int r = 0; r < repeats; ++r) {
    GraphSession opened(points);
    auto start = std::chrono::steady_clock::now();
    if (!open_session_file(path, opened)) {
      std::fprintf(stderr, "the saved session was refused\n");
      return 1;
    }
    best_open = std::min(best_open, seconds_since(start));
    if (opened.store.next_free_index() != points || opened.store.y_values[points - 1] != saved.store.y_values[points - 1]) {
      std::fprintf(stderr, "the opened session holds other points\n");
      return 1;
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fclose(f);
  std::printf("points %lld file_bytes %ld\n", static_cast<long long>(points), size);
  std::printf("save %.3f\nopen %.3f\n", best_save, best_open);
  const double np_save = python_figure(dir, points, repeats, "save");
  const double np_load = python_figure(dir, points, repeats, "load");
  if (np_save > 0 && np_load > 0) {
    std::printf("numpy_save %.3f\nnumpy_load %.3f\n", np_save, np_load);
    std::printf("ratio save/numpy_save %.2f\nratio open/numpy_load %.2f\n", best_save / np_save, best_open / np_load);
  } else {
    std::printf("numpy not available: no peer figures\n");
  }
  std::remove(path.c_str());
  std::remove((dir + "/peer.npy").c_str());
  if (argc < 4) rmdir(dir.c_str());
  return 0;
}
