// The graph under the hand on the shown main window: zooming to a dragged
// rectangle, the wheel, panning with the middle button and the arrow keys,
// Backspace through the earlier views, Home and Escape, round numbers, the
// menu shortcuts and files dropped on the window.
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "app/dispatch.h"
#include "app/file_drop.h"
#include "app/main_window.h"
#include "app/message_dialogs.h"
#include "app/toolbar_window.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "graph/file_curves.h"
#include "graph/annotations.h"
#include "graph/curve_painter.h"
#include "ui/graph/graph_window.h"
#include "ui/graph/view_controller.h"
#include "graph/toolbar.h"
#include "graph/view_navigation.h"
#include "graph_window_support.h"
#include "shell_test_support.h"
#include "ui/annotation_commands.h"
#include "test_app.h"
#include "graph/set_removal.h"

using namespace tessel;
using tessel::testing::when_modal;

namespace {

// The pixel of a layout point of the graph window.
QPoint pixel_at(double u, double v) {
  const GraphWindow* w = graph_window();
  const int W = w->width() / 20, H = w->height() / 20;
  return QPoint(static_cast<int>(u * W / 32), static_cast<int>(v * H / 24));
}
// The pixel at a share of the plot's width and height from its bottom-left corner.
QPoint plot_pixel(double x, double y) { return pixel_at(kPlotLeft + x * kPlotWidth, kPlotBottom - y * kPlotHeight); }

void send_mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  GraphWindow* w = graph_window();
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, modifiers);
  QApplication::sendEvent(w, &e);
}

