// The exported vector pictures of large curves leave out repeated symbols and
// reduce the lines, yet independent renderers must draw exactly the pixels of
// the picture that draws every point in turn: libwmf (wmf2gd) for the
// metafile, poppler (pdftoppm) for the PDF and librsvg (rsvg-convert) for the
// SVG, all without antialiasing, on a page of several curves (lines,
// symbols, both, both Y axes, points outside the plot).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <random>
#include <span>

#include "data/curve_store.h"
#include "graph/coordinates.h"
#include "graph/curve_painter.h"
#include "adapters/page_render.h"
#include "session/graph_session.h"

using namespace tessel;

namespace {

enum class Shape { Decay, Noisy, Walk, Scatter, Spikes, Cloud, Band };

struct TestCurve {
  Shape shape;
  int points, axis, style, symbol;  // symbol: added to the page's first symbol number
  Colour colour;
};

// The points of one curve, on Y axis `axis`.
void add_points(CurveStore& store, const TestCurve& curve, std::mt19937& rng) {
  std::normal_distribution<double> noise(0, 1);
  std::uniform_real_distribution<double> unit(0, 1);
  store.current_axis = curve.axis;
  QVERIFY(reserve_points(store, curve.points));
  const std::int64_t first = store.next_free_index();
  double walk = 5;
  for (int i = 0; i < curve.points; ++i) {
    const double t = 12.0 * i / curve.points - 1;  // beyond both ends of the fixed X range
    double x = t, y = 0;
    switch (curve.shape) {
      case Shape::Decay:  // dense: tens of points to a device column, most symbols repeated
        x = t / 10, y = 5 + 6 * std::sin(t) * std::exp(-t / 10) + 0.002 * noise(rng);
        break;
      case Shape::Noisy: y = 5 + 3 * std::sin(2 * t) + 0.8 * noise(rng); break;
      case Shape::Cloud: y = 5 + 2 * std::sin(t / 2) + 0.3 * noise(rng); break;
      case Shape::Band:  // a fifth of the width: 60 points to a device column
        x = 4 + t / 6, y = 5 + 0.3 * (x - 4.8) + 0.2 * noise(rng);
        break;
      case Shape::Walk: y = walk += 0.05 * noise(rng); break;
      case Shape::Scatter: x = -1 + 12 * unit(rng), y = -2 + 14 * unit(rng); break;
      case Shape::Spikes: x = std::floor(t * 2) / 2, y = -3 + 16 * unit(rng); break;
    }
    store.x_values[first + i] = x;
    store.y_values[first + i] = y;
  }
  add_curve(store, curve.points);
  store.current_axis = 0;
}

// Nine curves of 142,000 points in all: symbols, a line, both, on both Y axes.
const TestCurve kMixedPage[] = {
    {Shape::Decay, 30000, 0, 0, 0, rgb(255, 0, 0)},    {Shape::Noisy, 12000, 0, 1, 0, rgb(0, 128, 0)},
    {Shape::Walk, 12000, 1, 2, 1, rgb(0, 0, 255)},     {Shape::Scatter, 6000, 0, 0, 2, rgb(128, 0, 128)},
    {Shape::Spikes, 10000, 1, 2, 3, rgb(0, 128, 128)},
    // Thick noisy clouds of symbols, some with their lines: most filled
    // symbols lie inside the others and are drawn as the rectangles
    // covering them; the upright crosses' strokes are drawn joined.
    {Shape::Cloud, 20000, 0, 2, 0, rgb(255, 128, 0)},  {Shape::Cloud, 20000, 1, 2, 1, rgb(0, 0, 0)},
    {Shape::Cloud, 20000, 1, 0, 3, rgb(128, 128, 0)},  {Shape::Cloud, 12000, 0, 0, 2, rgb(0, 0, 0)},
};

// Crosses piled up so thickly that many strokes pass every spot inside the
// bands, which are drawn as rectangles: diagonal crosses, both kinds with
// their line, upright crosses; and crosses scattered over them.
const TestCurve kCrossesPage[] = {
    {Shape::Band, 50000, 0, 0, 2, rgb(255, 0, 0)},
    {Shape::Band, 50000, 1, 2, 6, rgb(0, 0, 255)},
    {Shape::Band, 30000, 0, 0, 5, rgb(0, 128, 0)},
    {Shape::Scatter, 4000, 0, 0, 6, rgb(0, 0, 0)},
};

// The curves of a page, in an empty graph; `symbols` is added to each curve's
// symbol number.
void load_page(GraphSession& graph, std::span<const TestCurve> curves, int symbols) {
  CurveStore& store = graph.store;
  AxisState& axes = graph.axes;
  std::mt19937 rng(2024 + symbols);
  for (const TestCurve& curve : curves) {
    const int c = store.curve_count;
    add_points(store, curve, rng);
    store.curves[c].plot_style = curve.style;
    store.curves[c].symbol = symbols + curve.symbol;
    store.curves[c].colour = curve.colour;
  }
  // Fixed ranges narrower than the data: points fall outside the plot.
  axes.x_fixed = axes.y_fixed[0] = 1;
  axes.fixed_x_min = axes.fixed_y_min[0] = 0;
  axes.fixed_x_max = axes.fixed_y_max[0] = 10;
}

bool have(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

// Renders `file` to a PNG without antialiasing; a null image when it fails.
QImage render(const QString& format, const QString& file, const QString& dir) {
  const QString png = file + ".png";
  QString program;
  QStringList args;
  if (format == "wmf") {
    program = "wmf2gd";
    args = {"--maxwidth=2953", "--maxheight=2215", "--maxpect", "-t", "png", "-o", png, file};
  } else if (format == "pdf") {
    program = "pdftoppm";
    args = {"-r", "300", "-aa", "no", "-aaVector", "no", "-png", "-singlefile", file, file};
  } else {
    const QString css = dir + "/crisp.css";
    QFile sheet(css);
    if (!sheet.open(QIODevice::WriteOnly) || sheet.write("* { shape-rendering: crispEdges; }\n") < 0) return {};
    sheet.close();
    program = "rsvg-convert";
    args = {"-u", "-s", css, "-w", "2953", "-o", png, file};
  }
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(120000) || p.exitCode() != 0) {
    qWarning() << program << args << p.readAllStandardError();
    return {};
  }
  return QImage(png).convertToFormat(QImage::Format_RGB32);
}

int differing_pixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) n += ra[x] != rb[x];
  }
  return n;
}

