// The Curves box beside the shown main window: its rows for loaded files, its
// size and place, and how drawing, its close box and command 1251 open and
// close it.
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "app/coordinates_window.h"
#include "app/curves_box.h"
#include "app/dispatch.h"
#include "app/main_window.h"
#include "app/toolbar_window.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "graph/file_curves.h"
#include "graph/curve_painter.h"
#include "ui/graph/graph_window.h"
#include "test_app.h"
#include "graph/set_removal.h"

using namespace tessel;

namespace {

QRgb qrgb_of(Colour c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFF; }

QImage rows_picture() {
  QWidget* rows = curves_box(test_app())->findChild<QWidget*>("curves_rows");
  return rows ? rows->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

int pixels_of(const QImage& image, QRect area, QRgb colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == colour) ++n;
  return n;
}

}  // namespace

class CurvesBoxTest : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

  QTemporaryDir dir;

  void load(const char* name) {
    QFile f(dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("1 2\n2 4\n3 3\n4 6\n");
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
  }

  void init() {
    test_app().curves_box = CurvesBoxState{};
    notice_log().clear();
  }

  void cleanup() {
    clear_graph(graph_parts(test_app().session));
    QVERIFY(!curves_box(test_app()));
  }

  void three_files_give_three_rows_in_a_box_130_wide() {
    load("a.dat");
    load("b.dat");
    load("c.dat");
    QWidget* box = curves_box(test_app());
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QString("Curves"));
    QCOMPARE(box->size(), QSize(130, 42));  // 14 rows a set; the window frame adds its caption
    QCOMPARE(box->pos(), QPoint(406, 276));
    QVERIFY(menu_checked(1251));
    QVERIFY(!box->isModal());
    QCOMPARE(box->parentWidget(), static_cast<QWidget*>(main_window()));

    const QImage rows = rows_picture();
    QCOMPARE(rows.size(), QSize(130, 42));
    for (int i = 0; i < 3; ++i) {
      const QRgb colour = qrgb_of(store.curves[i].colour);
      QCOMPARE(rows.pixel(18, 14 * i + 7) & 0xFFFFFF, colour);  // the symbol sample
      // Number and name are written in the curve's colour inside the row.
      QVERIFY(pixels_of(rows, QRect(0, 14 * i, 12, 14), colour) > 0);
      QVERIFY(pixels_of(rows, QRect(34, 14 * i, 96, 14), colour) > 0);
    }
    QCOMPARE(store.sets[2].set_name, std::string("c.dat"));
  }

  void the_box_follows_the_number_of_sets() {
    load("a.dat");
    QCOMPARE(curves_box(test_app())->size(), QSize(130, 14));
    load("b.dat");
    QCOMPARE(curves_box(test_app())->size(), QSize(130, 28));
  }

  void closing_it_from_its_close_box_keeps_it_closed_until_1251() {
    load("a.dat");
    QVERIFY(curves_box(test_app()));
    curves_box(test_app())->close();
    QTRY_VERIFY(!curves_box(test_app()));
    QVERIFY(!test_app().curves_box.wanted);
    QVERIFY(!menu_checked(1251));
    redraw_graph();
    redraw_graph();
    QVERIFY(!curves_box(test_app()));
    load("b.dat");
    QVERIFY(!curves_box(test_app()));

    dispatch_command(test_app(), 1251);
    QVERIFY(curves_box(test_app()));
    QVERIFY(test_app().curves_box.wanted);
    QVERIFY(menu_checked(1251));
    redraw_graph();
    QVERIFY(curves_box(test_app()));
  }

  void a_redraw_shows_the_same_window_again_without_hiding_it() {
    load("a.dat");
    QPointer<QWidget> before = curves_box(test_app());
    redraw_graph();
    QCOMPARE(curves_box(test_app()), before.data());
    QTest::qWait(50);
    QVERIFY(before->isVisible());
  }

  void command_1251_closes_an_open_box_and_unchecks_it() {
    load("a.dat");
    QPointer<QWidget> window = curves_box(test_app());
    dispatch_command(test_app(), 1251);
    QVERIFY(!curves_box(test_app()));
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(!menu_checked(1251));
    QVERIFY(!test_app().curves_box.wanted);
    redraw_graph();
    QVERIFY(!curves_box(test_app()));
    dispatch_command(test_app(), 1251);
    QVERIFY(curves_box(test_app()));
    QVERIFY(menu_checked(1251));
  }

  void a_new_program_wants_the_box_at_its_start_place() {
    const App fresh;
    QVERIFY(fresh.curves_box.wanted);
    QVERIFY(!fresh.curves_box.open);
    QCOMPARE(QPoint(fresh.curves_box.x, fresh.curves_box.y), QPoint(406, 276));
  }

  void a_moved_box_reopens_at_its_new_place() {
    load("a.dat");
    curves_box(test_app())->move(150, 120);
    QTRY_COMPARE(test_app().curves_box.x, 150);
    QCOMPARE(test_app().curves_box.y, 120);
    redraw_graph();
    QVERIFY(curves_box(test_app()));
    QCOMPARE(curves_box(test_app())->pos(), QPoint(150, 120));
  }

  void deleting_the_graph_closes_it_and_the_next_load_brings_it_back() {
    load("a.dat");
    QPointer<QWidget> window = curves_box(test_app());
    clear_graph(graph_parts(test_app().session));
    QVERIFY(!curves_box(test_app()));
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(test_app().curves_box.wanted);
    QVERIFY(menu_checked(1251));
    load("b.dat");
    QVERIFY(curves_box(test_app()));
  }

  void without_curves_the_command_says_no_curves_loaded() {
    dispatch_command(test_app(), 1251);
    QVERIFY(!curves_box(test_app()));
    QCOMPARE(int(notice_log().size()), 1);
    QCOMPARE(notice_log()[0].number, 30);
  }
};

QTEST_MAIN(CurvesBoxTest)
#include "sidewin_curves_box_test.moc"
