// The graph window: its picture persists between paints and follows the
// client size, mouse handlers are offered events in order.
#include <QtTest>

#include "../core/recording_frontend.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/curve_painter.h"
#include "ui/graph/graph_window.h"
#include "adapters/window_picture.h"
#include "graph/toolbar_faces.h"
#include "session/graph_session.h"

using namespace tessel;
using tessel::test_support::DrawingFrontend;
using tessel::test_support::FrontendScope;

class GraphWindowTest : public QObject {
  Q_OBJECT

  GraphSession graph_;

 private slots:
  void init() { graph_.store = make_curve_store(); }

  void drawing_persists_until_the_size_changes() {
    GraphWindow w;
    int erases = 0;
    DrawingFrontend drawing;
    const FrontendScope scope(drawing);
    drawing.on_erase = [&] {
      ++erases;
      Surface& s = w.surface();
      s.set_pen({PenSpec::Style::Solid, 1, 0});
      s.set_brush({BrushSpec::Style::Solid, 0x00FFFFFF});
      s.rectangle(0, 0, w.width() + 1, w.height() + 1);
    };
    w.resize(300, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(erases >= 1);
    const int after_show = erases;
    // Draw on the picture, show it: the widget shows exactly that.
    w.fit_image_to_client();
    Surface& s = w.surface();
    s.set_pen({PenSpec::Style::Solid, 1, 0x000000FF});
    s.move_to(10, 50);
    s.line_to(200, 50);
    w.update();
    QCoreApplication::processEvents();
    QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(100, 50), qRgb(255, 0, 0));
    QCOMPARE(shown.pixel(100, 51), qRgb(255, 255, 255));
    // Another paint does not redraw: the line is still there.
    w.repaint();
    shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(100, 50), qRgb(255, 0, 0));
    QCOMPARE(erases, after_show);
    // A new size redraws the whole picture.
    w.resize(400, 260);
    QTRY_VERIFY(erases > after_show);
    QCOMPARE(w.backing_image().size(), QSize(400, 260));
    shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(100, 50), qRgb(255, 255, 255));
    QCOMPARE(shown.pixel(0, 100), qRgb(0, 0, 0));
  }

  void loaded_curves_repaint_through_the_redraw_hook() {
    GraphWindow w;
    int redraws = 0, erases = 0;
    DrawingFrontend drawing;
    const FrontendScope scope(drawing);
    drawing.on_redraw = [&] { ++redraws; };
    drawing.on_erase = [&] { ++erases; };
    CurveStore& store = graph_.store;
    QVERIFY(reserve_points(store, 2));
    store.x_values[0] = 1, store.y_values[0] = 1, store.x_values[1] = 2, store.y_values[1] = 3;
    add_curve(store, 2);
    w.show_curves_of(store);
    w.resize(200, 150);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(redraws >= 1);
    QCOMPARE(erases, 0);
  }

  // The off-screen picture (tessel-batch plot) is what the window shows.
  void window_shows_the_off_screen_picture() {
    CurveStore& store = graph_.store;
    QVERIFY(reserve_points(store, 50));
    for (int i = 0; i < 50; ++i) store.x_values[i] = i * 0.1, store.y_values[i] = (i % 7) * 1.5;
    add_curve(store, 50);
    store.curves[0].plot_style = 2;
    store.curves[0].symbol = 3;
    store.curves[0].colour = 0x00C08000;
    GraphWindow w;
    w.show_curves_of(store);
    DrawingFrontend drawing;
    const FrontendScope scope(drawing);
    drawing.on_redraw = [&] {
      draw_empty_frame(w.surface());
      paint_graph(w.surface(), window_graph(graph_), window_layout(store, graph_.axes));
      w.update();
    };
    w.resize(650, 490);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(w.backing_image().size(), QSize(650, 490));
    QTest::qWait(50);
    const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = render_window_picture(graph_, 650, 490);
    QCOMPARE(shown.size(), expected.size());
    QVERIFY(shown == expected);
  }

  void mouse_handlers_are_asked_in_order_until_one_takes_the_event() {
    GraphWindow w;
    w.resize(200, 150);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList log;
    const int first = w.add_mouse_handler([&](const GraphMouseEvent& e) {
      log << QString("first %1 %2,%3 %4").arg(int(e.kind)).arg(e.x).arg(e.y).arg(e.buttons);
      return e.kind == GraphMouseEvent::Kind::Press && e.x < 50;
    });
    w.add_mouse_handler([&](const GraphMouseEvent& e) {
      log << QString("second %1").arg(int(e.kind));
      return true;
    });
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
    QCOMPARE(log, QStringList{"first 0 20,30 1"});
    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
    log.clear();
    QTest::mousePress(&w, Qt::RightButton, Qt::NoModifier, QPoint(120, 40));
    QCOMPARE(log, (QStringList{"first 0 120,40 2", "second 0"}));
    log.clear();
    QTest::mouseRelease(&w, Qt::RightButton, Qt::NoModifier, QPoint(121, 41));
    QCOMPARE(log, (QStringList{"first 1 121,41 2", "second 1"}));
    log.clear();
    w.remove_mouse_handler(first);
    QTest::mouseDClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(log.contains("second 3"));
    QVERIFY(!log.join(" ").contains("first"));
  }
};

QTEST_MAIN(GraphWindowTest)
#include "graph_window_test.moc"
