// The notice, yes/no and one-line question windows and the curve chooser.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "app/dialog_builder.h"
#include "app/message_dialogs.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "shell_test_support.h"
#include "test_app.h"

using namespace tessel;
using tessel::testing::when_modal;

namespace {

QString label_text(QWidget* dialog, int id) {
  auto* label = dialog_control<QLabel>(dialog, id);
  return label ? label->text() : QString("<no label %1>").arg(id);
}

void click(QWidget* dialog, int id) {
  auto* button = dialog_control<QPushButton>(dialog, id);
  QVERIFY2(button, qPrintable(QString("button %1 missing").arg(id)));
  QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

class ShellNotices : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

 private slots:
  void init() {
    set_message_backend(&test_app().messages);
    notice_log().clear();
  }
  void cleanup() { set_message_backend(nullptr); }

  void notice_shows_catalogue_text_or_an_empty_line_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("no curves") << 30 << "No curves loaded";
    QTest::newRow("two lines") << 119 << "A general error occurred during\nthe graphics print.";
    QTest::newRow("no text in the catalogue") << 1 << "";
    QTest::newRow("number far outside") << 9999 << "";
  }
  void notice_shows_catalogue_text_or_an_empty_line() {
    QFETCH(int, number);
    QFETCH(QString, text);
    QString shown, caption;
    bool accept_focused = false;
    auto acted = when_modal([&](QDialog* d) {
      shown = label_text(d, 1000);
      caption = d->windowTitle();
      auto* accept = dialog_control<QPushButton>(d, 1);
      accept_focused = accept && accept->hasFocus();
      click(d, 1);
    });
    show_notice(number);
    QVERIFY(*acted);
    QCOMPARE(shown, text);
    QCOMPARE(caption, QString("Message"));
    QVERIFY(accept_focused);
    QCOMPARE(int(notice_log().size()), 1);
    QCOMPARE(notice_log().back().number, number);
  }

  void notice_closes_with_escape() {
    auto acted = when_modal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    show_notice(30);
    QVERIFY(*acted);
  }

  void composed_notice_is_shown_unchanged() {
    QString shown;
    auto acted = when_modal([&](QDialog* d) {
      shown = label_text(d, 1000);
      click(d, 1);
    });
    show_text_notice("3 lines skipped <b>");
    QVERIFY(*acted);
    QCOMPARE(shown, QString("3 lines skipped <b>"));
  }

