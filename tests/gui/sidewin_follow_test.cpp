// The Curves box, the legend window and the coordinates window move with the
// main window and stay inside it when it becomes smaller; a closed box's
// remembered place moves along.
#include <QDialog>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "app/coordinates_window.h"
#include "app/curves_box.h"
#include "app/main_window.h"
#include "app/side_window_follow.h"
#include "app/toolbar_window.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "graph/file_curves.h"
#include "graph/curve_painter.h"
#include "graph/legend.h"
#include "graph/legend_editing.h"
#include "ui/graph/graph_window.h"
#include "ui/legend_window.h"
#include "graph_window_support.h"
#include "test_app.h"
#include "graph/set_removal.h"

using namespace tessel;

class SideWindowFollow : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QList<QWidget*> side_windows_open() { return {curves_box(test_app()), legend_window(), coordinates_window()}; }

 private slots:
  void initTestCase() {
    QVERIFY(dir.isValid());
    reset_app_curves(1000);
    testing::create_main_window_that_draws();
    install_toolbar(test_app());
    install_side_window_follow(test_app());
    main_window()->setGeometry(0, 0, 1000, 750);
    main_window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_window()));
  }

  void init() {
    test_app().curves_box = CurvesBoxState{};
    notice_log().clear();
    main_window()->setGeometry(0, 0, 1000, 750);
    QFile f(dir.filePath("a.dat"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("1 2\n2 4\n3 3\n");
    f.close();
    QVERIFY(load_file_path(test_app().session.store, test_app().session.axes, f.fileName().toStdString()));
    test_app().session.legend.legend_count = 1;
    test_app().session.legend.legend_set[0] = 0;
    test_app().session.legend.legend_text[0] = "first";
    compute_legend_box_size(test_app().session.legend);
    toggle_legend_box(test_app());
    toggle_coordinates_window(test_app());
    for (QWidget* w : side_windows_open()) QVERIFY(w && w->isVisible());
  }

  void cleanup() {
    close_legend_box();
    close_coordinates_window();
    clear_graph(graph_parts(test_app().session));
    test_app().session.legend = Legend{};
  }

  void they_move_with_the_main_window() {
    QList<QPoint> before;
    for (QWidget* w : side_windows_open()) before << w->frameGeometry().topLeft();
    main_window()->move(main_window()->pos() + QPoint(40, 30));
    const QList<QWidget*> windows = side_windows_open();
    for (int i = 0; i < windows.size(); ++i)
      QTRY_COMPARE(windows[i]->frameGeometry().topLeft(), before[i] + QPoint(40, 30));
    // The boxes remember their new places.
    QCOMPARE(QPoint(test_app().curves_box.x, test_app().curves_box.y), before[0] + QPoint(40, 30));
    QCOMPARE(QPoint(test_app().session.legend.legend_box_left, test_app().session.legend.legend_box_top), before[1] + QPoint(40, 30));
  }

  void a_closed_box_reopens_at_its_place_relative_to_the_main_window() {
    view_curves_box_command(test_app());  // closed, and not wanted
    QTRY_VERIFY(!curves_box(test_app()));
    const QPoint place(test_app().curves_box.x, test_app().curves_box.y);
    main_window()->move(main_window()->pos() + QPoint(-20, 15));
    QTRY_COMPARE(QPoint(test_app().curves_box.x, test_app().curves_box.y), place + QPoint(-20, 15));
    view_curves_box_command(test_app());
    QVERIFY(curves_box(test_app()));
    QCOMPARE(curves_box(test_app())->pos(), place + QPoint(-20, 15));
  }

  void they_stay_inside_a_smaller_main_window() {
    main_window()->resize(420, 330);
    const QRect area = main_window()->geometry();
    for (QWidget* w : side_windows_open()) {
      QTRY_VERIFY2(area.contains(w->frameGeometry()) || w->frameGeometry().width() > area.width(),
                   qPrintable(w->windowTitle()));
      QVERIFY(w->frameGeometry().left() >= area.left());
      QVERIFY(w->frameGeometry().top() >= area.top());
    }
  }

  void keep_inside_pushes_back_and_prefers_the_top_left() {
    const QRect area(100, 50, 400, 300);  // x 100..499, y 50..349
    QCOMPARE(keep_inside({450, 300}, {100, 80}, area), QPoint(400, 270));
    QCOMPARE(keep_inside({20, 10}, {100, 80}, area), QPoint(100, 50));
    QCOMPARE(keep_inside({150, 60}, {100, 80}, area), QPoint(150, 60));
    QCOMPARE(keep_inside({300, 200}, {500, 80}, area), QPoint(100, 200));  // wider than the area
  }
};

QTEST_MAIN(SideWindowFollow)
#include "sidewin_follow_test.moc"
