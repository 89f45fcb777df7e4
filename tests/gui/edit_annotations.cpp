// Annotations on the window: the question, the pending state with the
// placing pointer, presses inside and outside the plot, the erase in white
// and the choice dialog TEXTO.
#include <QListWidget>
#include <QPushButton>

#include "app/toolbar_window.h"
#include "edit_gui_support.h"
#include "graph/annotation_editing.h"
#include "test_app.h"
#include "graph/set_removal.h"

using namespace tessel;
using namespace tessel::edit_gui;

namespace {

void click(QDialog* d, int id) {
  if (QAbstractButton* b = control<QAbstractButton>(d, id)) b->click();
}

// Opens the Limits dialog from its menu command and closes it: true when
// no window held the mouse while it was up.
bool limits_dialog_had_the_mouse() {
  QWidget* grabber_in_dialog = graph_window();
  const int runs = with_dialog(
      "LIMITS",
      [&](QDialog* d) {
        grabber_in_dialog = QWidget::mouseGrabber();
        click(d, 2);
      },
      [] { dispatch_command(test_app(), 2800); });
  return runs == 1 && grabber_in_dialog == nullptr;
}

// One curve, drawn, with fixed ranges X 0..448 and Y 0..312.
void unit_curve() {
  AxisState& axes = test_app().session.axes;
  add_values({0, 448}, {0, 312});
  axes.x_fixed = 1;
  axes.fixed_x_min = 0;
  axes.fixed_x_max = 448;
  axes.y_fixed[0] = 1;
  axes.fixed_y_min[0] = 0;
  axes.fixed_y_max[0] = 312;
  redraw_graph();
}

void start_pending(const char* text) {
  backend().text_answers = {std::string(text)};
  dispatch_command(test_app(), 3906);
}

void press(int x, int y) { QTest::mousePress(graph_window(), Qt::LeftButton, {}, QPoint(x, y)); }

int dark_pixels(const QRect& r) {
  const QImage& image = graph_window()->backing_image();
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++n;
  return n;
}

}  // namespace