void drag(QPoint from, QPoint to, Qt::MouseButton button, int steps = 4) {
  send_mouse(QEvent::MouseButtonPress, from, button, button);
  for (int i = 1; i <= steps; ++i) send_mouse(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, button);
  send_mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

void wheel(QPoint at, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  GraphWindow* w = graph_window();
  QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

struct Drawn {
  double x0, x1, y0, y1;
};
Drawn drawn() {
  const PlotLayout& l = graph_window()->drawn_layout();
  return {l.x.lo, l.x.hi, l.y[0].lo, l.y[0].hi};
}

}  // namespace

class ViewMouseKeys : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;
  AxisState& axes = test_app().session.axes;

  QTemporaryDir dir;

  QString write(const char* name, const QByteArray& text) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(text);
    return f.fileName();
  }
  void load_line(double x0, double x1) {
    QByteArray text;
    for (int i = 0; i <= 100; ++i) text += QByteArray::number(x0 + (x1 - x0) * i / 100) + " " + QByteArray::number(i) + "\n";
    QVERIFY(load_file_path(test_app().session.store, test_app().session.axes, write("line.dat", text).toStdString()));
  }
  void activate() {
    main_window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_window()));
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir.isValid());
    reset_app_curves(100000);
    testing::create_main_window_that_draws();
    install_toolbar(test_app());
    install_view_controller(test_app());
    install_file_drop(test_app());
    main_window()->resize(900, 700);
    main_window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_window()));
  }

  void init() {
    set_message_backend(nullptr);
    notice_log().clear();
    forget_views();
    axes.round_ticks = 0;
    set_menu_check(kRoundNumbersCommand, false);
    load_line(0, 100);
  }

  void cleanup() {
    clear_graph(graph_parts(test_app().session));
    reset_app_axes();
    refresh_menu_state();
  }

  void a_dragged_rectangle_zooms_without_repainting_the_curves_on_the_way() {
    const Drawn before = drawn();
    const QImage picture = graph_window()->backing_image().copy();
    const QPoint from = plot_pixel(0.25, 0.75), to = plot_pixel(0.5, 0.25);
    send_mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send_mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send_mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(graph_window()->band(), QRect(from, to).normalized());
    QVERIFY(graph_window()->backing_image() == picture);  // the band lies over the picture
    QCOMPARE(axes.x_fixed, 0);
    send_mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QVERIFY(graph_window()->band().isEmpty());
    QCOMPARE(axes.x_fixed, 1);
    QCOMPARE(axes.y_fixed[0], 1);
    // The limits are the data values at the rectangle's pixels on the drawn scales.
    const double px_share0 = (from.x() * 32.0 / (graph_window()->width() / 20) - kPlotLeft) / kPlotWidth;
    QVERIFY(std::fabs(axes.fixed_x_min - (before.x0 + px_share0 * (before.x1 - before.x0))) < 1e-9);
    QVERIFY(axes.fixed_x_max < before.x0 + 0.51 * (before.x1 - before.x0));
    QVERIFY(axes.fixed_y_min[0] > before.y0 + 0.24 * (before.y1 - before.y0));
    QVERIFY(axes.fixed_y_max[0] < before.y0 + 0.76 * (before.y1 - before.y0));
    QVERIFY(graph_window()->backing_image() != picture);
    QCOMPARE(remembered_view_count(), 1);
  }

  void a_drag_of_a_few_pixels_is_a_click() {
    const QPoint at = plot_pixel(0.5, 0.5);
    drag(at, at + QPoint(2, 2), Qt::LeftButton);
    QCOMPARE(axes.x_fixed, 0);
    QCOMPARE(remembered_view_count(), 0);
  }

  void a_drag_whose_release_went_elsewhere_ends_without_a_zoom() {
    const QPoint from = plot_pixel(0.2, 0.2);
    send_mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send_mouse(QEvent::MouseMove, from + QPoint(40, 40), Qt::NoButton, Qt::LeftButton);
    QVERIFY(!graph_window()->band().isEmpty());
    send_mouse(QEvent::MouseMove, from + QPoint(60, 60), Qt::NoButton, Qt::NoButton);
    QVERIFY(graph_window()->band().isEmpty());
    send_mouse(QEvent::MouseButtonRelease, from + QPoint(80, 80), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(axes.x_fixed, 0);
  }

  void a_click_in_help_mode_only_ends_the_help_mode() {
    press_button_action(test_app().toolbar, test_app().session.store, kHelpButton);
    QVERIFY(test_app().toolbar.help_mode);
    drag(plot_pixel(0.2, 0.2), plot_pixel(0.6, 0.6), Qt::LeftButton);
    QVERIFY(!test_app().toolbar.help_mode);
    QCOMPARE(axes.x_fixed, 0);
  }

  void a_click_places_a_waiting_annotation_and_does_not_zoom() {
    install_annotation_editing(test_app());
    Annotations& annotations = test_app().session.annotations;
    annotations.annotation_text[annotations.annotation_count] = "peak";
    test_app().session.annotations.annotation_pending = 1;
    drag(plot_pixel(0.3, 0.3), plot_pixel(0.7, 0.7), Qt::LeftButton);
    QCOMPARE(test_app().session.annotations.annotation_pending, 0);
    QCOMPARE(test_app().session.annotations.annotation_count, 1);
    QCOMPARE(axes.x_fixed, 0);
    QVERIFY(graph_window()->band().isEmpty());
    test_app().session.annotations = Annotations{};
  }

  void the_wheel_zooms_around_the_pointer_ctrl_x_only_shift_y_only() {
    const Drawn before = drawn();
    wheel(plot_pixel(0.5, 0.5), 1);
    QCOMPARE(axes.x_fixed, 1);
    QCOMPARE(axes.y_fixed[0], 1);
    QVERIFY(axes.fixed_x_max - axes.fixed_x_min < (before.x1 - before.x0) * 0.81);
    QVERIFY(axes.fixed_y_max[0] - axes.fixed_y_min[0] < (before.y1 - before.y0) * 0.81);
    whole_graph_view(test_app());
    wheel(plot_pixel(0.5, 0.5), -1, Qt::ControlModifier);
    QCOMPARE(axes.x_fixed, 1);
    QCOMPARE(axes.y_fixed[0], 0);
    QVERIFY(axes.fixed_x_max - axes.fixed_x_min > (before.x1 - before.x0) * 1.2);
    whole_graph_view(test_app());
    wheel(plot_pixel(0.5, 0.5), 1, Qt::ShiftModifier);
    QCOMPARE(axes.x_fixed, 0);
    QCOMPARE(axes.y_fixed[0], 1);
    // Notches in quick succession are one step back.
    forget_views();
    wheel(plot_pixel(0.3, 0.3), 1);
    wheel(plot_pixel(0.3, 0.3), 1);
    QCOMPARE(remembered_view_count(), 1);
  }

  void middle_drag_and_arrow_keys_pan() {
    const Drawn before = drawn();
    const double span = before.x1 - before.x0;
    drag(plot_pixel(0.5, 0.5), plot_pixel(0.6, 0.5), Qt::MiddleButton, 5);
    QCOMPARE(axes.x_fixed, 1);
    QVERIFY(std::fabs(axes.fixed_x_min - (before.x0 - 0.1 * span)) < span * 0.01);  // the curves follow the hand
    QCOMPARE(remembered_view_count(), 1);  // a whole drag is one step back
    whole_graph_view(test_app());
    activate();
    const Drawn automatic = drawn();
    QTest::keyClick(main_window(), Qt::Key_Right);
    QCOMPARE(axes.x_fixed, 1);
    QCOMPARE(axes.fixed_x_min, automatic.x0 + 0.1 * (automatic.x1 - automatic.x0));
    QCOMPARE(axes.y_fixed[0], 0);
    QTest::keyClick(main_window(), Qt::Key_Up);
    QCOMPARE(axes.y_fixed[0], 1);
    QCOMPARE(axes.fixed_y_min[0], automatic.y0 + 0.1 * (automatic.y1 - automatic.y0));
  }

  void backspace_walks_back_and_home_or_escape_return_to_automatic() {
    activate();
    const QPoint from = plot_pixel(0.1, 0.9), to = plot_pixel(0.6, 0.2);
    drag(from, to, Qt::LeftButton);
    const GraphView zoomed = current_view(axes);
    QTest::keyClick(main_window(), Qt::Key_Left);
    QVERIFY(axes.fixed_x_min < zoomed.x.lo);
    QTest::keyClick(main_window(), Qt::Key_Backspace);
    QCOMPARE(axes.fixed_x_min, zoomed.x.lo);
    QCOMPARE(axes.fixed_y_max[0], zoomed.y[0].hi);
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_Escape}) {
      QTest::keyClick(main_window(), key);
      QCOMPARE(axes.x_fixed, 0);
      QCOMPARE(axes.y_fixed[0], 0);
      QTest::keyClick(main_window(), Qt::Key_Backspace);  // back to the zoomed view
      QCOMPARE(axes.x_fixed, 1);
      QCOMPARE(axes.fixed_x_max, zoomed.x.hi);
    }
    QTest::keyClick(main_window(), Qt::Key_Backspace);
    QCOMPARE(axes.x_fixed, 0);  // before the zoom
    QCOMPARE(remembered_view_count(), 0);
    QTest::keyClick(main_window(), Qt::Key_Backspace);  // nothing left: nothing happens
    QCOMPARE(axes.x_fixed, 0);
  }

  void round_numbers_from_the_scale_menu() {
    clear_graph(graph_parts(test_app().session));
    load_line(28, 1076);
    QCOMPARE(drawn().x0, 28.0);  // 4 divisions of 262
    QCOMPARE(drawn().x1, 1076.0);
    QAction* item = menu_action(kRoundNumbersCommand);
    QVERIFY(item && item->isCheckable() && !item->isChecked());
    item->trigger();
    QVERIFY(item->isChecked());
    QCOMPARE(drawn().x0, 0.0);
    QCOMPARE(drawn().x1, 1200.0);
    // A zoom keeps its limits exactly with round numbers.
    drag(plot_pixel(0.1, 0.9), plot_pixel(0.7, 0.1), Qt::LeftButton);
    QCOMPARE(drawn().x0, axes.fixed_x_min);
    QCOMPARE(drawn().x1, axes.fixed_x_max);
    item->trigger();
    QVERIFY(!item->isChecked());
    QCOMPARE(axes.round_ticks, 0);
  }

  void shortcuts_run_their_commands() {
    set_message_backend(&test_app().messages);
    struct Case {
      QKeyCombination key;
      QString caption;
    };
    // The dialog each opens, with the text of its first field (the export
    // offers a PDF name).
    const Case cases[] = {{Qt::CTRL | Qt::Key_O, "Load File *.*"},
                          {Qt::CTRL | Qt::Key_S, "Save file *.*"},
                          {Qt::CTRL | Qt::Key_E, "Save file *.pdf"},
                          {Qt::CTRL | Qt::Key_Q, "Question"}};
    for (const Case& c : cases) {
      activate();
      QString seen;
      auto done = when_modal([&seen](QDialog* d) {
        seen = d->windowTitle();
        if (QLineEdit* name = d->findChild<QLineEdit*>()) seen += " " + name->text();
        // Leave "Quit?" with No; the file dialogs with Cancel.
        for (QPushButton* b : d->findChildren<QPushButton*>())
          if (b->text() == "&No") b->click();
        if (d->isVisible()) d->reject();
      });
      QTest::keySequence(main_window(), QKeySequence(c.key));
      QTRY_VERIFY(*done);
      QCOMPARE(seen, c.caption);
    }
    QVERIFY(main_window()->isVisible());  // "Quit?" answered No
    activate();
    QTest::keyClick(main_window(), Qt::Key_F1);
    QWidget* help = nullptr;  // the help window holds the pages and a Close button
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->findChild<QTextBrowser*>()) help = w;
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QString("Tessel Help"));
    help->close();
    set_message_backend(nullptr);
  }

  void files_dropped_on_the_window_load_each_with_its_notices() {
    const QString a = write("a.dat", "1 1\n2 4\n3 9\n");
    const QString header = write("header.dat", "x y\n1 2\n2 3\n");
    const QString missing = dir.filePath("missing.dat");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(header), QUrl::fromLocalFile(missing)});
    const QPoint at = main_window()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main_window(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main_window(), &drop);
    QVERIFY(drop.isAccepted());
    const int before = store.set_count;
    QTRY_COMPARE(store.set_count, before + 2);
    QCOMPARE(store.sets[before].set_name, std::string("a.dat"));
    QCOMPARE(store.sets[before + 1].set_name, std::string("header.dat"));
    // The header line is skipped with its notice; the missing file has its own.
    QVERIFY(notice_log().size() >= 2);
    // Text without files is not taken.
    QMimeData text;
    text.setText("1 2");
    QDragEnterEvent plain(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main_window(), &plain);
    QVERIFY(!plain.isAccepted());
  }
};

QTEST_MAIN(ViewMouseKeys)
#include "view_mouse_keys_test.moc"
