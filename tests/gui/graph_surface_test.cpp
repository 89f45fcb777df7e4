// The QPainter surface and the window picture: line rule, fonts, symbol
// shapes, frame and axis lines at several window sizes, raised runs, and the
// fast curve painting against drawing every point.
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QtTest>
#include <cmath>
#include <random>

#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/axes.h"
#include "graph/coordinates.h"
#include "graph/curve_painter.h"
#include "graph/graph_text_painter.h"
#include "graph/graph_texts.h"
#include "adapters/painter_surface.h"
#include "graph/symbols.h"
#include "graph/toolbar_faces.h"
#include "session/graph_session.h"

using namespace tessel;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGrey = qRgb(191, 191, 191);
const QRgb kDarkRed = qRgb(127, 0, 0);

int count_colour(const QImage& image, QRgb colour, QRect area = QRect()) {
  if (area.isNull()) area = image.rect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

QRect bounds_of(const QImage& image, QRgb colour) {
  QRect r;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == colour) r = r.united(QRect(x, y, 1, 1));
  return r;
}

void add_curve_points(CurveStore& store, const std::vector<double>& x, const std::vector<double>& y, int axis,
                      int style, int symbol, Colour colour) {
  store.current_axis = axis;
  QVERIFY(reserve_points(store, static_cast<std::int64_t>(x.size())));
  const std::int64_t first = store.next_free_index();
  for (std::size_t i = 0; i < x.size(); ++i) {
    store.x_values[first + i] = x[i];
    store.y_values[first + i] = y[i];
  }
  const int c = store.curve_count;
  add_curve(store, static_cast<std::int64_t>(x.size()));
  store.curves[c].plot_style = style;
  store.curves[c].symbol = symbol;
  store.curves[c].colour = colour;
  store.current_axis = 0;
}

QImage window_picture(const GraphSession& graph, int w, int h, PaintMode mode = PaintMode::Auto, int parts = 0) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  ImageSurface s(&image);
  draw_empty_frame(s);
  paint_graph(s, window_graph(graph), window_layout(graph.store, graph.axes), mode, parts);
  s.end();
  return image;
}

}  // namespace

class GraphSurfaceTest : public QObject {
  Q_OBJECT

  GraphSession graph_;

 private slots:
  void init() { graph_ = GraphSession{}; }

  void lines_leave_out_their_end_pixel() {
    const QPoint ends[] = {{10, 0}, {10, 4}, {4, 10}, {0, 10}, {-4, 10}, {-10, 3}, {-10, -10}, {0, -7}, {6, -10}};
    for (QPoint d : ends) {
      OwnedImageSurface s(40, 40);
      s.set_pen({PenSpec::Style::Solid, 1, 0});
      s.move_to(20, 20);
      s.line_to(20 + d.x(), 20 + d.y());
      s.end();
      const QImage& im = s.owned_image();
      QCOMPARE(im.pixel(20, 20), kBlack);
      QCOMPARE(im.pixel(20 + d.x(), 20 + d.y()), kWhite);
      QCOMPARE(count_colour(im, kBlack), std::max(std::abs(d.x()), std::abs(d.y())));
    }
    OwnedImageSurface s(10, 10);
    s.set_pen({PenSpec::Style::Solid, 1, 0});
    s.move_to(5, 5);
    s.line_to(5, 5);
    s.end();
    QCOMPARE(count_colour(s.owned_image(), kBlack), 0);
  }

  void a_copy_taken_while_drawing_keeps_its_picture() {
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    ImageSurface s(&image);
    s.set_pen({PenSpec::Style::Solid, 1, 0});
    s.set_brush({BrushSpec::Style::Solid, 0});
    s.move_to(0, 10);
    s.line_to(50, 10);
    s.rectangle(30, 30, 35, 35);  // drawn by the painter
    const QImage copy = image;
    s.move_to(0, 20);
    s.line_to(50, 20);
    const SurfacePoint triangle[] = {{5, 30}, {15, 30}, {10, 40}};
    s.polygon(triangle, 3);
    s.rectangle(40, 40, 45, 45);
    s.end();
    QCOMPARE(image.pixel(25, 10), kBlack);
    QCOMPARE(image.pixel(25, 20), kBlack);
    QCOMPARE(image.pixel(10, 32), kBlack);
    QCOMPARE(image.pixel(42, 42), kBlack);
    QCOMPARE(copy.pixel(25, 10), kBlack);
    QCOMPARE(copy.pixel(32, 32), kBlack);
    QCOMPARE(copy.pixel(25, 20), kWhite);
    QCOMPARE(copy.pixel(10, 32), kWhite);
    QCOMPARE(copy.pixel(42, 42), kWhite);
  }

