// Dialog templates: the builder's reading of kinds, ids, flags, sizes in
// dialog units, radio groups and the two standard buttons; and every template
// the program carries builds.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "app/dialog_builder.h"
#include "app/menu_loader.h"
#include "base/messages.h"

using namespace tessel;

namespace {

const char* kSample =
    "# a comment line\n"
    "DIALOG SAMPLE \"Sample \\\"dialog\\\"\" 200 120   # trailing comment\n"
    "STATIC 100 \"Name:\" 8 8 40 10 RIGHT\n"
    "EDIT 101 \"start\" 50 8 60 12 READONLY\n"
    "MULTIEDIT 102 \"\" 8 24 100 30 HSCROLL\n"
    "LISTBOX 103 \"\" 120 8 40 40\n"
    "COMBO 104 \"first\" 120 50 40 60\n"
    "CHECK 105 \"Keep\" 8 60 40 10 DISABLED\n"
    "GROUPBOX 110 \"Axis\" 8 72 90 40\n"
    "RADIO 111 \"X\" 12 80 20 10 GROUP\n"
    "RADIO 112 \"Y\" 40 80 20 10\n"
    "STATIC 113 \"-\" 60 80 4 10\n"
    "RADIO 114 \"Lin\" 12 94 20 10\n"
    "RADIO 115 \"Log\" 40 94 20 10\n"
    "FRAME 120 \"\" 110 72 30 30\n"
    "SHADE 121 \"\" 150 72 30 30\n"
    "BUTTON 1 \"OK\" 150 8 40 14 DEFAULT\n"
    "BUTTON 2 \"Cancel\" 150 26 40 14\n"
    "BUTTON 7 \"Other\" 150 44 40 14\n"
    "NOSUCHKIND 130 \"\" 1 1 1 1\n"
    "EDIT bad \"\" 1 1 1 1\n";

}  // namespace

