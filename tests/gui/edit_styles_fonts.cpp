// The colour, symbol, style, font and item-size dialogs driven by control ids.
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "edit_gui_support.h"
#include "graph/curve_styling.h"
#include "graph/font_settings.h"
#include "adapters/painter_surface.h"
#include "test_app.h"

using namespace tessel;
using namespace tessel::edit_gui;

namespace {

void click(QDialog* d, int id) {
  if (QAbstractButton* b = control<QAbstractButton>(d, id)) b->click();
}
void curves(int n) {
  for (int i = 0; i < n; ++i) add_values({1, 2, 3}, {1.0 + i, 2.0 + i, 1.5 + i});
}
QImage box_picture(QDialog* d, int id) {
  QWidget* box = control<QWidget>(d, id);
  return box ? box->grab().toImage() : QImage();
}
int count_colour(const QImage& image, QColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) ++n;
  return n;
}
QColor qt_colour(Colour c) { return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255); }

}  // namespace

class EditStylesFonts : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

 private slots:
  void initTestCase() { start_program(); }
  void init() { reset_program_state(); }

  void colour_dialog_data() {
    QTest::addColumn<int>("entry");
    for (int k : {0, 1, 5, 12, 14}) QTest::newRow(qPrintable(QString::number(k))) << k;
  }
  void colour_dialog() {
    QFETCH(int, entry);
    curves(2);
    backend().chooser_answers = {std::string("2")};
    const Colour first = store.curves[0].colour;
    with_dialog(
        "COLORS",
        [&](QDialog* d) {
          QVERIFY(control<QPushButton>(d, 2)->hasFocus());
          // Each box shows its palette colour; 1015 the curve's present one.
          QVERIFY(count_colour(box_picture(d, 1000 + entry), qt_colour(kCurvePalette[entry])) > 20);
          QVERIFY(count_colour(box_picture(d, 1015), qt_colour(store.curves[1].colour)) > 20);
          click(d, 2000 + entry);
        },
        [] { dispatch_command(test_app(), 3000); });
    QCOMPARE(store.curves[1].colour, kCurvePalette[entry]);
    QCOMPARE(store.curves[0].colour, first);
    QCOMPARE(redraws(), 1);
  }

  void colour_dialog_cancel_and_chooser_cancel() {
    curves(2);
    const Colour before = store.curves[1].colour;
    backend().chooser_answers = {std::string("2")};
    with_dialog("COLORS", [](QDialog* d) { click(d, 2); }, [] { dispatch_command(test_app(), 3000); });
    backend().chooser_answers = {std::nullopt};
    const int runs = with_dialog("COLORS", [](QDialog* d) { click(d, 2003); }, [] { dispatch_command(test_app(), 3000); });
    QCOMPARE(runs, 0);
    QCOMPARE(store.curves[1].colour, before);
    QCOMPARE(redraws(), 0);
  }

  void symbol_dialog_sets_every_member() {
    curves(4);
    // Set 2 holds curves 1..3, as received data groups them.
    store.sets[1].member_count = 3;
    store.set_count = 2;
    store.received_kind = 0;
    store.curves[1].plot_style = 1;  // line only: the preview still shows its symbol
    store.curves[1].symbol = 3;
    backend().chooser_answers = {std::string("2")};
    with_dialog(
        "SYMBOLS",
        [](QDialog* d) {
          QVERIFY(control<QPushButton>(d, 2000)->hasFocus());
          for (int i = 0; i < kSymbolShapes; ++i)
            QVERIFY2(count_colour(box_picture(d, 1000 + i), Qt::black) > 3, qPrintable(QString::number(i)));
          // The preview box draws the shape of symbol 3, like box 1003.
          QCOMPARE(box_picture(d, 1008).size(), box_picture(d, 1003).size());
          QCOMPARE(box_picture(d, 1008), box_picture(d, 1003));
          QVERIFY(box_picture(d, 1008) != box_picture(d, 1004));
          click(d, 2006);
        },
        [] { dispatch_command(test_app(), 3100); });
    QCOMPARE(store.curves[0].symbol, 0);
    for (int c = 1; c <= 3; ++c) QCOMPARE(store.curves[c].symbol, 6);
    QCOMPARE(redraws(), 1);
  }

  void style_commands_redraw_each_time() {
    curves(1);
    const int ids[] = {3300, 3300, 3400, 301};
    const int styles[] = {1, 1, 0, 2};
    for (int i = 0; i < 4; ++i) {
      dispatch_command(test_app(), ids[i]);
      QCOMPARE(store.curves[0].plot_style, styles[i]);
    }
    QCOMPARE(redraws(), 4);
  }

  void font_dialog() {
    with_dialog(
        "SELECTFONT",
        [](QDialog* d) {
          QListWidget* list = control<QListWidget>(d, 321);
          QCOMPARE(list->count(), 11);
          QCOMPARE(list->item(0)->text(), QString("Courier"));
          QCOMPARE(list->currentRow(), 9);
          QVERIFY(list->hasFocus());
          QCOMPARE(control<QLabel>(d, 1000)->text(), QString("Times New Roman"));
          QVERIFY(control<QCheckBox>(d, 322)->isChecked());
          QVERIFY(!control<QCheckBox>(d, 323)->isChecked());
          list->setCurrentRow(2);
          control<QCheckBox>(d, 322)->setChecked(false);
          control<QCheckBox>(d, 323)->setChecked(true);
          click(d, 1);
        },
        [] { dispatch_command(test_app(), 3700); });
    QCOMPARE(test_app().session.texts.font_face, std::string("Helv"));
    QCOMPARE(test_app().session.texts.font_list_index, 2);
    QCOMPARE(test_app().session.texts.font_weight, 400);
    QCOMPARE(test_app().session.texts.font_italic, 1);
    QCOMPARE(redraws(), 0);  // no curves

    curves(1);
    with_dialog(
        "SELECTFONT",
        [](QDialog* d) {
          QListWidget* list = control<QListWidget>(d, 321);
          QCOMPARE(list->currentRow(), 2);
          emit list->itemDoubleClicked(list->item(0));
        },
        [] { dispatch_command(test_app(), 3700); });
    QCOMPARE(test_app().session.texts.font_face, std::string("Courier"));  // the double-clicked line, as OK
    QCOMPARE(test_app().session.texts.font_list_index, 0);
    QCOMPARE(redraws(), 1);

    with_dialog(
        "SELECTFONT",
        [](QDialog* d) {
          control<QListWidget>(d, 321)->setCurrentRow(5);
          control<QCheckBox>(d, 322)->setChecked(true);
          click(d, 2);
        },
        [] { dispatch_command(test_app(), 3700); });
    QCOMPARE(test_app().session.texts.font_face, std::string("Courier"));
    QCOMPARE(test_app().session.texts.font_weight, 400);
    QCOMPARE(redraws(), 1);
  }

  void every_face_draws_with_an_installed_font() {
    for (const char* face : kFontFaces) {
      const QString family = installed_family(face);
      QVERIFY2(QFontDatabase::hasFamily(family), face);
      FontSpec font;
      font.face = face;
      font.height = 16;
      font.width = 8;
      // The font matched is that family (Qt may add the foundry in brackets).
      QVERIFY2(QFontInfo(qfont_for(font)).family().startsWith(family), face);
    }
  }

  void item_size_dialog_data() {
    QTest::addColumn<int>("radio");  // 0: none clicked
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("size");
    QTest::newRow("axis title by default") << 0 << "20" << 0 << 20;
    QTest::newRow("legends") << 1002 << "10" << 1 << 10;
    QTest::newRow("three digits keep two") << 1005 << "123" << 4 << 12;
    QTest::newRow("negative stored") << 1004 << "-8" << 3 << -8;
    QTest::newRow("zero changes nothing") << 1003 << "0" << 2 << 0;
    QTest::newRow("empty changes nothing") << 1003 << "" << 2 << 0;
  }
  void item_size_dialog() {
    QFETCH(int, radio);
    QFETCH(QString, typed);
    QFETCH(int, item);
    QFETCH(int, size);
    curves(1);
    test_app().session.texts.item_sizes = {16, 14, 13, 12, 18};
    auto before = test_app().session.texts.item_sizes;
    with_dialog(
        "SELECTSIZE",
        [&](QDialog* d) {
          QLineEdit* field = control<QLineEdit>(d, 322);
          QVERIFY(control<QRadioButton>(d, 1001)->isChecked());
          QCOMPARE(field->text(), QString("16"));
          QVERIFY(field->hasFocus());
          QCOMPARE(control<QListWidget>(d, 1000)->count(), 6);
          if (radio) {
            click(d, radio);
            QCOMPARE(field->text(), QString::number(before[radio - 1001]));
          }
          field->setText(typed);
          click(d, 1);
        },
        [] { dispatch_command(test_app(), 322); });
    if (size != 0) before[item] = size;
    QCOMPARE(test_app().session.texts.item_sizes, before);
    QCOMPARE(redraws(), size != 0 ? 1 : 0);
  }

  // Text that is not a whole number is refused naming the field; the dialog
  // stays with it, and a corrected size is taken.
  void item_size_refuses_text() {
    curves(1);
    test_app().session.texts.item_sizes = {16, 14, 13, 12, 18};
    for (const QString& typed : {QStringLiteral("ab"), QStringLiteral("8x"), QStringLiteral("-")}) {
      notice_log().clear();
      bool stayed = false;
      QString kept;
      with_dialog(
          "SELECTSIZE",
          [&](QDialog* d) {
            QLineEdit* field = control<QLineEdit>(d, 322);
            field->setText(typed);
            click(d, 1);
            stayed = d->isVisible();
            kept = field->text();
            field->setText("9");
            click(d, 1);
          },
          [] { dispatch_command(test_app(), 322); });
      QVERIFY2(stayed, qPrintable(typed));
      QCOMPARE(kept, typed);
      QCOMPARE(notice_log().size(), std::size_t(1));
      QCOMPARE(QString::fromStdString(notice_log()[0].text), QString("Non valid parameter\nin the field \"Size\""));
      QCOMPARE(test_app().session.texts.item_sizes[0], 9);
      test_app().session.texts.item_sizes[0] = 16;
    }
  }

  void item_size_list_fills_field_and_double_click_confirms() {
    with_dialog(
        "SELECTSIZE",
        [](QDialog* d) {
          click(d, 1002);
          QListWidget* list = control<QListWidget>(d, 1000);
          list->setCurrentRow(2);
          QCOMPARE(control<QLineEdit>(d, 322)->text(), QString("10"));
          list->setCurrentRow(5);
          emit list->itemDoubleClicked(list->item(5));
        },
        [] { dispatch_command(test_app(), 322); });
    QCOMPARE(test_app().session.texts.item_sizes[1], 16);
    QCOMPARE(redraws(), 0);  // no curves loaded

    with_dialog("SELECTSIZE",
                [](QDialog* d) {
                  control<QLineEdit>(d, 322)->setText("9");
                  click(d, 2);
                },
                [] { dispatch_command(test_app(), 322); });
    QCOMPARE(test_app().session.texts.item_sizes[0], 16);
  }

  void negative_size_draws() {
    curves(1);
    test_app().session.texts.item_sizes = {-8, -8, -8, -8, -8};
    auto title_ink = [] {
      redraw_graph();
      const QImage& image = graph_window()->backing_image();
      int n = 0;
      for (int y = 36; y < 74; ++y)
        for (int x = 0; x < image.width(); ++x)
          if (qGray(image.pixel(x, y)) < 128) ++n;
      return n;
    };
    const int without = title_ink();
    test_app().session.texts.graph_title = "Negative size";
    QVERIFY(title_ink() > without);
  }
};

QTEST_MAIN(EditStylesFonts)
#include "edit_styles_fonts.moc"
