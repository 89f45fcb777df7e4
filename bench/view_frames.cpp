// Frames of the graph under the hand: one curve of 4,000,000 points in a
// 1280 x 960 client area of the main window, as a user drags a zoom
// rectangle, turns the wheel, pans with the middle button and with the arrow
// keys. Each frame is the event as the window receives it and the repaint
// that shows it. Prints the median and the slowest frame in milliseconds.
//   bench_view_frames [FRAMES [PARTS]]
// PARTS sets how many parts (threads) a large curve is mapped in (default:
// chosen from the points and the processors).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/app.h"
#include "app/main_window.h"
#include "bench_curve.h"
#include "app/toolbar_window.h"
#include "base/frontend.h"
#include "base/numbers.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"
#include "graph/curve_painter.h"
#include "ui/graph/graph_window.h"
#include "ui/graph/view_controller.h"
#include "graph/set_removal.h"
#include "session/graph_session.h"

using namespace tessel;

namespace {

constexpr std::int64_t kPoints = bench::kCurvePoints;

// The program's front end, painting large curves in the given number of parts.
class PartsFrontend : public WindowFrontend {
 public:
  PartsFrontend(App& app, int parts) : WindowFrontend(app), session_(app.session), parts_(parts) {}
  void paint_graph() override { paint_graph_on_window(session_, parts_); }

 private:
  GraphSession& session_;
  int parts_;
};

void load_curve(GraphSession& session, bool noisy, int style) {
  clear_graph(graph_parts(session));
  session.axes = AxisState{};
  bench::add_benchmark_curve(session.store, noisy);
  session.store.curves[0].plot_style = style;
  redraw_graph();
}

QPoint plot_pixel(double x, double y) {
  const GraphWindow* w = graph_window();
  const int W = w->width() / 20, H = w->height() / 20;
  return {static_cast<int>((kPlotLeft + x * kPlotWidth) * W / 32), static_cast<int>((kPlotBottom - y * kPlotHeight) * H / 24)};
}

void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  GraphWindow* w = graph_window();
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void wheel(QPoint at, int notches) {
  GraphWindow* w = graph_window();
  QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

// Runs `frame` n times, each followed by the synchronous repaint of the window.
std::vector<double> time_frames(int n, const std::function<void(int)>& frame) {
  std::vector<double> ms;
  for (int i = 0; i < n; ++i) {
    const auto start = std::chrono::steady_clock::now();
    frame(i);
    graph_window()->repaint();
    const auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  return ms;
}

void report(const char* curve, const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-22s %-22s median %6.1f ms   slowest %6.1f ms   (%zu frames)\n", curve, what, ms[ms.size() / 2],
              ms.back(), ms.size());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tessel::keep_c_numeric_locale();
  const int frames = argc > 1 ? std::max(2, std::atoi(argv[1])) : 30;
  const int parts = argc > 2 ? std::atoi(argv[2]) : 0;
  App program{GraphSession(kPoints)};
  QMainWindow* window = create_main_window(program);
  install_toolbar(program);
  install_view_controller(program);
  PartsFrontend frontend{program, parts};
  set_frontend(&frontend);
  window->show();
  // The client area (the graph window) at 1280 x 960.
  for (int i = 0; i < 3; ++i) {
    const QSize client = graph_window()->size();
    window->resize(window->size() + QSize(1280, 960) - client);
    QApplication::processEvents();
  }
  std::printf("client area %dx%d, %lld points\n", graph_window()->width(), graph_window()->height(),
              static_cast<long long>(kPoints));

  const char* styles[] = {"symbols", "lines"};
  for (bool noisy : {false, true}) {
    for (int style : {0, 1}) {
      char curve[64];
      std::snprintf(curve, sizeof curve, "%s %s", noisy ? "noisy" : "smooth", styles[style]);
      load_curve(program.session, noisy, style);
      forget_views();

      // The zoom rectangle grows over the picture.
      const QPoint from = plot_pixel(0.2, 0.8);
      mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
      report(curve, "zoom rectangle", time_frames(frames, [&](int i) {
               mouse(QEvent::MouseMove, from + QPoint(10 + 15 * i, 8 + 10 * i), Qt::NoButton, Qt::LeftButton);
             }));
      mouse(QEvent::MouseButtonRelease, from + QPoint(10 + 15 * frames, 8 + 10 * frames), Qt::LeftButton,
            Qt::NoButton);
      whole_graph_view(program);

      // Wheel notches in and out around the pointer: the whole curve and parts of it.
      report(curve, "wheel step", time_frames(frames, [&](int i) { wheel(plot_pixel(0.4, 0.6), i % 6 < 3 ? 1 : -1); }));
      whole_graph_view(program);

      // A middle-button drag, 6 pixels a frame, to and fro.
      const QPoint grab = plot_pixel(0.5, 0.5);
      mouse(QEvent::MouseButtonPress, grab, Qt::MiddleButton, Qt::MiddleButton);
      report(curve, "pan drag", time_frames(frames, [&](int i) {
               const int step = i % 20 < 10 ? i % 20 : 20 - i % 20;
               mouse(QEvent::MouseMove, grab + QPoint(6 * step, 3 * step), Qt::NoButton, Qt::MiddleButton);
             }));
      mouse(QEvent::MouseButtonRelease, grab, Qt::MiddleButton, Qt::NoButton);
      whole_graph_view(program);

      report(curve, "arrow key pan", time_frames(frames, [&](int i) {
               pan_view_by_share(program, i % 4 < 2 ? kArrowShare : -kArrowShare, 0);
             }));
      whole_graph_view(program);
    }
  }
  destroy_main_window();
  return 0;
}
