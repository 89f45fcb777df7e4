// The toolbar on the shown main window: pressed faces while a button is held,
// commands on release, and the help mode with its pointer and "Help" box.
#include <QAbstractButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/coordinates_window.h"
#include "app/curves_box.h"
#include "app/main_window.h"
#include "app/toolbar_window.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "graph/file_curves.h"
#include "graph/coordinates.h"
#include "graph/annotations.h"
#include "graph/curve_painter.h"
#include "ui/graph/graph_window.h"
#include "graph/toolbar.h"
#include "graph/toolbar_faces.h"
#include "watcher_life.h"
#include "test_app.h"
#include "graph/set_removal.h"

using namespace tessel;

namespace {

// What a message box showed; the box is closed with OK as soon as it is up.
struct SeenBox {
  bool seen = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

void answer_next_box(SeenBox* seen) {
  auto* timer = new QTimer;
  auto life = std::make_shared<tessel::testing::WatcherLife>(10000);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, seen, life] {
    if (life->over()) {  // `seen` lives in the test that armed the watcher
      timer->stop();
      timer->deleteLater();
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen->seen = true;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->icon = box->icon();
    box->button(QMessageBox::Ok)->click();
    timer->stop();
    timer->deleteLater();
  });
  timer->start();
}

LayoutScale window_scale() { return layout_scale(graph_window()->width(), graph_window()->height()); }

// A pixel of the graph window whose layout point is (lx, ly).
QPoint pixel_of(int lx, int ly) {
  const LayoutScale s = window_scale();
  int px = 0, py = 0;
  while (layout_point(px, 0, s).x < lx) ++px;
  while (layout_point(0, py, s).y < ly) ++py;
  return {px, py};
}

// The middle of button i's face: the toolbar is drawn in pixels at every window size.
QPoint button_pixel(int i) { return {kButtonPitch * i + kButtonFaceWidth / 2, kButtonTop + kButtonFaceHeight / 2}; }

QImage window_picture() {
  graph_window()->surface().end();
  return graph_window()->backing_image().copy();
}

QImage face(int i, bool pressed) {
  OwnedImageSurface s(kButtonFaceWidth, kButtonFaceHeight);
  draw_button_face(s, i, pressed, 0, 0);
  s.end();
  return s.owned_image().copy();
}

bool shows_face(int i, bool pressed) {
  const QImage shown = window_picture().copy(kButtonPitch * i, kButtonTop, kButtonFaceWidth, kButtonFaceHeight);
  return shown == face(i, pressed);
}

}  // namespace