  void dashed_pen_leaves_gaps() {
    OwnedImageSurface s(200, 3);
    s.set_pen({PenSpec::Style::Dash, 1, 0x00BFBFBF});
    s.move_to(0, 1);
    s.line_to(200, 1);
    s.end();
    const int grey = count_colour(s.owned_image(), kGrey);
    QVERIFY(grey > 100 && grey < 200);
    QCOMPARE(s.owned_image().pixel(0, 1), kGrey);
    QCOMPARE(s.owned_image().pixel(20, 1), kWhite);  // 18 on, 6 off
  }

  void fonts_have_the_requested_cell_and_a_serif_stand_in() {
    QCOMPARE(installed_family("Times New Roman"), QString("Liberation Serif"));
    QCOMPARE(installed_family("Courier New"), QString("Liberation Mono"));
    for (int h : {12, 14, 16, 18, 24, 30}) {
      FontSpec request;
      request.height = h;
      request.width = h / 2;
      request.weight = 800;
      const QFont f = qfont_for(request);
      QCOMPARE(QFontInfo(f).family(), QString("Liberation Serif"));
      QVERIFY(QFontInfo(f).bold());
      const QFontMetrics m(f);
      QVERIFY2(std::abs(m.height() - h) <= 1, qPrintable(QString("cell %1 for %2").arg(m.height()).arg(h)));
      QVERIFY2(std::abs(m.averageCharWidth() - h / 2) <= 1, qPrintable(QString("avg %1").arg(m.averageCharWidth())));
    }
  }

  void text_is_placed_by_its_cell_and_rotates_up() {
    OwnedImageSurface s(200, 200);
    FontSpec request;
    request.height = 20;
    request.width = 10;
    s.set_font(request);
    s.set_background(false, 0x00FFFFFF);
    s.set_text_colour(0);
    s.text_out(50, 60, "Hg");
    s.end();
    const QRect box = bounds_of(s.owned_image(), kBlack);
    QVERIFY(box.top() >= 60 && box.bottom() < 60 + 21 && box.left() >= 49);
    OwnedImageSurface r(200, 200);
    request.escapement = 900;
    r.set_font(request);
    r.set_background(false, 0x00FFFFFF);
    r.set_text_colour(0);
    r.text_out(50, 150, "Hello");
    r.end();
    const QRect up = bounds_of(r.owned_image(), kBlack);
    QVERIFY(up.height() > up.width());  // reads upwards
    QVERIFY(up.bottom() <= 151 && up.left() >= 49 && up.right() <= 50 + 21);
  }

  void symbol_shapes() {
    struct Case {
      int symbol;
      QRect box;
      int pixels;  // -1: not fixed here
    };
    const Case cases[] = {
        {0, QRect(QPoint(97, 197), QPoint(103, 203)), 49},
        {2, QRect(QPoint(97, 197), QPoint(103, 203)), 13},
        {5, QRect(QPoint(97, 197), QPoint(103, 203)), 13},
        {6, QRect(QPoint(97, 197), QPoint(103, 203)), 25},
        {3, QRect(QPoint(97, 197), QPoint(102, 202)), 32},
        {4, QRect(QPoint(97, 194), QPoint(103, 206)), -1},
        {1, QRect(QPoint(97, 197), QPoint(103, 203)), -1},
        {7, QRect(QPoint(97, 197), QPoint(103, 203)), -1},
    };
    for (const Case& c : cases) {
      OwnedImageSurface s(640, 480);
      s.set_pen({PenSpec::Style::Solid, 1, 0x000000FF});
      s.set_brush({BrushSpec::Style::Solid, 0x000000FF});
      draw_symbol(s, symbol_geometry(100, 200, PixelRule::for_window(640, 480)), c.symbol);
      s.end();
      const QRgb red = qRgb(255, 0, 0);
      QCOMPARE(bounds_of(s.owned_image(), red), c.box);
      if (c.pixels >= 0) QCOMPARE(count_colour(s.owned_image(), red), c.pixels);
      if (c.symbol == 1) {  // apex down: the bottom row is narrower than the top row
        QVERIFY(count_colour(s.owned_image(), red, QRect(97, 203, 7, 1)) < count_colour(s.owned_image(), red, QRect(97, 197, 7, 1)));
      }
      if (c.symbol == 7) {
        QVERIFY(count_colour(s.owned_image(), red, QRect(97, 197, 7, 1)) < count_colour(s.owned_image(), red, QRect(97, 203, 7, 1)));
      }
    }
  }

