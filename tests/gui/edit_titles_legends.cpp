// Titles, the axis title dialog, the legend dialog EDITBOX and the legend
// window, driven by control ids.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/message_dialogs.h"
#include "edit_gui_support.h"
#include "graph/legend_editing.h"
#include "test_app.h"
#include "graph/set_removal.h"
#include "ui/graph/view_controller.h"

using namespace tessel;
using namespace tessel::edit_gui;

namespace {

void click(QDialog* d, int id) {
  if (QAbstractButton* b = control<QAbstractButton>(d, id)) b->click();
}
void type_into(QDialog* d, int id, const QString& text) {
  if (QLineEdit* e = control<QLineEdit>(d, id)) e->setText(text);
}
void select_line(QDialog* d, int id, int row) {
  if (QListWidget* l = control<QListWidget>(d, id)) {
    l->setCurrentRow(row);
    if (row >= 0) l->item(row)->setSelected(true);
  }
}
QStringList lines(QDialog* d, int id) {
  QStringList out;
  if (QListWidget* l = control<QListWidget>(d, id))
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
  return out;
}
QStringList entries() {
  QStringList out;
  for (int i = 0; i < test_app().session.legend.legend_count; ++i) out << QString::fromStdString(test_app().session.legend.legend_text[i]);
  return out;
}
void curves(int n) {
  for (int i = 0; i < n; ++i) add_values({1, 2, 3}, {1.0 + i, 2.0 + i, 1.5 + i});
}

}  // namespace