  void yes_no_closes_only_through_yes_or_no_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("yes") << 6 << 1;
    QTest::newRow("no") << 7 << 0;
  }
  void yes_no_closes_only_through_yes_or_no() {
    QFETCH(int, button);
    QFETCH(int, result);
    bool open_after_escape = false, open_after_close = false, yes_focused = false;
    bool has_ok = true, has_cancel = true;
    QString shown, caption;
    auto acted = when_modal([&](QDialog* d) {
      shown = label_text(d, 1000);
      caption = d->windowTitle();
      has_ok = dialog_control<QPushButton>(d, 1) != nullptr;
      has_cancel = dialog_control<QPushButton>(d, 2) != nullptr;
      yes_focused = dialog_control<QPushButton>(d, 6) && dialog_control<QPushButton>(d, 6)->hasFocus();
      QTest::keyClick(d, Qt::Key_Escape);
      open_after_escape = d->isVisible();
      d->close();
      open_after_close = d->isVisible();
      click(d, button);
    });
    const bool answer = ask_yes_no(38);
    QVERIFY(*acted);
    QCOMPARE(shown, QString("Quit?"));
    QCOMPARE(caption, QString("Question"));
    QVERIFY(open_after_escape);
    QVERIFY(open_after_close);
    QVERIFY(yes_focused);
    QVERIFY(!has_ok);
    QVERIFY(!has_cancel);
    QCOMPARE(int(answer), result);
  }

  void composed_question_is_shown_unchanged() {
    QString shown;
    auto acted = when_modal([&](QDialog* d) {
      shown = label_text(d, 1000);
      click(d, 6);
    });
    QVERIFY(ask_composed_yes_no("Overwrite decay.dat?"));
    QVERIFY(*acted);
    QCOMPARE(shown, QString("Overwrite decay.dat?"));
  }

  void one_line_answer_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("cancelled");
    const QString long_text = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";  // 46 characters
    QTest::newRow("short") << "12.5" << 1 << "12.5" << 0;
    QTest::newRow("39 kept of 46") << long_text << 1 << long_text.left(39) << 0;
    QTest::newRow("exactly 39") << long_text.left(39) << 1 << long_text.left(39) << 0;
    QTest::newRow("empty OK") << "" << 1 << "" << 0;
    QTest::newRow("cancel") << "typed" << 2 << "" << 1;
    QTest::newRow("enter key") << "7" << -1 << "7" << 0;
  }
  void one_line_answer() {
    QFETCH(QString, typed);
    QFETCH(int, button);
    QFETCH(QString, answer);
    QFETCH(int, cancelled);
    QString prompt, cancel_text;
    bool edit_focused = false;
    auto acted = when_modal([&](QDialog* d) {
      prompt = label_text(d, 1235);
      auto* cancel = dialog_control<QPushButton>(d, 2);
      cancel_text = cancel ? cancel->text() : QString();
      auto* edit = dialog_control<QLineEdit>(d, 1234);
      QVERIFY(edit);
      edit_focused = edit->hasFocus();
      QTest::keyClicks(edit, typed);
      if (button < 0)
        QTest::keyClick(edit, Qt::Key_Return);
      else
        click(d, button);
    });
    const std::optional<std::string> got = ask_text(26);
    QVERIFY(*acted);
    QCOMPARE(prompt, QString("Data points in fitted curve?"));
    QCOMPARE(cancel_text, QString("Cancel"));
    QVERIFY(edit_focused);
    QCOMPARE(QString::fromStdString(got.value_or(std::string())), answer);
    QCOMPARE(int(!got.has_value()), cancelled);
  }

  void composed_prompt_is_shown_unchanged() {
    QString prompt;
    auto acted = when_modal([&](QDialog* d) {
      prompt = label_text(d, 1235);
      click(d, 2);
    });
    const std::optional<std::string> got = ask_composed_text("Value of [A]?");
    QVERIFY(*acted);
    QCOMPARE(prompt, QString("Value of [A]?"));
    QVERIFY(!got);
  }

  void curve_chooser_lists_the_sets_and_keeps_two_characters_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("result");  // "<cancel>" for no answer
    QTest::newRow("typed") << "type 3" << "3";
    QTest::newRow("typed long") << "type 12345" << "12";
    QTest::newRow("picked") << "pick 2" << "2";
    QTest::newRow("double click") << "double 4" << "4";
    QTest::newRow("cancel") << "cancel" << "<cancel>";
  }
  void curve_chooser_lists_the_sets_and_keeps_two_characters() {
    QFETCH(QString, how);
    QFETCH(QString, result);
    QStringList lines;
    QString caption, label;
    auto acted = when_modal([&](QDialog* d) {
      caption = d->windowTitle();
      label = label_text(d, 100);
      auto* list = dialog_control<QListWidget>(d, 1000);
      auto* edit = dialog_control<QLineEdit>(d, 1234);
      QVERIFY(list && edit);
      for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
      const QString arg = how.section(' ', 1);
      if (how.startsWith("type")) {
        QTest::keyClicks(edit, arg);
        click(d, 1);
      } else if (how.startsWith("pick")) {
        list->setCurrentRow(arg.toInt() - 1);
        QCOMPARE(edit->text(), arg);
        click(d, 1);
      } else if (how.startsWith("double")) {
        QTest::qWait(50);  // let the list lay out its lines
        QListWidgetItem* item = list->item(arg.toInt() - 1);
        QRect r = list->visualItemRect(item);
        QVERIFY(r.isValid());
        // A real double click: press and release, then the second press.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
      } else {
        click(d, 2);
      }
    });
    std::optional<std::string> answer = test_app().messages.curve_chooser(5);
    QVERIFY(*acted);
    QCOMPARE(caption, QString("Select  curve"));
    QCOMPARE(label, QString("Curve:"));
    QCOMPARE(lines, (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(answer ? QString::fromStdString(*answer) : QString("<cancel>"), result);
  }

  // The chooser shows each set's number and name and puts the number in the
  // field; a text that is not a whole number is refused naming the field
  // while the chooser stays open with it.
  void curve_chooser_shows_names_and_refuses_text() {
    reset_app_curves();
    store.set_count = 2;
    store.sets[0].set_name = "decay.dat";
    store.sets[1].set_name = "Fit";
    QStringList lines;
    QString picked, notice, kept;
    bool stayed = false;
    auto acted = when_modal([&](QDialog* d) {
      auto* list = dialog_control<QListWidget>(d, 1000);
      auto* edit = dialog_control<QLineEdit>(d, 1234);
      QVERIFY(list && edit);
      for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
      list->setCurrentRow(1);
      picked = edit->text();
      edit->setText("2x");
      auto closed = when_modal([&](QDialog* box) {
        notice = label_text(box, 1000);
        click(box, 1);
      });
      click(d, 1);
      stayed = d->isVisible();
      kept = edit->text();
      edit->setText("1");
      click(d, 1);
    });
    std::optional<std::string> answer = test_app().messages.curve_chooser(2);
    reset_app_curves();
    QVERIFY(*acted);
    QCOMPARE(lines, (QStringList{"1  decay.dat", "2  Fit"}));
    QCOMPARE(picked, QString("2"));
    QVERIFY(stayed);
    QCOMPARE(kept, QString("2x"));
    QCOMPARE(notice, QString("Non valid parameter\nin the field \"Curve\""));
    QCOMPARE(answer.value_or("<cancel>"), std::string("1"));
  }

  void text_question_opens_with_the_value_given() {
    QString held, selected;
    auto acted = when_modal([&](QDialog* d) {
      auto* edit = dialog_control<QLineEdit>(d, 1234);
      QVERIFY(edit);
      held = edit->text();
      selected = edit->selectedText();
      QTest::keyClicks(edit, "45");
      click(d, 1);
    });
    const std::optional<std::string> got = ask_text(26, "300");
    QVERIFY(*acted);
    QCOMPARE(held, QString("300"));
    QCOMPARE(selected, QString("300"));  // typing replaces it
    QCOMPARE(got.value_or("<cancel>"), std::string("45"));
  }
};

QTEST_MAIN(ShellNotices)
#include "shell_notices_test.moc"