  void frame_and_axis_lines_at_window_sizes() {
    add_curve_points(graph_.store, {0, 5}, {0, 5}, 0, 0, 0, 0x000000FF);
    struct Size {
      int w, h;
    };
    for (Size size : {Size{640, 480}, Size{1280, 960}, Size{650, 490}}) {
      graph_.axes = AxisState{};
      const QImage im = window_picture(graph_, size.w, size.h);
      const PixelScale ps = PixelScale::for_client(size.w, size.h);
      // The axis lines of the frame: bottom at 387 and left at 55.
      QCOMPARE(im.pixel(ps.px(300), ps.py(387)), kBlack);
      QCOMPARE(im.pixel(ps.px(55), ps.py(200)), kBlack);
      // X grid lines at the major positions 167, 279, 391, 503 (0..5 in 4 steps).
      for (int u : {167, 279, 391, 503}) QCOMPARE(im.pixel(ps.px(u), ps.py(120)), kGrey);
      QCOMPARE(im.pixel(ps.px(223), ps.py(120)), kWhite);
      // Y grid lines at 309, 231, 153, 75.
      for (int v : {309, 231, 153, 75}) QCOMPARE(im.pixel(ps.px(230), ps.py(v)), kGrey);
      // Minor ticks hang 5 units under the X axis line.
      QCOMPARE(im.pixel(ps.px(55 + 448 / 20), ps.py(389)), kGrey);
      // The symbols of the two points: plot corners.
      QCOMPARE(im.pixel(ps.px(55) + 2, ps.py(387) - 2), qRgb(255, 0, 0));
      QCOMPARE(im.pixel(ps.px(503), ps.py(75)), qRgb(255, 0, 0));
      // Labels in black below the axis.
      QVERIFY(count_colour(im, kBlack, QRect(ps.px(40), ps.py(394), ps.px(470), ps.py(20))) > 20);
    }
  }

  void grid_off_shows_ticks_and_axis_one_is_dashed_and_dark_red() {
    add_curve_points(graph_.store, {0, 5}, {0, 5}, 0, 1, 0, 0x000000FF);
    add_curve_points(graph_.store, {0, 5}, {0, 10}, 1, 1, 0, 0x00FF0000);
    graph_.axes.grid_on = 0;
    QImage off = window_picture(graph_, 640, 480);
    QCOMPARE(off.pixel(279, 120), kWhite);     // no X grid line
    QCOMPARE(off.pixel(279, 389), kGrey);      // the tick
    QCOMPARE(count_colour(off, kDarkRed), count_colour(off, kDarkRed, QRect(57, 60, 60, 340)));
    QVERIFY(count_colour(off, kDarkRed) > 20);
    graph_.axes = AxisState{};
    QImage on = window_picture(graph_, 640, 480);
    // Axis 1's grid lines: dashed, starting after its labels.
    int grey = 0, white = 0;
    const int row = 324;  // 2 of 0..10, apart from the rows of axis 0
    for (int x = 100; x < 500; ++x) {
      grey += on.pixel(x, row) == kGrey;
      white += on.pixel(x, row) == kWhite;
    }
    QVERIFY(grey > 100);
    QVERIFY(white > 50);
  }