class EditTitlesLegends : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

 private slots:
  void initTestCase() { start_program(); }
  void init() { reset_program_state(); }

  void graph_title_commands() {
    curves(1);
    backend().text_answers = {std::string("Decay \xAC")};
    dispatch_command(test_app(), 203);
    QCOMPARE(test_app().session.texts.graph_title, std::string("Decay \xAC"));
    QCOMPARE(backend().questions, std::vector<int>{13});
    backend().text_answers = {std::nullopt};
    dispatch_command(test_app(), 203);
    QCOMPARE(test_app().session.texts.graph_title, std::string("Decay \xAC"));
    dispatch_command(test_app(), 204);
    QCOMPARE(test_app().session.texts.graph_title, std::string());
    QCOMPARE(redraws(), 2);
  }

  void typed_title_with_raised_run_keeps_single_bytes() {
    curves(1);
    set_message_backend(&test_app().messages);
    with_dialog(
        "ENTERDATA",
        [](QDialog* d) {
          type_into(d, 1234, QString::fromLatin1("Rate s\xAC\xAE"));
          click(d, 1);
        },
        [] { dispatch_command(test_app(), 203); });
    set_message_backend(&backend());
    QCOMPARE(test_app().session.texts.graph_title, std::string("Rate s\xAC\xAE"));
  }

  void axis_title_dialog() {
    curves(1);
    test_app().session.texts.axis_titles = {"volts", "time", "right"};
    with_dialog(
        "DIALOG_3",
        [](QDialog* d) {
          QCOMPARE(control<QLineEdit>(d, 500)->text(), QString("time"));
          QCOMPARE(control<QLineEdit>(d, 600)->text(), QString("volts"));
          type_into(d, 500, QString(90, 'x'));
          type_into(d, 600, QString::fromLatin1("mm\xA3\xA3"));
          click(d, 1);
        },
        [] { dispatch_command(test_app(), 550); });
    QCOMPARE(test_app().session.texts.axis_titles[1], std::string(78, 'x'));
    QCOMPARE(test_app().session.texts.axis_titles[0], std::string("mm\xA3\xA3"));  // one byte per character
    QCOMPARE(test_app().session.texts.axis_titles[2], std::string("right"));
    QCOMPARE(redraws(), 1);

    with_dialog(
        "DIALOG_3",
        [](QDialog* d) {
          type_into(d, 500, "changed");
          click(d, 2);
        },
        [] { dispatch_command(test_app(), 550); });
    QCOMPARE(test_app().session.texts.axis_titles[1], std::string(78, 'x'));
    QCOMPARE(redraws(), 1);
  }

  void axis_titles_locked_by_received_data() {
    curves(1);
    store.received_kind = 0;
    test_app().session.texts.axis_titles = {"y", "x", ""};
    const int runs = with_dialog("DIALOG_3", [](QDialog* d) { click(d, 1); }, [] { dispatch_command(test_app(), 550); });
    dispatch_command(test_app(), 3901);
    dispatch_command(test_app(), 3902);
    QCOMPARE(runs, 0);
    QCOMPARE(notice_numbers(), (std::vector<int>{103, 103, 103}));
    QCOMPARE(test_app().session.texts.axis_titles[1], std::string("x"));
    store.received_kind = -1;
    store.current_axis = 1;
    dispatch_command(test_app(), 3902);
    QCOMPARE(test_app().session.texts.axis_titles[0], std::string());
    dispatch_command(test_app(), 3901);
    QCOMPARE(test_app().session.texts.axis_titles[1], std::string());
  }

  void legend_dialog_edits_list() {
    curves(3);
    with_dialog(
        "EDITBOX",
        [](QDialog* d) {
          QCOMPARE(lines(d, 2002), (QStringList{"1", "2", "3"}));
          QVERIFY(!control<QCheckBox>(d, 2003)->isChecked());
          type_into(d, 2000, "no set chosen");
          click(d, 1050);
          QCOMPARE(backend().beeps, 1);
          QCOMPARE(control<QLineEdit>(d, 2000)->text(), QString("no set chosen"));  // refused: kept
          // The set list with the focus has a current line but no selection.
          control<QListWidget>(d, 2002)->setFocus();
          control<QListWidget>(d, 2002)->setCurrentRow(0, QItemSelectionModel::NoUpdate);
          click(d, 1050);
          QCOMPARE(backend().beeps, 2);
          select_line(d, 2002, 1);
          QCOMPARE(control<QLabel>(d, 1000)->text(), QString("2"));
          type_into(d, 2000, "second set with a long text");
          click(d, 1050);
          QCOMPARE(control<QLineEdit>(d, 2000)->text(), QString());  // taken: empty for the next one
          select_line(d, 2002, 2);
          type_into(d, 2000, "third");
          click(d, 1050);
          select_line(d, 2001, 1);
          select_line(d, 2002, 0);
          type_into(d, 2000, "first");
          click(d, 308);
          QCOMPARE(lines(d, 2001), (QStringList{"second set with a l", "first", "third"}));
          QCOMPARE(control<QLineEdit>(d, 2000)->text(), QString());
          select_line(d, 2001, 2);
          click(d, 309);
          QCOMPARE(lines(d, 2001), (QStringList{"second set with a l", "first"}));
          // Double-clicking an entry copies its text into the field.
          QListWidget* list = control<QListWidget>(d, 2001);
          emit list->itemDoubleClicked(list->item(1));
          QCOMPARE(control<QLineEdit>(d, 2000)->text(), QString("first"));
          QTest::keyClick(d, Qt::Key_Escape);
        },
        [] { dispatch_command(test_app(), 1050); });
    QCOMPARE(entries(), (QStringList{"second set with a l", "first"}));
    QCOMPARE(test_app().session.legend.legend_set[0], 1);
    QCOMPARE(test_app().session.legend.legend_set[1], 0);
    QCOMPARE(test_app().session.legend.legend_box_width, (19 + 4) * 8);
    QVERIFY(!legend_window_open());
  }

  void legend_dialog_enter_key_and_one_set() {
    curves(1);
    with_dialog(
        "EDITBOX",
        [](QDialog* d) {
          QLineEdit* text = control<QLineEdit>(d, 2000);
          QVERIFY(text->hasFocus());
          text->setText("only");
          QTest::keyClick(text, Qt::Key_Return);
          QCOMPARE(lines(d, 2001), QStringList{"only"});
          QTest::keyClick(d, Qt::Key_Escape);
        },
        [] { dispatch_command(test_app(), 1050); });
    QCOMPARE(entries(), QStringList{"only"});
    QCOMPARE(backend().beeps, 0);
  }

  void legend_dialog_refusals_beep() {
    curves(2);
    for (int i = 0; i < kMaxLegendEntries; ++i) {
      test_app().session.legend.legend_text[i] = std::to_string(i);
      test_app().session.legend.legend_count = i + 1;
    }
    with_dialog(
        "EDITBOX",
        [](QDialog* d) {
          select_line(d, 2002, 0);
          click(d, 1050);  // full
          select_line(d, 2001, 3);
          click(d, 308);  // full
          control<QListWidget>(d, 2001)->clearSelection();
          click(d, 309);  // nothing selected
          QTest::keyClick(d, Qt::Key_Escape);
        },
        [] { dispatch_command(test_app(), 1050); });
    QCOMPARE(backend().beeps, 3);
    QCOMPARE(test_app().session.legend.legend_count, kMaxLegendEntries);
  }

  void show_opens_legend_window_with_its_size() {
    curves(2);
    with_dialog(
        "EDITBOX",
        [](QDialog* d) {
          select_line(d, 2002, 0);
          type_into(d, 2000, "one");
          click(d, 1050);
          select_line(d, 2002, 1);
          type_into(d, 2000, "two");
          click(d, 1050);
          type_into(d, 2000, "three");
          click(d, 1050);
          control<QCheckBox>(d, 2003)->setChecked(true);
          click(d, 1);
        },
        [] { dispatch_command(test_app(), 1050); });
    QVERIFY(legend_window_open());
    QVERIFY(menu_checked(1250));
    QWidget* w = legend_window();
    QCOMPARE(w->windowTitle(), QString("Legend Box"));
    QCOMPARE(w->size(), QSize(112, 3 * 14 + 24));
    // The rows: a sample in the set's colour near (6, 14 i + 9) and black text from x = 24.
    QImage picture = w->grab().toImage();
    auto has_colour_near = [&](int cx, int cy, QColor colour) {
      for (int y = cy - 6; y <= cy + 6; ++y)
        for (int x = std::max(0, cx - 3); x <= cx + 3; ++x)
          if (picture.pixelColor(x, y) == colour) return true;
      return false;
    };
    const Colour c0 = store.curves[0].colour, c1 = store.curves[1].colour;
    QVERIFY(has_colour_near(6, 9, QColor(c0 & 255, (c0 >> 8) & 255, (c0 >> 16) & 255)));
    QVERIFY(has_colour_near(6, 23, QColor(c1 & 255, (c1 >> 8) & 255, (c1 >> 16) & 255)));
    int dark_text = 0;
    for (int y = 14; y < 28; ++y)
      for (int x = 24; x < 60; ++x)
        if (qGray(picture.pixel(x, y)) < 100) ++dark_text;
    QVERIFY(dark_text > 5);

    // "Show" unchecked closes it; checked with no entries gives "There is no annotation".
    with_dialog("EDITBOX",
                [](QDialog* d) {
                  QVERIFY(control<QCheckBox>(d, 2003)->isChecked());
                  control<QCheckBox>(d, 2003)->setChecked(false);
                  click(d, 1);
                },
                [] { dispatch_command(test_app(), 1050); });
    QVERIFY(!legend_window_open());
    QVERIFY(!menu_checked(1250));
  }

  void show_with_empty_list_refused() {
    curves(1);
    with_dialog("EDITBOX",
                [](QDialog* d) {
                  control<QCheckBox>(d, 2003)->setChecked(true);
                  click(d, 1);
                },
                [] { dispatch_command(test_app(), 1050); });
    QCOMPARE(notice_numbers(), std::vector<int>{19});
    QVERIFY(!legend_window_open());
    dispatch_command(test_app(), 1250);
    QCOMPARE(notice_numbers(), (std::vector<int>{19, 19}));
  }

  void legend_window_remembers_position_and_follows_redraws() {
    curves(2);
    test_app().session.legend.legend_count = 2;
    test_app().session.legend.legend_set = {0, 1};
    test_app().session.legend.legend_text[0] = "a";
    test_app().session.legend.legend_text[1] = "b";
    dispatch_command(test_app(), 1250);
    QVERIFY(legend_window_open());
    QWidget* first = legend_window();
    QCOMPARE(first->pos(), QPoint(400, 50));
    first->move(520, 130);
    QTRY_COMPARE(test_app().session.legend.legend_box_left, 520);
    QCOMPARE(test_app().session.legend.legend_box_top, 130);
    dispatch_command(test_app(), 1250);
    QVERIFY(!legend_window_open());
    dispatch_command(test_app(), 1250);
    QCOMPARE(legend_window()->pos(), QPoint(520, 130));

    // A full redraw rebuilds it with the new rows.
    test_app().session.legend.legend_text[1] = "a longer text here";
    compute_legend_box_size(test_app().session.legend);
    redraw_graph();
    QVERIFY(legend_window_open());
    QCOMPARE(legend_window()->width(), (18 + 4) * 8);

    // Deleting set 2 removes its entry; the window follows.
    backend().chooser_answers = {std::string("2")};
    dispatch_command(test_app(), 3900);
    QCOMPARE(entries(), QStringList{"a"});
    QVERIFY(legend_window_open());
    QCOMPARE(legend_window()->height(), 14 + 24);
    QCOMPARE(legend_window()->width(), 112);
  }

  // A new view of the graph redraws it but leaves the legend window as it
  // is; a full redraw rebuilds the window.
  void a_new_view_keeps_the_legend_window() {
    curves(2);
    test_app().session.legend.legend_count = 1;
    test_app().session.legend.legend_set = {0};
    test_app().session.legend.legend_text[0] = "a";
    draw_graph_uncounted();
    dispatch_command(test_app(), 1250);
    const QPointer<QWidget> shown = legend_window();
    QVERIFY(shown);
    pan_view_by_share(test_app(), kArrowShare, 0);
    QCOMPARE(redraws(), 1);
    QVERIFY(shown);
    QCOMPARE(legend_window(), shown.data());
    redraw_graph();
    QCOMPARE(redraws(), 2);
    QVERIFY(!shown);
    QVERIFY(legend_window_open());
  }

  void clear_graph_closes_legend_window() {
    curves(1);
    test_app().session.legend.legend_count = 1;
    test_app().session.legend.legend_text[0] = "a";
    dispatch_command(test_app(), 1250);
    QVERIFY(legend_window_open());
    clear_graph(graph_parts(test_app().session));
    QVERIFY(!legend_window_open());
    QVERIFY(!menu_checked(1250));
  }
};

QTEST_MAIN(EditTitlesLegends)
#include "edit_titles_legends.moc"
