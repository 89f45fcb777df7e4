// Writes the page picture of one large curve as every exported format
// (metafile, SVG, PDF, PNG) through the export code, each case in a fresh
// process so that its peak memory is its own, and prints the file size, the
// time to draw and write it, and the peak resident memory of the process
// (the curve's points included).
//   bench_page_pictures [--points N,N..] [--formats wmf,svg,pdf,png]
//                       [--styles 0,1,2] [--curve decay|comb|noisy]
//                       [--symbol 0..14] [--reference yes] [--keep DIR]
// Styles: 0 symbols, 1 line, 2 line and symbols; the curves are described at
// load_curve (decay is the default), drawn with the symbol of the first
// curve unless --symbol names another. --reference yes also writes each picture
// drawing every point in turn (as before lines were reduced and repeated
// symbols left out; the metafile's unneeded MOVETOs are left out in both) and
// prints the ratios of its size, time and memory to the picture's.
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "data/curve_store.h"
#include "graph/curve_painter.h"
#include "adapters/page_render.h"
#include "session/graph_session.h"

using namespace tessel;

namespace {

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t comma = text.find(',', at);
    const std::size_t end = comma == std::string::npos ? text.size() : comma;
    if (end > at) parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

enum class CurveKind { Comb, Decay, Noisy };

// comb: a fast sine with a 17-point comb on it (the page benchmark's curve);
// decay: a damped sine with little noise, the shape of a measurement (the
// paint benchmark's smooth curve); noisy: a sine under heavy noise.
void load_curve(CurveStore& store, std::int64_t n, int plot_style, CurveKind kind, int symbol) {
  reserve_points(store, n);
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0, 1);
  const std::int64_t at = store.next_free_index();
  for (std::int64_t i = 0; i < n; ++i) {
    const double x = 20.0 * static_cast<double>(i) / static_cast<double>(n);
    double y = 0;
    switch (kind) {
      case CurveKind::Comb: y = std::sin(i * 0.001) * 100 + static_cast<double>(i % 17); break;
      case CurveKind::Decay: y = std::sin(x) * std::exp(-x / 10) + 1e-3 * noise(rng); break;
      case CurveKind::Noisy: y = std::sin(x) + 0.5 * noise(rng); break;
    }
    store.x_values[at + i] = kind == CurveKind::Comb ? static_cast<double>(i) : x;
    store.y_values[at + i] = y;
  }
  store.curves[0].plot_style = plot_style;
  if (symbol >= 0) store.curves[0].symbol = symbol;
  add_curve(store, n);
}

// In the child: draw and write, report the seconds through the pipe.
int run_case(int argc, char** argv, int fd, const std::string& path, std::int64_t n, int style, CurveKind kind,
             int symbol, PaintMode mode) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  GraphSession graph;
  load_curve(graph.store, n, style, kind, symbol);
  const auto start = std::chrono::steady_clock::now();
  QString error;
  const bool ok = write_page_picture(graph, QString::fromStdString(path), &error, mode);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!ok) std::fprintf(stderr, "%s: %s\n", path.c_str(), error.toLocal8Bit().constData());
  const double report = ok ? seconds : -1;
  return write(fd, &report, sizeof report) == sizeof report ? 0 : 1;
}

struct Measured {
  long long bytes = -1;
  double seconds = -1;
  double peak_mib = 0;
};

// One case in a child process of its own: its peak memory is its own.
Measured measure(int argc, char** argv, const std::string& path, std::int64_t n, int style, CurveKind kind,
                 int symbol, PaintMode mode, bool remove_file) {
  Measured m;
  int fds[2];
  if (pipe(fds) != 0) return m;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    _exit(run_case(argc, argv, fds[1], path, n, style, kind, symbol, mode));
  }
  close(fds[1]);
  if (read(fds[0], &m.seconds, sizeof m.seconds) != sizeof m.seconds) m.seconds = -1;
  close(fds[0]);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) m.bytes = static_cast<long long>(info.st_size);
  m.peak_mib = usage.ru_maxrss / 1024.0;
  if (remove_file) std::remove(path.c_str());
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> points = {"4000000", "10000000"}, formats = {"wmf", "svg", "pdf", "png"},
                           styles = {"0", "1", "2"};
  CurveKind kind = CurveKind::Decay;
  std::string keep;
  bool reference = false;
  int symbol = -1;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf(
          "bench_page_pictures [--points N,N..] [--formats wmf,svg,pdf,png] [--styles 0,1,2]\n"
          "                    [--curve decay|comb|noisy] [--symbol 0..14] [--reference yes] [--keep DIR]\n"
          "Writes the page picture of one curve in each format and prints size, seconds and peak memory.\n"
          "Styles: 0 symbols, 1 line, 2 both. --reference yes also draws every point in turn and prints\n"
          "the ratios; --keep DIR keeps the pictures.\n");
      return 0;
    }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "%s has no value (see --help)\n", argv[argc - 1]);
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--points") points = split(value);
    else if (option == "--formats") formats = split(value);
    else if (option == "--styles") styles = split(value);
    else if (option == "--curve") kind = value == "comb" ? CurveKind::Comb : value == "noisy" ? CurveKind::Noisy : CurveKind::Decay;
    else if (option == "--keep") keep = value;
    else if (option == "--symbol") symbol = std::stoi(value);
    else if (option == "--reference") reference = value == "yes";
    else {
      std::fprintf(stderr, "unknown option %s\n", option.c_str());
      return 2;
    }
  }
  QTemporaryDir scratch;
  const std::string dir = keep.empty() ? scratch.path().toStdString() : keep;
  const char* style_names[] = {"symbols", "line", "both"};
  std::printf("%-6s %10s %-8s %12s %9s %10s", "format", "points", "style", "bytes", "seconds", "peak_MiB");
  if (reference) std::printf(" %14s %9s %9s %8s %8s %8s", "every_bytes", "every_s", "every_MiB", "size_x", "time_x", "mem_x");
  std::printf("\n");
  for (const std::string& p : points) {
    const std::int64_t n = std::stoll(p);
    for (const std::string& st : styles) {
      const int style = std::stoi(st);
      for (const std::string& format : formats) {
        Measured drawn = measure(argc, argv, dir + "/page-" + p + "-" + st + "." + format, n, style, kind,
                                 symbol, PaintMode::Auto, keep.empty());
        std::printf("%-6s %10lld %-8s %12lld %9.2f %10.0f", format.c_str(), static_cast<long long>(n),
                    style_names[style % 3], drawn.bytes, drawn.seconds, drawn.peak_mib);
        if (reference) {
          const Measured every = measure(argc, argv, dir + "/every-" + p + "-" + st + "." + format, n, style, kind,
                                         symbol, PaintMode::Reference, keep.empty());
          std::printf(" %14lld %9.2f %9.0f %8.1f %8.1f %8.1f", every.bytes, every.seconds, every.peak_mib,
                      static_cast<double>(every.bytes) / static_cast<double>(std::max(1LL, drawn.bytes)),
                      every.seconds / std::max(1e-3, drawn.seconds), every.peak_mib / std::max(1.0, drawn.peak_mib));
        }
        std::printf("\n");
        std::fflush(stdout);
      }
    }
  }
  return 0;
}
