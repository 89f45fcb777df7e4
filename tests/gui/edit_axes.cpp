// The axis dialogs driven by their control ids: the double-click bands, EJE,
// LIMITS through the Fixed scale commands, Automatic scale and Lin/Log.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "edit_gui_support.h"
#include "graph/toolbar.h"
#include "test_app.h"

using namespace tessel;
using namespace tessel::edit_gui;

namespace {

QString text_of(QDialog* d, int id) {
  QLineEdit* e = control<QLineEdit>(d, id);
  return e ? e->text() : QString("<missing>");
}
void type_into(QDialog* d, int id, const QString& text) {
  if (QLineEdit* e = control<QLineEdit>(d, id)) e->setText(text);
}
void click(QDialog* d, int id) {
  if (QAbstractButton* b = control<QAbstractButton>(d, id)) b->click();
}

// Two curves: X 1..4 on Y axis 0 (y 10..40), X 2..8 on Y axis 1 (y -5..5),
// drawn as loading draws them (not counted as a redraw).
void two_curves() {
  add_values({1, 2, 4}, {10, 40, 20}, 0);
  add_values({2, 8}, {-5, 5}, 1);
  draw_graph_uncounted();
}

// The layout the window last drew.
const PlotLayout& drawn() { return graph_window()->drawn_layout(); }

}  // namespace

