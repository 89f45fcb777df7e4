// Import table and Y axis of curve, driven by their control ids.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>

#include "data/curve_axis.h"
#include "data_gui_support.h"
#include "edit_gui_support.h"
#include "test_app.h"

using namespace tessel;
using namespace tessel::edit_gui;

namespace {

QStringList y_items(QDialog* d) {
  QStringList texts;
  auto* list = control<QListWidget>(d, 1006);
  for (int i = 0; list && i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

QStringList combo_items(QDialog* d, int id) {
  QStringList texts;
  auto* combo = control<QComboBox>(d, id);
  for (int i = 0; combo && i < combo->count(); ++i) texts << combo->itemText(i);
  return texts;
}

void check_y(QDialog* d, int row, bool on) {
  control<QListWidget>(d, 1006)->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

class TableCommands : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

  QTemporaryDir dir_;

  // Browse, and answer the file dialog with `name` in the test directory.
  void browse(QDialog* d, const QString& name) {
    testing::when_dialog("Load File", [this, name](QDialog* f) { testing::type_and_ok(f, dir_.filePath(name)); });
    control<QPushButton>(d, 1001)->click();
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    testing::write_bytes(dir_.filePath("lab.csv"),
                         "# logger\ntime;U1;U2;err\n0,5;1;10;0,1\n1,5;2;20;0,2\n2,5;3;x;0,3\n");
    start_program();
  }
  void init() { reset_program_state(); }

  void import_two_columns_on_two_axes_with_sigma() {
    QStringList ys, xs, titles, sigma_of;
    int delimiter = -1, preview_rows = -1;
    bool decimal = false;
    const int runs = with_dialog(
        "IMPORTTABLE",
        [&](QDialog* d) {
          browse(d, "lab.csv");
          delimiter = control<QComboBox>(d, 1002)->currentIndex();
          decimal = control<QCheckBox>(d, 1003)->isChecked();
          auto* preview = control<QTableWidget>(d, 1004);
          preview_rows = preview->rowCount();
          for (int c = 0; c < preview->columnCount(); ++c) titles << preview->horizontalHeaderItem(c)->text();
          xs = combo_items(d, 1005);
          control<QComboBox>(d, 1005)->setCurrentIndex(1);  // time
          check_y(d, 2, true);                              // U2 beside the preset U1
          control<QListWidget>(d, 1006)->setCurrentRow(2);
          control<QRadioButton>(d, 1008)->click();  // U2 on Y axis 2
          ys = y_items(d);
          control<QComboBox>(d, 1009)->setCurrentIndex(4);  // err
          sigma_of = combo_items(d, 1010);
          control<QComboBox>(d, 1010)->setCurrentIndex(1);  // for U2
          control<QPushButton>(d, 1)->click();
        },
        [] { dispatch_command(test_app(), 4300); });
    QCOMPARE(runs, 1);
    QCOMPARE(delimiter, 3);  // Semicolon
    QVERIFY(decimal);
    QCOMPARE(preview_rows, 3);
    QCOMPARE(titles, QStringList({"time", "U1", "U2", "err"}));
    QCOMPARE(xs, QStringList({"Row number", "time", "U1", "U2", "err"}));
    QCOMPARE(ys, QStringList({"time", "U1", "# U2", "err"}));
    QCOMPARE(sigma_of, QStringList({"U1", "U2"}));

    QCOMPARE(store.curve_count, 2);
    QCOMPARE(QString::fromStdString(store.sets[0].set_name), QString("U1"));
    QCOMPARE(QString::fromStdString(store.sets[1].set_name), QString("U2"));
    QCOMPARE(store.curves[0].y_axis, 0);
    QCOMPARE(store.curves[1].y_axis, 1);
    // The row with "x" in U2 is skipped for both curves, in one notice.
    QCOMPARE(store.point_count(0), std::int64_t{2});
    QCOMPARE(store.x_values[store.curves[1].first_index + 1], 1.5);
    QCOMPARE(store.y_values[store.curves[1].first_index + 1], 20.0);
    QVERIFY(store.curves[0].sigma.empty());
    QCOMPARE(store.curves[1].sigma, (std::vector<double>{0.1, 0.2}));
    QCOMPARE(notice_log().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(notice_log()[0].text), QString("Lines skipped: 1 (line 5)"));
  }

  // A changed delimiter splits the preview again; OK without a Y column
  // keeps the dialog open with a notice.
  void delimiter_change_and_nothing_chosen() {
    int columns_as_comma = -1;
    QStringList ys_as_comma;
    bool open_after_ok = false;
    with_dialog(
        "IMPORTTABLE",
        [&](QDialog* d) {
          browse(d, "lab.csv");
          control<QComboBox>(d, 1002)->setCurrentIndex(2);  // Comma
          columns_as_comma = control<QTableWidget>(d, 1004)->columnCount();
          ys_as_comma = y_items(d);
          check_y(d, 0, false);
          check_y(d, 1, false);
          control<QPushButton>(d, 1)->click();
          open_after_ok = d->isVisible();
          d->reject();
        },
        [] { dispatch_command(test_app(), 4300); });
    // "0,5;1;10;0,1" split at commas: three fields, the header one.
    QCOMPARE(columns_as_comma, 3);
    QCOMPARE(ys_as_comma.value(0), QString("time;U1;U2;err"));
    QVERIFY(open_after_ok);
    QCOMPARE(notice_numbers(), std::vector<int>{188});
    QCOMPARE(store.curve_count, 0);
  }

  void y_axis_of_curve_moves_the_chosen_set() {
    add_values({1, 2}, {1, 2});
    add_values({1, 2}, {100, 200});
    backend().chooser_answers = {std::string("2")};
    bool axis1_checked = false;
    QString label;
    with_dialog(
        "CURVEAXIS",
        [&](QDialog* d) {
          axis1_checked = control<QRadioButton>(d, 1000)->isChecked();
          label = control<QLabel>(d, 1002)->text();
          control<QRadioButton>(d, 1001)->click();
          control<QPushButton>(d, 1)->click();
        },
        [] { dispatch_command(test_app(), 4301); });
    QVERIFY(axis1_checked);
    QVERIFY(label.startsWith("2"));
    QCOMPARE(store.curves[0].y_axis, 0);
    QCOMPARE(store.curves[1].y_axis, 1);

    // Cancel leaves it where it is.
    backend().chooser_answers = {std::string("2")};
    with_dialog(
        "CURVEAXIS",
        [&](QDialog* d) {
          control<QRadioButton>(d, 1000)->click();
          control<QPushButton>(d, 2)->click();
        },
        [] { dispatch_command(test_app(), 4301); });
    QCOMPARE(store.curves[1].y_axis, 1);
  }
};

QTEST_MAIN(TableCommands)
#include "table_commands_test.moc"