class ShellDialogs : public QObject {
  Q_OBJECT
 private slots:
  void controls_are_found_by_id_with_their_kind() {
    std::unique_ptr<TemplateDialog> d(build_dialog_from_text(kSample, nullptr));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QString("Sample \"dialog\""));
    QCOMPARE(d->objectName(), QString("SAMPLE"));
    QVERIFY(dialog_control<QLabel>(d.get(), 100));
    QVERIFY(dialog_control<QLineEdit>(d.get(), 101));
    QVERIFY(dialog_control<QPlainTextEdit>(d.get(), 102));
    QVERIFY(dialog_control<QListWidget>(d.get(), 103));
    QVERIFY(dialog_control<QComboBox>(d.get(), 104));
    QVERIFY(dialog_control<QCheckBox>(d.get(), 105));
    QVERIFY(dialog_control<QGroupBox>(d.get(), 110));
    QVERIFY(dialog_control<QRadioButton>(d.get(), 111));
    QVERIFY(dialog_control<PaintFrame>(d.get(), 120));
    QVERIFY(dialog_control<QFrame>(d.get(), 121));
    QVERIFY(dialog_control<QPushButton>(d.get(), 7));
    // The wrong kind is not found, nor an unknown id or a line that does not parse.
    QVERIFY(!dialog_control<QLineEdit>(d.get(), 100));
    QVERIFY(!dialog_control<QWidget>(d.get(), 130));
    QVERIFY(!dialog_control<QWidget>(d.get(), 999));
    QVERIFY(!dialog_control<QWidget>(nullptr, 100));
  }

  void texts_and_flags() {
    std::unique_ptr<TemplateDialog> d(build_dialog_from_text(kSample, nullptr));
    QCOMPARE(dialog_control<QLabel>(d.get(), 100)->text(), QString("Name:"));
    QVERIFY(dialog_control<QLabel>(d.get(), 100)->alignment() & Qt::AlignRight);
    QCOMPARE(dialog_control<QLineEdit>(d.get(), 101)->text(), QString("start"));
    QVERIFY(dialog_control<QLineEdit>(d.get(), 101)->isReadOnly());
    QCOMPARE(dialog_control<QPlainTextEdit>(d.get(), 102)->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(dialog_control<QComboBox>(d.get(), 104)->currentText(), QString("first"));
    QVERIFY(!dialog_control<QCheckBox>(d.get(), 105)->isEnabled());
    QVERIFY(dialog_control<QCheckBox>(d.get(), 105)->isEnabledTo(nullptr) == false);
    QVERIFY(dialog_control<QPushButton>(d.get(), 1)->isDefault());
    QVERIFY(!dialog_control<QPushButton>(d.get(), 2)->isDefault());
    QCOMPARE(dialog_control<QGroupBox>(d.get(), 110)->title(), QString("Axis"));
  }

  void sizes_are_in_dialog_units() {
    std::unique_ptr<TemplateDialog> d(build_dialog_from_text(kSample, nullptr));
    QFontMetrics fm(d->font());
    const int cw = fm.averageCharWidth(), ch = fm.height();
    QCOMPARE(d->width(), 200 * cw / 4);
    QCOMPARE(d->height(), 120 * ch / 8);
    QCOMPARE(dialog_control<QWidget>(d.get(), 101)->geometry(),
             QRect(50 * cw / 4, 8 * ch / 8, 60 * cw / 4, 12 * ch / 8));
    QCOMPARE(dialog_units_to_pixels(d.get(), 4, 8, 4, 8), QRect(cw, ch, cw, ch));
    // A combo box is only as high as its closed field.
    QVERIFY(dialog_control<QComboBox>(d.get(), 104)->height() < 60 * ch / 8);
  }

  void radio_groups_are_exclusive_within_a_group_only() {
    std::unique_ptr<TemplateDialog> d(build_dialog_from_text(kSample, nullptr));
    auto* x = dialog_control<QRadioButton>(d.get(), 111);
    auto* y = dialog_control<QRadioButton>(d.get(), 112);
    auto* lin = dialog_control<QRadioButton>(d.get(), 114);
    auto* log = dialog_control<QRadioButton>(d.get(), 115);
    x->setChecked(true);
    lin->setChecked(true);
    y->setChecked(true);
    QVERIFY(!x->isChecked());
    QVERIFY(lin->isChecked());  // another group, after a control that is not a radio button
    log->setChecked(true);
    QVERIFY(!lin->isChecked());
    QVERIFY(y->isChecked());
    auto* first = d->findChild<QButtonGroup*>("group111");
    auto* second = d->findChild<QButtonGroup*>("group114");
    QVERIFY(first && second);
    QCOMPARE(first->checkedId(), 112);
    QCOMPARE(second->checkedId(), 115);
  }

  void buttons_one_and_two_accept_and_reject_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("reject_allowed");
    QTest::addColumn<int>("result");  // -1: still open
    QTest::newRow("OK") << 1 << true << int(QDialog::Accepted);
    QTest::newRow("Cancel") << 2 << true << int(QDialog::Rejected);
    QTest::newRow("Cancel when rejecting is off") << 2 << false << -1;
    QTest::newRow("other button") << 7 << true << -1;
  }
  void buttons_one_and_two_accept_and_reject() {
    QFETCH(int, button);
    QFETCH(bool, reject_allowed);
    QFETCH(int, result);
    std::unique_ptr<TemplateDialog> d(build_dialog_from_text(kSample, nullptr));
    d->set_reject_allowed(reject_allowed);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QTest::mouseClick(dialog_control<QPushButton>(d.get(), button), Qt::LeftButton);
    if (result < 0) {
      QVERIFY(d->isVisible());
    } else {
      QVERIFY(!d->isVisible());
      QCOMPARE(d->result(), result);
    }
  }

  void frame_paints_through_its_painter() {
    std::unique_ptr<TemplateDialog> d(build_dialog_from_text(kSample, nullptr));
    auto* frame = dialog_control<PaintFrame>(d.get(), 120);
    QRect painted;
    frame->set_painter([&](QPainter& p, const QRect& inside) {
      painted = inside;
      p.fillRect(inside, Qt::red);
    });
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QImage image = frame->grab().toImage();
    QVERIFY(painted.isValid());
    QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(Qt::red));
  }

  void missing_or_empty_templates_give_no_dialog() {
    QTest::ignoreMessage(QtWarningMsg, "dialog template NO_SUCH_DIALOG is missing");
    QVERIFY(!build_dialog("NO_SUCH_DIALOG", nullptr));
    QVERIFY(!build_dialog_from_text("STATIC 1 \"x\" 1 1 1 1\n", nullptr));
    QVERIFY(!build_dialog_from_text("DIALOG X \"x\" wide 10\n", nullptr));
  }

  void every_template_of_the_program_builds() {
    QDirIterator it(":/dialogs", {"*.dlg"});
    int count = 0;
    while (it.hasNext()) {
      const QString path = it.next();
      const QString name = QFileInfo(path).completeBaseName();
      std::unique_ptr<TemplateDialog> d(build_dialog(name, nullptr));
      QVERIFY2(d, qPrintable(name));
      QCOMPARE(d->objectName(), name);
      // Every control line of the file made a control.
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      int lines = 0;
      for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArray t = line.trimmed();
        if (!t.isEmpty() && !t.startsWith('#') && !t.startsWith("DIALOG")) ++lines;
      }
      int controls = 0;
      for (QWidget* w : d->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        controls += w->objectName().startsWith("id");
      QVERIFY2(controls == lines, qPrintable(QString("%1: %2 controls for %3 lines").arg(name).arg(controls).arg(lines)));
      ++count;
    }
    QVERIFY(count >= 6);
  }

  // Shown, every template makes room for its own texts in the font in use:
  // each label, box and button is as wide as its text, inside the dialog.
  void every_template_text_is_whole_when_shown() {
    QDirIterator it(":/dialogs", {"*.dlg"});
    int checked = 0;
    while (it.hasNext()) {
      const QString name = QFileInfo(it.next()).completeBaseName();
      std::unique_ptr<TemplateDialog> d(build_dialog(name, nullptr));
      QVERIFY2(d, qPrintable(name));
      d->show();
      const QRect inside(QPoint(0, 0), d->size());
      for (QWidget* w : d->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QString text;
        int needed = 0;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->text().contains('\n')) {
          text = l->text();
          needed = l->fontMetrics().horizontalAdvance(text);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
          text = b->text();
          needed = b->sizeHint().width();
        }
        if (text.isEmpty()) continue;
        ++checked;
        QVERIFY2(w->width() >= needed, qPrintable(QString("%1: \"%2\" %3 < %4").arg(name, text).arg(w->width()).arg(needed)));
        // (PREVIEW's button covers its box from just left of it on purpose.)
        QVERIFY2(w->geometry().right() <= inside.right() + 1 && w->geometry().bottom() <= inside.bottom() + 1,
                 qPrintable(QString("%1: \"%2\" outside").arg(name, text)));
      }
      d->hide();
    }
    QVERIFY(checked > 50);
  }

  // Lines put into a list before the dialog shows widen it so that each is whole.
  void list_lines_widen_their_list() {
    std::unique_ptr<TemplateDialog> d(build_dialog_from_text(
        "DIALOG T \"t\" 120 60\nLISTBOX 5 \"\" 4 4 20 40\nBUTTON 1 \"OK\" 30 4 30 14\n", nullptr));
    auto* list = dialog_control<QListWidget>(d.get(), 5);
    auto* ok = dialog_control<QPushButton>(d.get(), 1);
    list->addItems({"Courier", "Times New Roman"});
    const int ok_gap = ok->x() - list->geometry().right();
    d->show();
    QVERIFY(list->viewport()->width() >= list->fontMetrics().horizontalAdvance("Times New Roman"));
    QCOMPARE(ok->x() - list->geometry().right(), ok_gap);  // the button beside it moved along
    QVERIFY(QRect(QPoint(0, 0), d->size()).contains(ok->geometry()));
  }

  void notice_templates_carry_their_controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QList<int>>("buttons");
    QTest::newRow("MENSAJES") << "MENSAJES" << "Message" << QList<int>{1};
    QTest::newRow("YN") << "YN" << "Question" << QList<int>{6, 7};
    QTest::newRow("ENTERDATA") << "ENTERDATA" << "Question" << QList<int>{1, 2};
    QTest::newRow("QC") << "QC" << "Select  curve" << QList<int>{1, 2};
    QTest::newRow("ABOUT") << "ABOUT" << "Tessel" << QList<int>{1};
    QTest::newRow("WELCOME") << "WELCOME" << "Tessel" << QList<int>{};
  }
  void notice_templates_carry_their_controls() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QList<int>, buttons);
    std::unique_ptr<TemplateDialog> d(build_dialog(name, nullptr));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), caption);
    QList<int> found;
    for (QPushButton* b : d->findChildren<QPushButton*>()) found << b->objectName().mid(2).toInt();
    std::sort(found.begin(), found.end());
    QCOMPARE(found, buttons);
  }

  void every_catalogue_text_fits_its_box_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("label");
    QTest::newRow("notice") << "MENSAJES" << 1000;
    QTest::newRow("question") << "YN" << 1000;
    QTest::newRow("prompt") << "ENTERDATA" << 1235;
  }
  void every_catalogue_text_fits_its_box() {
    QFETCH(QString, name);
    QFETCH(int, label);
    std::unique_ptr<TemplateDialog> d(build_dialog(name, nullptr));
    auto* text = dialog_control<QLabel>(d.get(), label);
    QVERIFY(text);
    text->setTextFormat(Qt::PlainText);
    int checked = 0;
    for (int n = 0; n < 200; ++n) {
      const std::string message = catalogue_text(n);
      if (message.empty()) continue;
      text->setText(QString::fromStdString(message));
      QVERIFY2(text->heightForWidth(text->width()) <= text->height(),
               qPrintable(QString("%1: message %2 does not fit").arg(name).arg(n)));
      ++checked;
    }
    QVERIFY(checked > 30);
    // A composed text as long as the buffer allows (114 characters for a
    // notice, 99 for a question or prompt) fits as well.
    const QString words = "Overwrite the file named measurement of the second series with the values of today and tomorrow again?";
    text->setText(words.left(name == "MENSAJES" ? 114 : 99));
    QVERIFY2(text->heightForWidth(text->width()) <= text->height(),
             qPrintable(QString("%1: %2 > %3").arg(name).arg(text->heightForWidth(text->width())).arg(text->height())));
  }

  void menu_file_reading_skips_what_it_cannot_read() {
    const std::vector<MenuNode> menu = parse_menu(
        "ITEM 1 \"outside\"\nPOPUP \"&A\"\n ITEM 10 \"&One\" CHECK\n ITEM x \"bad\"\n SEPARATOR\n"
        " POPUP \"&Sub\"\n  ITEM 11 \"&Two\"\n END\nEND\nPOPUP \"&H\" HELP\nEND\n");
    QCOMPARE(int(menu.size()), 2);
    QCOMPARE(menu[0].text, QString("&A"));
    QCOMPARE(int(menu[0].children.size()), 3);
    QCOMPARE(menu[0].children[0].id, 10);
    QVERIFY(menu[0].children[0].checkable);
    QVERIFY(menu[0].children[1].kind == MenuNode::Kind::Separator);
    QCOMPARE(menu[0].children[2].children[0].id, 11);
    QVERIFY(menu[1].help);
  }
};

QTEST_MAIN(ShellDialogs)
#include "shell_dialogs_test.moc"