class ToolbarHelpTest : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;
  AxisState& axes = test_app().session.axes;

  QTemporaryDir dir;

  void press(int i) { QTest::mousePress(graph_window(), Qt::LeftButton, {}, button_pixel(i)); }
  void release_at(QPoint p) { QTest::mouseRelease(graph_window(), Qt::LeftButton, {}, p); }
  void move_to(QPoint p) { QTest::mouseMove(graph_window(), p); }
  void click(int i) {
    press(i);
    release_at(button_pixel(i));
  }
  void load_one_curve() {
    QFile f(dir.filePath("line.dat"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("0 1\n1 3\n2 2\n3 5\n");
    f.close();
    QVERIFY(load_file_path(test_app().session.store, test_app().session.axes, f.fileName().toStdString()));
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
    for (int i = 0; i < kButtonCount; ++i) QCOMPARE(button_at({button_pixel(i).x(), button_pixel(i).y()}), i);
  }

  void init() {
    notice_log().clear();
    graph_window()->redraw_picture();
    draw_toolbar(window_surface());
  }

  void cleanup() {
    if (test_app().toolbar.help_mode) switch_help_mode_off(test_app().toolbar);
    test_app().toolbar = ToolbarState{};
    clear_graph(graph_parts(test_app().session));
  }

  void pressed_face_follows_the_pointer_and_release_runs_the_command() {
    const int grid_before = axes.grid_on;
    QVERIFY(shows_face(7, false));
    press(7);
    QVERIFY(shows_face(7, true));
    move_to(pixel_of(300, 200));  // off the button
    QVERIFY(shows_face(7, false));
    release_at(pixel_of(300, 200));
    QCOMPARE(axes.grid_on, grid_before);  // released off the button: nothing ran

    press(7);
    move_to(pixel_of(300, 200));
    move_to(button_pixel(7));  // back on it before releasing
    QVERIFY(shows_face(7, true));
    release_at(button_pixel(7));
    QVERIFY(shows_face(7, false));
    QCOMPARE(axes.grid_on, grid_before ? 0 : 1);  // command 3200 ran once
    QCOMPARE(menu_checked(3200), axes.grid_on != 0);
    click(7);
    QCOMPARE(axes.grid_on, grid_before);
  }

  void help_box_explains_delete_graph_and_deletes_nothing() {
    load_one_curve();
    click(kHelpButton);
    QCOMPARE(test_app().toolbar.help_mode, true);
    QVERIFY(test_app().help_pointer_shown);
    QCOMPARE(graph_window()->cursor().shape(), Qt::BitmapCursor);
    QVERIFY(!graph_window()->cursor().pixmap().isNull());

    SeenBox box;
    answer_next_box(&box);
    click(10);
    QTRY_VERIFY(box.seen);
    QCOMPARE(box.title, QString("Help"));
    QCOMPARE(box.text, QString("Deletes the current graph."));
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(test_app().toolbar.help_mode, false);
    QVERIFY(!test_app().help_pointer_shown);
    QCOMPARE(graph_window()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(store.curve_count, 1);  // nothing was deleted
    QVERIFY(notice_log().empty());   // not even the question was asked
  }

  void help_texts_of_the_axis_buttons_need_no_curves() {
    click(kHelpButton);
    SeenBox box;
    answer_next_box(&box);
    click(8);
    QTRY_VERIFY(box.seen);
    QCOMPARE(box.text, QString("Changes X-axis configuration."));
    QVERIFY(notice_log().empty());
  }

  void axis_buttons_without_curves_say_no_curves_loaded() {
    click(8);
    click(9);
    QCOMPARE(int(notice_log().size()), 2);
    QCOMPARE(notice_log()[0].text, std::string("No curves loaded"));
    QCOMPARE(notice_log()[1].number, 30);
  }

  void click_outside_the_toolbar_ends_help_mode_without_other_effect() {
    click(kHelpButton);
    QVERIFY(test_app().help_pointer_shown);
    const QPoint plot = pixel_of(300, 200);
    QTest::mousePress(graph_window(), Qt::LeftButton, {}, plot);
    QTest::mouseRelease(graph_window(), Qt::LeftButton, {}, plot);
    QCOMPARE(test_app().toolbar.help_mode, false);
    QVERIFY(!test_app().help_pointer_shown);
    QVERIFY(notice_log().empty());
  }

  void help_button_twice_leaves_help_mode() {
    click(kHelpButton);
    click(kHelpButton);
    QCOMPARE(test_app().toolbar.help_mode, false);
    QVERIFY(!test_app().help_pointer_shown);
  }

  void a_press_on_the_toolbar_drops_a_pending_annotation() {
    load_one_curve();
    test_app().session.annotations.annotation_pending = 1;
    Annotations& annotations = test_app().session.annotations;
    annotations.annotation_text[annotations.annotation_count] = "peak";
    press(1);
    QCOMPARE(test_app().session.annotations.annotation_pending, 0);
    QCOMPARE(annotations.annotation_text[annotations.annotation_count], std::string());
    release_at(pixel_of(300, 200));  // off the button: Save file does not run
    QCOMPARE(test_app().session.annotations.annotation_count, 0);
  }

  void boundary_between_buttons_presses_neither() {
    const QPoint boundary(kButtonPitch * 4, 10);
    QCOMPARE(button_at({boundary.x(), boundary.y()}), -1);
    const QImage before = window_picture();
    QTest::mousePress(graph_window(), Qt::LeftButton, {}, boundary);
    QCOMPARE(test_app().toolbar.button_state, 0);
    QTest::mouseRelease(graph_window(), Qt::LeftButton, {}, boundary);
    QCOMPARE(window_picture(), before);
  }
};

QTEST_MAIN(ToolbarHelpTest)
#include "toolbar_help_test.moc"