class EditAnnotations : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

 private slots:
  void initTestCase() { start_program(); }
  void init() { reset_program_state(); }
  void cleanup() {
    if (test_app().session.annotations.annotation_pending) cancel_annotation(test_app().session.annotations);
  }

  void pending_state_shows_placing_pointer() {
    unit_curve();
    start_pending("peak");
    QCOMPARE(test_app().session.annotations.annotation_pending, 1);
    QVERIFY(test_app().placement_pointer_shown);
    QCOMPARE(graph_window()->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(QWidget::mouseGrabber(), graph_window());
    press(279, 287);
    QCOMPARE(test_app().session.annotations.annotation_pending, 0);
    QVERIFY(!test_app().placement_pointer_shown);
    QVERIFY(QWidget::mouseGrabber() == nullptr);
    QCOMPARE(graph_window()->cursor().shape(), Qt::ArrowCursor);
  }

  void presses_inside_place_and_outside_cancel_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("placed");
    QTest::newRow("middle") << 279 << 287 << true;
    QTest::newRow("top-left inside") << 55 << 75 << true;
    QTest::newRow("bottom-right inside") << 503 << 387 << true;
    QTest::newRow("left edge") << 54 << 200 << false;
    QTest::newRow("right edge") << 504 << 200 << false;
    QTest::newRow("top edge") << 300 << 74 << false;
    QTest::newRow("bottom edge") << 300 << 388 << false;
    QTest::newRow("left of the plot") << 20 << 200 << false;
    QTest::newRow("on the toolbar") << 40 << 15 << false;
  }
  void presses_inside_place_and_outside_cancel() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, placed);
    unit_curve();
    start_pending("note");
    press(x, y);
    QCOMPARE(test_app().session.annotations.annotation_pending, 0);
    QCOMPARE(test_app().session.annotations.annotation_count, placed ? 1 : 0);
    QVERIFY(QWidget::mouseGrabber() == nullptr);
    if (placed) {
      // The press is unmapped with the scales the graph was drawn with.
      const PlotLayout& drawn = graph_window()->drawn_layout();
      QCOMPARE(test_app().session.annotations.annotation_x[0], (x - 55) / drawn.x.scale + drawn.x.lo);
      QCOMPARE(test_app().session.annotations.annotation_y[0], (387 - y) / drawn.y[0].scale + drawn.y[0].lo);
      QCOMPARE(test_app().session.annotations.annotation_text[0], std::string("note"));
    }
  }

  void placement_draws_over_the_picture_without_redraw() {
    unit_curve();
    const QRect where(280, 288, 60, 14);
    QCOMPARE(dark_pixels(where), 0);
    const int before = redraws();
    start_pending("XXXX");
    press(279, 287);
    QVERIFY(dark_pixels(where) > 10);
    QCOMPARE(redraws(), before);
  }

  void annotation_on_axis_one_keeps_its_axis() {
    add_values({0, 448}, {0, 312}, 0);
    add_values({0, 448}, {1000, 1312}, 1);
    redraw_graph();
    store.current_axis = 1;
    start_pending("right axis");
    press(279, 287);
    QCOMPARE(test_app().session.annotations.annotation_axis[0], 1);
    QCOMPARE(test_app().session.annotations.annotation_y[0], graph_window()->drawn_layout().unmap_y(287, 1));
    QVERIFY(test_app().session.annotations.annotation_y[0] > 1000);
  }

  void graph_cleared_while_pending_frees_the_mouse() {
    unit_curve();
    start_pending("lost");
    QCOMPARE(QWidget::mouseGrabber(), graph_window());
    clear_graph(graph_parts(test_app().session));
    press(279, 287);
    QVERIFY(QWidget::mouseGrabber() == nullptr);
    QVERIFY(!test_app().placement_pointer_shown);
    QCOMPARE(test_app().session.annotations.annotation_count, 0);
  }

  // A menu command given from the keyboard while a text waits: its dialog
  // must get the mouse (the graph window lets go while the dialog is up),
  // and the text still waits for its click afterwards.
  void dialog_opened_while_pending_gets_the_mouse() {
    unit_curve();
    start_pending("held");
    QCOMPARE(QWidget::mouseGrabber(), graph_window());
    QVERIFY(limits_dialog_had_the_mouse());
    QCOMPARE(test_app().session.annotations.annotation_pending, 1);
    QCOMPARE(QWidget::mouseGrabber(), graph_window());
    press(279, 287);
    QCOMPARE(test_app().session.annotations.annotation_count, 1);
    QCOMPARE(test_app().session.annotations.annotation_text[0], std::string("held"));
    QVERIFY(QWidget::mouseGrabber() == nullptr);
  }

  // The same in help mode, where the graph window holds the mouse too.
  void dialog_opened_in_help_mode_gets_the_mouse() {
    unit_curve();
    help_pointer(test_app(), true);
    QCOMPARE(QWidget::mouseGrabber(), graph_window());
    QVERIFY(limits_dialog_had_the_mouse());
    QCOMPARE(QWidget::mouseGrabber(), graph_window());
    help_pointer(test_app(), false);
    QVERIFY(QWidget::mouseGrabber() == nullptr);
  }

  void question_refusals() {
    unit_curve();
    backend().text_answers = {std::string()};
    dispatch_command(test_app(), 3906);
    QCOMPARE(test_app().session.annotations.annotation_pending, 0);
    QVERIFY(QWidget::mouseGrabber() == nullptr);
    for (int i = 0; i < kMaxAnnotations; ++i) {
      start_pending("n");
      press(100 + i * 10, 200);
    }
    QCOMPARE(test_app().session.annotations.annotation_count, kMaxAnnotations);
    backend().questions.clear();
    start_pending("eleventh");
    QCOMPARE(notice_numbers(), std::vector<int>{18});
    QVERIFY(backend().questions.empty());
    QCOMPARE(test_app().session.annotations.annotation_pending, 0);
  }

  void delete_erases_in_white_and_asks_with_texto() {
    unit_curve();
    start_pending("AAAA");
    press(100, 150);
    start_pending("BBBB");
    press(300, 150);
    start_pending("CCCC");
    press(300, 300);
    const QRect second(301, 151, 40, 12);
    QVERIFY(dark_pixels(second) > 10);
    const int before = redraws();
    const int runs = with_dialog(
        "TEXTO",
        [](QDialog* d) {
          QListWidget* list = control<QListWidget>(d, 1000);
          QCOMPARE(list->count(), 3);
          QCOMPARE(list->item(1)->text(), QString("BBBB"));
          list->setCurrentRow(1);
          click(d, 1);
        },
        [] { dispatch_command(test_app(), 3904); });
    QCOMPARE(runs, 1);
    QCOMPARE(dark_pixels(second), 0);
    QVERIFY(dark_pixels(QRect(101, 151, 40, 12)) > 10);
    QCOMPARE(redraws(), before);
    QCOMPARE(test_app().session.annotations.annotation_count, 2);
    QCOMPARE(test_app().session.annotations.annotation_text[1], std::string("CCCC"));
    QCOMPARE(test_app().session.annotations.annotation_x[1], graph_window()->drawn_layout().unmap_x(300));

    // OK without a selected line and Cancel delete nothing.
    with_dialog("TEXTO", [](QDialog* d) { click(d, 1); }, [] { dispatch_command(test_app(), 3904); });
    with_dialog("TEXTO", [](QDialog* d) { click(d, 2); }, [] { dispatch_command(test_app(), 3904); });
    QCOMPARE(test_app().session.annotations.annotation_count, 2);
    // A double click on a line chooses it.
    with_dialog(
        "TEXTO",
        [](QDialog* d) {
          QListWidget* list = control<QListWidget>(d, 1000);
          list->setCurrentRow(0);
          emit list->itemDoubleClicked(list->item(0));
        },
        [] { dispatch_command(test_app(), 3904); });
    QCOMPARE(test_app().session.annotations.annotation_count, 1);
    QCOMPARE(test_app().session.annotations.annotation_text[0], std::string("CCCC"));
    // The last one goes without a question.
    const int asked = with_dialog("TEXTO", [](QDialog* d) { click(d, 2); }, [] { dispatch_command(test_app(), 3904); });
    QCOMPARE(asked, 0);
    QCOMPARE(test_app().session.annotations.annotation_count, 0);
    dispatch_command(test_app(), 3904);
    QCOMPARE(notice_numbers(), std::vector<int>{19});
  }
};

QTEST_MAIN(EditAnnotations)
#include "edit_annotations.moc"
