// The coordinates window: opened and closed by command 351, it shows the data
// coordinates of the pointer while the pointer moves over the plot.
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "app/coordinates_window.h"
#include "app/curves_box.h"
#include "app/dialog_builder.h"
#include "app/dispatch.h"
#include "app/main_window.h"
#include "app/toolbar_window.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "data/curve_store.h"
#include "graph/file_curves.h"
#include "graph/coordinates.h"
#include "graph/curve_painter.h"
#include "ui/graph/graph_window.h"
#include "graph/side_windows.h"
#include "graph/toolbar.h"
#include "test_app.h"
#include "adapters/page_render.h"
#include "output/page_picture.h"
#include "graph/set_removal.h"

using namespace tessel;

namespace {

// A pixel of the graph window whose layout point is (lx, ly).
QPoint pixel_of(int lx, int ly) {
  const LayoutScale s = layout_scale(graph_window()->width(), graph_window()->height());
  int px = 0, py = 0;
  while (layout_point(px, 0, s).x < lx) ++px;
  while (layout_point(0, py, s).y < ly) ++py;
  return {px, py};
}

QString shown(int id) {
  QLabel* label = dialog_control<QLabel>(coordinates_window(), id);
  return label ? label->text() : QString("<no static %1>").arg(id);
}

QString seven(double v) { return QString::fromStdString(format_number(v, 7)); }

}  // namespace

class CoordinatesWindowTest : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

  QTemporaryDir dir;

  void load(const char* name, const char* text) {
    QFile f(dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    QVERIFY(load_file_path(test_app().session.store, test_app().session.axes, f.fileName().toStdString()));
  }
  // Qt reports no move to the place the pointer is already at, so the pointer
  // first goes to a corner outside the plot.
  void move_to(int lx, int ly) {
    QTest::mouseMove(graph_window(), QPoint(graph_window()->width() - 1, graph_window()->height() - 1));
    QTest::mouseMove(graph_window(), pixel_of(lx, ly));
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir.isValid());
    reset_app_curves(1000);
    create_main_window(test_app());
    install_toolbar(test_app());
    main_window()->resize(900, 700);
    main_window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_window()));
  }

  void init() { notice_log().clear(); }

  void cleanup() {
    clear_graph(graph_parts(test_app().session));
    QVERIFY(!coordinates_window());
  }

  void shows_the_data_coordinates_of_the_pointer_over_the_plot() {
    load("ramp.dat", "0 0\n2.5 1\n5 3\n10 4\n");
    dispatch_command(test_app(), 351);
    QVERIFY(coordinates_window());
    QVERIFY(coordinates_window()->isVisible());
    QCOMPARE(coordinates_window()->windowTitle(), QString("Coordinates:"));
    QVERIFY(menu_checked(351));
    QCOMPARE(shown(1000), QString());
    QCOMPARE(shown(1001), QString());

    // The corners and the middle of the plot give the drawn ranges.
    struct Case { int lx, ly; double x, y; };
    const PlotLayout& drawn = graph_window()->drawn_layout();
    const double x0 = drawn.x.lo, x1 = drawn.x.hi, y0 = drawn.y[0].lo, y1 = drawn.y[0].hi;
    QVERIFY(x1 > x0 && y1 > y0);
    const Case cases[] = {
        {55, 387, x0, y0},
        {503, 75, x1, y1},
        {279, 231, (x0 + x1) / 2, (y0 + y1) / 2},
    };
    for (const auto& c : cases) {
      move_to(c.lx, c.ly);
      QCOMPARE(shown(1000), seven(c.x));
      QCOMPARE(shown(1001), seven(c.y));
    }
  }

  // The page has scales of its own (device units): drawing it for an export,
  // the preview or the printer leaves the window's reading of the pointer.
  void pages_drawn_meanwhile_leave_the_reading_alone() {
    load("ramp.dat", "0 0\n2.5 1\n5 3\n10 4\n");
    dispatch_command(test_app(), 351);
    move_to(300, 200);
    const QString x = shown(1000), y = shown(1001);
    QVERIFY(!x.isEmpty() && !y.isEmpty());
    QVERIFY(write_page_picture(test_app().session, dir.filePath("page.png")));
    QVERIFY(record_page(test_app().session, kPreviewWidth, kPreviewHeight, 1.0f).size() > 0);
    move_to(300, 200);
    QCOMPARE(shown(1000), x);
    QCOMPARE(shown(1001), y);
  }

  void nothing_changes_outside_the_plot_or_over_the_toolbar() {
    load("ramp.dat", "0 0\n10 4\n");
    dispatch_command(test_app(), 351);
    move_to(279, 231);
    const QString x = shown(1000), y = shown(1001);
    QVERIFY(!x.isEmpty());
    const int outside[][2] = {{40, 231}, {520, 231}, {279, 60}, {279, 400}, {54, 231}, {279, 388}, {13, 15}};
    for (const auto& p : outside) {
      move_to(p[0], p[1]);
      QCOMPARE(shown(1000), x);
      QCOMPARE(shown(1001), y);
    }
  }

  void a_held_toolbar_button_stops_the_display() {
    load("ramp.dat", "0 0\n10 4\n");
    dispatch_command(test_app(), 351);
    move_to(279, 231);
    const QString x = shown(1000);
    QTest::mousePress(graph_window(), Qt::LeftButton, {}, QPoint(40, 15));  // button 1
    QCOMPARE(test_app().toolbar.button_state, 1);
    move_to(100, 300);
    QCOMPARE(shown(1000), x);
    QTest::mouseRelease(graph_window(), Qt::LeftButton, {}, pixel_of(100, 300));  // off the button: nothing runs
    QCOMPARE(test_app().toolbar.button_state, 0);
  }

  void the_current_axis_moves_to_the_axis_with_curves() {
    load("ramp.dat", "0 0\n10 4\n");
    store.current_axis = 1;  // no curve on Y axis 1
    dispatch_command(test_app(), 351);
    move_to(279, 231);
    QCOMPARE(store.current_axis, 0);
    const PlotLayout& drawn = graph_window()->drawn_layout();
    QCOMPARE(shown(1001), seven((drawn.y[0].lo + drawn.y[0].hi) / 2));
  }

  void the_command_again_and_the_close_box_close_it() {
    load("ramp.dat", "0 0\n10 4\n");
    dispatch_command(test_app(), 351);
    dispatch_command(test_app(), 351);
    QVERIFY(!coordinates_window());
    QVERIFY(!menu_checked(351));
    QVERIFY(!frontend().shows_pointer_coordinates());  // what the core is told

    dispatch_command(test_app(), 351);
    coordinates_window()->close();
    QTRY_VERIFY(!coordinates_window());
    QVERIFY(!menu_checked(351));
    move_to(279, 231);  // no window to update: nothing happens
    dispatch_command(test_app(), 351);
    QVERIFY(coordinates_window());
  }

  void deleting_the_last_curve_closes_it() {
    load("ramp.dat", "0 0\n10 4\n");
    dispatch_command(test_app(), 351);
    clear_graph(graph_parts(test_app().session));
    QVERIFY(!coordinates_window());
    QVERIFY(!menu_checked(351));
  }

  void without_curves_the_command_says_no_curves_loaded() {
    dispatch_command(test_app(), 351);
    QVERIFY(!coordinates_window());
    QCOMPARE(int(notice_log().size()), 1);
    QCOMPARE(notice_log()[0].number, 30);
  }
};

QTEST_MAIN(CoordinatesWindowTest)
#include "sidewin_coordinates_test.moc"
