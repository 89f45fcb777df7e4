// graph_showcase OUT.png [WxH]: draws a graph that uses most of what the
// window shows (two Y axes, a logarithmic X axis, every symbol, a line, titles
// with a raised run, annotations) and writes it as PNG. For looking at the
// drawing by eye; the tests check it pixel by pixel.
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/numbers.h"
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/coordinates.h"
#include "graph/curve_painter.h"
#include "graph/graph_texts.h"
#include "adapters/painter_surface.h"
#include "graph/toolbar_faces.h"
#include "session/graph_session.h"

using namespace tessel;

namespace {

void add(CurveStore& store, int axis, int style, int symbol, Colour colour, double (*f)(double), double x0, double x1, int n) {
  store.current_axis = axis;
  reserve_points(store, n);
  const std::int64_t first = store.next_free_index();
  for (int i = 0; i < n; ++i) {
    const double x = x0 * std::pow(x1 / x0, i / double(n - 1));
    store.x_values[first + i] = x;
    store.y_values[first + i] = f(x);
  }
  const int c = store.curve_count;
  add_curve(store, n);
  store.curves[c].plot_style = style;
  store.curves[c].symbol = symbol;
  store.curves[c].colour = colour;
  store.current_axis = 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: graph_showcase OUT.png [WxH]\n");
    return 2;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  tessel::keep_c_numeric_locale();
  int w = 800, h = 600;
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &w, &h) != 2) return 2;

  GraphSession graph;
  CurveStore& store = graph.store;
  AxisState& axes = graph.axes;
  GraphTexts& texts = graph.texts;
  Annotations& annotations = graph.annotations;
  const Colour colours[] = {0x000000C0, 0x00C00000, 0x00008000, 0x00800080,
                            0x00008080, 0x00808000, 0x00404040, 0x000080FF};
  for (int s = 0; s < 8; ++s) {
    static int k;
    k = s;
    add(store, 0, 0, s, colours[s], [](double x) { return (k + 1) * 10 * std::pow(x, 0.3); }, 1, 1000, 12);
  }
  add(store, 1, 1, 0, 0x00000000, [](double x) { return std::log10(x) * std::log10(x); }, 1, 1000, 200);
  axes.x_log = 1;
  texts.graph_title = "Response of R\xB2 cells";  // 0xB2 - 63 = 's'
  texts.axis_titles[1] = "Frequency (Hz)";
  texts.axis_titles[0] = "Amplitude";
  const struct {
    const char* text;
    double x, y;
    int axis;
  } notes[] = {{"peak", 300, 9, 1}, {"start", 1.2, 20, 0}};
  for (const auto& n : notes) {
    const int j = annotations.annotation_count++;
    annotations.annotation_text[j] = n.text;
    annotations.annotation_x[j] = n.x;
    annotations.annotation_y[j] = n.y;
    annotations.annotation_axis[j] = n.axis;
  }

  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  ImageSurface surface(&image);
  draw_empty_frame(surface);
  paint_graph(surface, window_graph(graph), window_layout(store, axes));
  surface.end();
  return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