int dark_pixels(const QImage& a) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* r = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) n += qGray(r[x]) < 128;
  }
  return n;
}

}  // namespace

class OutputVectorPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void same_pixels_as_drawing_every_point_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<int>("symbols");
    for (const char* format : {"wmf", "pdf", "svg"}) {
      for (int symbols : {0, 4})
        QTest::addRow("%s symbols %d-%d", format, symbols, symbols + 3) << format << false << symbols;
      QTest::addRow("%s thick crosses", format) << format << true << 0;
    }
  }

  void same_pixels_as_drawing_every_point() {
    QFETCH(QString, format);
    QFETCH(bool, crosses);
    QFETCH(int, symbols);
    const QString renderer = format == "wmf" ? "wmf2gd" : format == "pdf" ? "pdftoppm" : "rsvg-convert";
    if (!have(renderer)) QSKIP(qPrintable(renderer + " is not installed"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    GraphSession graph;
    if (crosses) load_page(graph, kCrossesPage, symbols);
    else load_page(graph, kMixedPage, symbols);
    const AxisState ranges = graph.axes;
    const QString every = dir.filePath("every." + format), reduced = dir.filePath("reduced." + format);
    QVERIFY(write_page_picture(graph, every, nullptr, PaintMode::Reference));
    graph.axes = ranges;
    QVERIFY(write_page_picture(graph, reduced, nullptr, PaintMode::Auto));

    // The point of it: less to write (most of this page's curves repeat little).
    const qint64 every_size = QFileInfo(every).size(), reduced_size = QFileInfo(reduced).size();
    QVERIFY2(reduced_size < every_size, qPrintable(QString("%1 vs %2 bytes").arg(reduced_size).arg(every_size)));
    // The crosses' bands are drawn as rectangles: the duplicates left out
    // alone keep more than half of the file.
    if (crosses)
      QVERIFY2(reduced_size * 20 < every_size * 9, qPrintable(QString("%1 vs %2 bytes").arg(reduced_size).arg(every_size)));

    const QImage a = render(format, every, dir.path()), b = render(format, reduced, dir.path());
    QVERIFY(!a.isNull() && !b.isNull());
    QCOMPARE(b.size(), a.size());
    QVERIFY(a.width() > 1500);
    QVERIFY2(dark_pixels(a) > a.width() * a.height() / 50, "the page shows the curves");
    QCOMPARE(differing_pixels(a, b), 0);
  }
};

QTEST_MAIN(OutputVectorPicturesTest)
#include "output_vector_pictures_test.moc"