class EditAxes : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;
  AxisState& axes = test_app().session.axes;

 private slots:
  void initTestCase() { start_program(); }
  void init() { reset_program_state(); }

  void double_click_bands_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("axis");  // "x", "y" or "" for no dialog
    QTest::newRow("on the X axis") << 300 << 385 << "x";
    QTest::newRow("X band low edge") << 300 << 383 << "x";
    QTest::newRow("X band high edge") << 300 << 391 << "x";
    QTest::newRow("X band left end") << 56 << 387 << "x";
    QTest::newRow("X band right end") << 503 << 387 << "x";
    QTest::newRow("above X band") << 300 << 382 << "";
    QTest::newRow("below X band") << 300 << 392 << "";
    QTest::newRow("right of X band") << 504 << 387 << "";
    QTest::newRow("on the Y axis") << 55 << 200 << "y";
    QTest::newRow("Y band left edge") << 51 << 200 << "y";
    QTest::newRow("Y band right edge") << 59 << 200 << "y";
    QTest::newRow("Y band top") << 55 << 76 << "y";
    QTest::newRow("left of Y band") << 50 << 200 << "";
    QTest::newRow("right of Y band") << 60 << 200 << "";
    QTest::newRow("above Y band") << 55 << 75 << "";
    QTest::newRow("inside the plot") << 300 << 200 << "";
  }
  void double_click_bands() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, axis);
    two_curves();
    store.current_axis = 1;
    // The dialog tells its axis by the range it shows.
    QString shown;
    const int runs = with_dialog(
        "EJE",
        [&](QDialog* d) {
          shown = text_of(d, 1002) + " " + text_of(d, 1003);
          click(d, 2);
        },
        [&] { QTest::mouseDClick(graph_window(), Qt::LeftButton, {}, QPoint(x, y)); });
    QCOMPARE(runs, axis.isEmpty() ? 0 : 1);
    if (axis == "x") QCOMPARE(shown, QString("%1 %2").arg(drawn().x.lo).arg(drawn().x.hi));
    if (axis == "y") QCOMPARE(shown, QString("%1 %2").arg(drawn().y[1].lo).arg(drawn().y[1].hi));
    QCOMPARE(redraws(), 0);
  }

  void double_click_is_read_in_layout_units() {
    two_curves();
    QMainWindow* window = main_window();
    const QSize before = window->size();
    window->resize(before + (QSize(1280, 960) - graph_window()->size()));
    QTRY_COMPARE(graph_window()->size(), QSize(1280, 960));
    // Pixel (600, 770) is layout (300, 385) on the X axis; pixel (110, 400)
    // is layout (55, 200) on the Y axis; pixel (300, 385) is inside the plot.
    QStringList opened;
    auto record = [&](QDialog* d) {
      opened << control<QLineEdit>(d, 1003)->text();
      click(d, 2);
    };
    for (QPoint p : {QPoint(600, 770), QPoint(110, 400), QPoint(300, 385)})
      with_dialog("EJE", record, [p] { QTest::mouseDClick(graph_window(), Qt::LeftButton, {}, p); });
    window->resize(before);
    QTRY_COMPARE(graph_window()->size(), QSize(640, 480));
    QCOMPARE(opened, (QStringList{QString::number(drawn().x.hi), QString::number(drawn().y[0].hi)}));
  }

  void double_click_without_curves_does_nothing() {
    const int runs = with_dialog("EJE", [](QDialog* d) { click(d, 2); },
                                 [] { QTest::mouseDClick(graph_window(), Qt::LeftButton, {}, QPoint(300, 385)); });
    QCOMPARE(runs, 0);
    QVERIFY(notice_numbers().empty());
  }

  void toolbar_axis_buttons_open_setup() {
    two_curves();
    QStringList seen;
    auto record = [&](QDialog* d) {
      seen << text_of(d, 1003);
      click(d, 2);
    };
    App& app = test_app();
    with_dialog("EJE", record, [&app] { press_button_action(app.toolbar, app.session.store, 8); });  // on the X axis
    with_dialog("EJE", record, [&app] { press_button_action(app.toolbar, app.session.store, 9); });  // on the Y axis
    QCOMPARE(seen, (QStringList{QString::number(drawn().x.hi), QString::number(drawn().y[0].hi)}));
  }

  void setup_ok_fixes_axis_and_redraws() {
    two_curves();
    with_dialog(
        "EJE",
        [](QDialog* d) {
          QVERIFY(control<QRadioButton>(d, 1000)->isChecked());
          QVERIFY(control<QPushButton>(d, 1)->hasFocus());
          QCOMPARE(control<QPushButton>(d, 2)->text(), QString("Cancel"));
          type_into(d, 1002, "0.1");
          type_into(d, 1003, "7.5");
          click(d, 1);
        },
        [] { open_axis_setup(test_app(), 300, 387); });
    QCOMPARE(axes.x_fixed, 1);
    QCOMPARE(axes.fixed_x_min, 0.1);
    QCOMPARE(axes.fixed_x_max, 7.5);
    QCOMPARE(drawn().x.lo, 0.1);  // rescaled
    QCOMPARE(redraws(), 1);
    // Reopened, the fixed axis shows its limits as typed (maximum with 7 digits).
    axes.fixed_x_max = 7.123456789;
    QString shown;
    with_dialog(
        "EJE",
        [&](QDialog* d) {
          shown = text_of(d, 1002) + " " + text_of(d, 1003);
          click(d, 2);
        },
        [] { open_axis_setup(test_app(), 300, 387); });
    QCOMPARE(shown, QString("0.1 7.123457"));
  }

  void setup_shows_nine_digits_of_range() {
    two_curves();
    PlotLayout layout = drawn();
    layout.y[0].lo = 1.0 / 3;
    layout.y[0].hi = 123456.7891234;
    graph_window()->set_drawn_layout(layout);
    QString shown;
    with_dialog(
        "EJE",
        [&](QDialog* d) {
          shown = text_of(d, 1002) + " " + text_of(d, 1003);
          click(d, 2);
        },
        [] { open_axis_setup(test_app(), 55, 200); });
    QCOMPARE(shown, QString("0.333333333 123456.789"));
  }

  void setup_ok_without_editing_fixes_the_range_on_screen() {
    two_curves();
    const double lo = drawn().y[0].lo, hi = drawn().y[0].hi;
    with_dialog("EJE", [](QDialog* d) { click(d, 1); }, [] { open_axis_setup(test_app(), 55, 200); });
    QCOMPARE(axes.y_fixed[0], 1);
    QCOMPARE(axes.fixed_y_min[0], lo);
    QCOMPARE(axes.fixed_y_max[0], hi);
  }

  void setup_refusals_data() {
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<bool>("notice");
    QTest::newRow("equal") << "5" << "5" << true;
    QTest::newRow("reversed") << "6" << "5" << true;
    QTest::newRow("empty minimum") << "" << "5" << false;
    QTest::newRow("empty maximum") << "1" << "" << false;
  }
  void setup_refusals() {
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(bool, notice);
    two_curves();
    const int runs = with_dialog(
        "EJE",
        [&](QDialog* d) {
          type_into(d, 1002, minimum);
          type_into(d, 1003, maximum);
          click(d, 1);
        },
        [] { open_axis_setup(test_app(), 55, 200); });
    QCOMPARE(runs, 1);
    QCOMPARE(axes.y_fixed[0], 0);
    QCOMPARE(notice_numbers(), notice ? std::vector<int>{47} : std::vector<int>{});
    QCOMPARE(redraws(), 0);
  }

  // Refused texts keep the dialog open with what was typed; once corrected,
  // OK takes them.
  void refused_fields_keep_the_dialog_open_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("log");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("notice");
    const QString named = "Non valid parameter\nin the field \"%1\"";
    const QString log_limits = "A logarithmic axis needs limits above 0";
    QTest::newRow("setup, text after the number") << "EJE" << false << "28abc" << "30" << named.arg("Minimum value");
    QTest::newRow("setup, no number") << "EJE" << false << "1" << "abc" << named.arg("Maximum value");
    QTest::newRow("setup, overflow") << "EJE" << false << "1" << "1e400" << named.arg("Maximum value");
    QTest::newRow("setup, width overflows") << "EJE" << false << "-1e308" << "1e308" << named.arg("Maximum value");
    QTest::newRow("setup, log from 0") << "EJE" << true << "0" << "100" << log_limits;
    QTest::newRow("limits, no number") << "LIMITS" << false << "abc" << "2" << named.arg("Min. value");
    QTest::newRow("limits, infinite") << "LIMITS" << false << "-1e999" << "2" << named.arg("Min. value");
    QTest::newRow("limits, log below 0") << "LIMITS" << true << "-1" << "100" << log_limits;
  }
  void refused_fields_keep_the_dialog_open() {
    QFETCH(QString, dialog);
    QFETCH(bool, log);
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, notice);
    two_curves();
    store.current_axis = 0;
    const bool setup = dialog == "EJE";
    const int lo = setup ? 1002 : 1000, hi = setup ? 1003 : 1001;
    if (log && !setup) axes.y_log[0] = 1;
    bool stayed = false;
    QString kept, shown_notice;
    const int runs = with_dialog(
        dialog,
        [&](QDialog* d) {
          if (log && setup) click(d, 1001);
          type_into(d, lo, minimum);
          type_into(d, hi, maximum);
          click(d, 1);
          stayed = d->isVisible();
          kept = text_of(d, lo) + " " + text_of(d, hi);
          if (!notice_log().empty()) shown_notice = QString::fromStdString(notice_log().back().text);
          type_into(d, lo, "1");
          type_into(d, hi, "100");
          click(d, 1);
        },
        [setup] {
          if (setup) open_axis_setup(test_app(), 55, 200);
          else dispatch_command(test_app(), 2801);
        });
    QCOMPARE(runs, 1);
    QVERIFY(stayed);
    QCOMPARE(kept, minimum + " " + maximum);
    QCOMPARE(notice_numbers().size(), std::size_t(1));
    QCOMPARE(shown_notice, notice);
    QCOMPARE(axes.y_fixed[0], 1);
    QCOMPARE(axes.fixed_y_min[0], 1.0);
    QCOMPARE(axes.fixed_y_max[0], 100.0);
    QCOMPARE(axes.y_log[0], log ? 1 : 0);
    QCOMPARE(redraws(), 1);
  }

  // Making an axis logarithmic says how many of its points it cannot draw:
  // at once in the setup dialog, on OK in the Lin/Log dialog.
  void switching_to_log_counts_the_points_lost() {
    add_values({-1, 0, 2, 3}, {-5, 1, 2, 4});
    draw_graph_uncounted();
    QStringList during;
    with_dialog(
        "EJE",
        [&](QDialog* d) {
          click(d, 1001);
          for (const NoticeRecord& r : notice_log()) during << QString::fromStdString(r.text);
          click(d, 2);
        },
        [] { open_axis_setup(test_app(), 55, 200); });
    QCOMPARE(during, QStringList{"1 point cannot be drawn on a logarithmic axis"});
    notice_log().clear();
    with_dialog(
        "LINLOGDIALOG",
        [](QDialog* d) {
          click(d, 1001);
          click(d, 1);
        },
        [] { dispatch_command(test_app(), 2600); });
    QCOMPARE(notice_numbers(), std::vector<int>{143});
    QCOMPARE(QString::fromStdString(notice_log()[0].text), QString("2 points cannot be drawn on a logarithmic axis"));
    QCOMPARE(axes.x_log, 1);
  }

  void log_click_applies_even_when_cancelled() {
    two_curves();
    store.current_axis = 0;
    with_dialog(
        "EJE",
        [](QDialog* d) {
          click(d, 1001);
          click(d, 2);
        },
        [] { open_axis_setup(test_app(), 55, 200); });
    QCOMPARE(axes.y_log[0], 1);
    QCOMPARE(axes.y_log[1], 0);
    QCOMPARE(axes.x_log, 0);
    QCOMPARE(redraws(), 0);
    with_dialog(
        "EJE",
        [](QDialog* d) {
          QVERIFY(control<QRadioButton>(d, 1001)->isChecked());
          click(d, 1000);
          type_into(d, 1002, "");
          click(d, 1);
        },
        [] { open_axis_setup(test_app(), 55, 200); });
    QCOMPARE(axes.y_log[0], 0);
    QCOMPARE(axes.y_fixed[0], 0);
  }

  void fixed_scale_commands() {
    two_curves();
    store.current_axis = 1;
    auto answer = [](const char* lo, const char* hi) {
      return [lo, hi](QDialog* d) {
        type_into(d, 1000, lo);
        type_into(d, 1001, hi);
        click(d, 1);
      };
    };
    QString shown;
    QCOMPARE(with_dialog(
                 "LIMITS",
                 [&](QDialog* d) {
                   shown = text_of(d, 1000) + " " + text_of(d, 1001);
                   answer("0", "10")(d);
                 },
                 [] { dispatch_command(test_app(), 2800); }),
             1);
    QCOMPARE(shown, QString("%1 %2").arg(1).arg(8));
    QCOMPARE(axes.x_fixed, 1);
    QCOMPARE(drawn().x.hi, 10.0);
    QCOMPARE(redraws(), 1);

    with_dialog("LIMITS", answer("-1", "1.5"), [] { dispatch_command(test_app(), 2801); });
    QCOMPARE(axes.y_fixed[1], 1);
    QCOMPARE(axes.y_fixed[0], 0);
    QCOMPARE(axes.fixed_y_max[1], 1.5);
    QCOMPARE(redraws(), 2);

    // Both, with the Y answer cancelled: X keeps its new limits, no redraw.
    reset_app_axes();
    draw_graph_uncounted();
    int step = 0;
    const int runs = with_dialog(
        "LIMITS",
        [&](QDialog* d) {
          if (step++ == 0) answer("2", "3")(d);
          else click(d, 2);
        },
        [] { dispatch_command(test_app(), 2802); });
    QCOMPARE(runs, 2);
    QCOMPARE(axes.x_fixed, 1);
    QCOMPARE(axes.fixed_x_min, 2.0);
    QCOMPARE(axes.y_fixed[1], 0);
    QCOMPARE(redraws(), 2);
  }

  void fixed_scale_equal_limits_refused() {
    two_curves();
    with_dialog(
        "LIMITS",
        [](QDialog* d) {
          type_into(d, 1000, "5");
          type_into(d, 1001, "5");
          click(d, 1);
        },
        [] { dispatch_command(test_app(), 2800); });
    QCOMPARE(notice_numbers(), std::vector<int>{47});
    QCOMPARE(axes.x_fixed, 0);
    QCOMPARE(redraws(), 0);
  }

  void automatic_scale_commands() {
    two_curves();
    axes.x_fixed = 1;
    axes.y_fixed = {1, 1};
    store.current_axis = 1;
    dispatch_command(test_app(), 2701);
    QCOMPARE(axes.x_fixed, 1);
    QCOMPARE(axes.y_fixed[0], 1);
    QCOMPARE(axes.y_fixed[1], 0);
    dispatch_command(test_app(), 2700);
    QCOMPARE(axes.x_fixed, 0);
    QCOMPARE(axes.y_fixed[0], 1);
    store.current_axis = 0;
    dispatch_command(test_app(), 2702);
    QCOMPARE(axes.y_fixed[0], 0);
    QCOMPARE(redraws(), 3);
  }

  void commands_without_curves() {
    for (int id : {2600, 2700, 2801}) dispatch_command(test_app(), id);
    QCOMPARE(notice_numbers(), (std::vector<int>{30, 30, 30}));
  }

  void lin_log_dialog_acts_on_y_axis_zero() {
    two_curves();
    store.current_axis = 1;
    axes.y_log[1] = 1;
    with_dialog(
        "LINLOGDIALOG",
        [](QDialog* d) {
          QVERIFY(control<QRadioButton>(d, 1000)->isChecked());
          QVERIFY(control<QRadioButton>(d, 1002)->isChecked());
          click(d, 1001);
          click(d, 1003);
          click(d, 1);
        },
        [] { dispatch_command(test_app(), 2600); });
    QCOMPARE(axes.x_log, 1);
    QCOMPARE(axes.y_log[0], 1);
    QCOMPARE(axes.y_log[1], 1);
    QCOMPARE(redraws(), 1);
    with_dialog(
        "LINLOGDIALOG",
        [](QDialog* d) {
          QVERIFY(control<QRadioButton>(d, 1001)->isChecked());
          click(d, 1000);
          click(d, 2);
        },
        [] { dispatch_command(test_app(), 2600); });
    QCOMPARE(axes.x_log, 1);
    QCOMPARE(redraws(), 1);
  }
};

QTEST_MAIN(EditAxes)
#include "edit_axes.moc"