  void raised_run_is_larger_and_higher() {
    graph_.texts.axis_titles[1] = "mm\xA3\xA3";
    OwnedImageSurface s(300, 200);
    draw_graph_text(s, graph_.texts, kTitleX, 50, 100, 0);
    s.end();
    FontSpec request;
    request.height = 16;
    request.width = 8;
    request.weight = 800;
    const int split = 50 + QFontMetrics(qfont_for(request)).horizontalAdvance("mm");
    const QImage& im = s.owned_image();
    QRect normal, raised;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x)
        if (im.pixel(x, y) == kBlack) (x < split ? normal : raised) |= QRect(x, y, 1, 1);
    QVERIFY(!normal.isNull() && !raised.isNull());
    QVERIFY2(raised.top() < normal.top() - 4, "the raised run sits higher");
    QVERIFY(raised.height() > normal.height());  // "dd" has ascenders and a larger font
    QVERIFY(raised.bottom() < normal.bottom());
  }

  void fast_painting_gives_the_same_image() {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> unit(0, 1);
    const QSize sizes[] = {{640, 480}, {1280, 960}, {650, 490}, {417, 333}};
    for (QSize size : sizes) {
      for (int style = 0; style < 3; ++style) {
        for (int log = 0; log < 2; ++log) {
          init();
          std::vector<double> x, y, x2, y2;
          for (int i = 0; i < 12000; ++i) {
            const double t = -1 + 12.0 * i / 12000;
            x.push_back(log ? t * 10 : t);
            y.push_back(log ? (unit(rng) < 0.1 ? -1 : 100 * unit(rng)) : 5 + 6 * std::sin(2 * t) + unit(rng));
            x2.push_back(-2 + 14 * unit(rng));
            y2.push_back(-2 + 14 * unit(rng));
          }
          const int symbol = (style * 3 + log + size.width()) % 8;
          add_curve_points(graph_.store, x, y, 0, style, symbol, 0x00008000);
          add_curve_points(graph_.store, x2, y2, 1, (style + 2) % 3, (symbol + 3) % 8, 0x000080FF);
          if (log) {
            graph_.axes.x_log = 1;
            graph_.axes.y_log[0] = 1;
          } else {
            graph_.axes.x_fixed = graph_.axes.y_fixed[0] = graph_.axes.y_fixed[1] = 1;
            graph_.axes.fixed_x_max = graph_.axes.fixed_y_max[0] = graph_.axes.fixed_y_max[1] = 10;
          }
          const QImage reference = window_picture(graph_, size.width(), size.height(), PaintMode::Reference);
          for (int chunks : {1, 5}) {
            const QImage fast = window_picture(graph_, size.width(), size.height(), PaintMode::Fast, chunks);
            if (fast != reference) {
              int shown = 0;
              for (int yy = 0; yy < fast.height(); ++yy)
                for (int xx = 0; xx < fast.width(); ++xx)
                  if (fast.pixel(xx, yy) != reference.pixel(xx, yy) && shown++ < 10)
                    qWarning("diff at %d %d: fast %08x reference %08x", xx, yy, fast.pixel(xx, yy), reference.pixel(xx, yy));
            }
            QVERIFY2(fast == reference, qPrintable(QString("size %1x%2 style %3 log %4 symbol %5 chunks %6")
                                                       .arg(size.width()).arg(size.height()).arg(style).arg(log)
                                                       .arg(symbol).arg(chunks)));
          }
        }
      }
    }
  }

  void erase_window_is_white_with_a_left_line() {
    OwnedImageSurface s(320, 240);
    s.owned_image().fill(qRgb(1, 2, 3));
    erase_window(s, 1920, 1080);
    s.end();
    const QImage& im = s.owned_image();
    QCOMPARE(im.pixel(0, 200), kBlack);   // the outline's left edge below the toolbar
    QCOMPARE(im.pixel(319, 239), kWhite);  // right and bottom edges lie beyond the client area
    QCOMPARE(im.pixel(160, 120), kWhite);
    QCOMPARE(count_colour(im, qRgb(1, 2, 3)), 0);
  }
};

QTEST_MAIN(GraphSurfaceTest)
#include "graph_surface_test.moc"
