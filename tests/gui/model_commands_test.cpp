// The model commands with their windows: the MODEL dialog, the degree and
// exponential-count questions, User's model and Clear fit.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <deque>

#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "data_gui_support.h"
#include "fit/models.h"
#include "ui/fit/model_dialog.h"
#include "test_app.h"

using namespace tessel;
using namespace tessel::testing;

namespace {

// Answers one-line questions from a queue (nullopt: cancelled).
class AnsweringBackend : public ScriptedBackend {
 public:
  std::optional<std::string> text_question(int n, const std::string& prompt) override {
    asked.push_back({n, prompt});
    initial_texts.push_back(next_initial);
    next_initial.clear();
    if (texts.empty()) return std::nullopt;
    auto answer = texts.front();
    texts.pop_front();
    return answer;
  }
  std::optional<std::string> text_question_with(int n, const std::string& prompt, const std::string& initial) override {
    next_initial = initial;
    return text_question(n, prompt);
  }
  std::deque<std::optional<std::string>> texts;
  std::vector<NoticeRecord> asked;
  std::vector<std::string> initial_texts;  // what each answer field held when it opened

 private:
  std::string next_initial;
};

void pick(QDialog* dialog, int row) {
  auto* list = dialog_control<QListWidget>(dialog, 1000);
  list->setCurrentRow(row);
}

}  // namespace

class ModelCommandsTest : public QObject {
  Q_OBJECT

 private:
  AnsweringBackend backend_;

  void run_command(int id) {
    const CommandEntry* entry = test_app().commands.find(id);
    QVERIFY(entry != nullptr);
    entry->handler(test_app());
  }

 private slots:
  void initTestCase() {
    create_main_window(test_app());
    set_message_backend(&backend_);
  }
  void cleanupTestCase() {
    set_message_backend(nullptr);
    destroy_main_window();
  }
  void init() {
    test_app().session.fit_model = FitModel{};
    backend_.texts.clear();
    backend_.asked.clear();
    backend_.initial_texts.clear();
    backend_.notices.clear();
    backend_.beeps = 0;
  }

  void dialogOpensWithoutSelection() {
    std::unique_ptr<TemplateDialog> dialog(build_dialog("MODEL"));
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QString("Select model"));
    QString equation_at_open;
    int rows = 0, selected = -2;
    QTimer::singleShot(0, [&] {
      auto* list = dialog_control<QListWidget>(dialog.get(), 1000);
      rows = list->count();
      selected = static_cast<int>(list->selectedItems().size());
      equation_at_open = dialog_control<QLineEdit>(dialog.get(), 1004)->text();
      dialog_control<QPushButton>(dialog.get(), 2)->click();
    });
    QCOMPARE(run_model_dialog(dialog.get()), -1);
    QCOMPARE(rows, 10);
    QCOMPARE(selected, 0);
    QCOMPARE(equation_at_open, QString(" "));
    QCOMPARE(dialog_control<QPushButton>(dialog.get(), 2)->text(), QString("Cancel"));
  }

  void selectionShowsEquationAndOkChooses() {
    std::unique_ptr<TemplateDialog> dialog(build_dialog("MODEL"));
    QString shown;
    QTimer::singleShot(0, [&] {
      // OK with nothing selected only beeps.
      dialog_control<QPushButton>(dialog.get(), 1)->click();
      pick(dialog.get(), 4);
      shown = dialog_control<QLineEdit>(dialog.get(), 1004)->text();
      dialog_control<QPushButton>(dialog.get(), 1)->click();
    });
    QCOMPARE(run_model_dialog(dialog.get()), 4);
    QCOMPARE(shown, QString("y=A+Bln(x)"));
    QCOMPARE(backend_.beeps, 1);
  }

  // The longest equation shows from its start, whole.
  void equationBoxShowsTheWholeEquation() {
    std::unique_ptr<TemplateDialog> dialog(build_dialog("MODEL"));
    bool whole = false;
    int cursor = -1;
    QTimer::singleShot(0, [&] {
      pick(dialog.get(), 9);  // Sum of exponentials
      auto* equation = dialog_control<QLineEdit>(dialog.get(), 1004);
      cursor = equation->cursorPosition();
      whole = equation->fontMetrics().horizontalAdvance(equation->text()) < equation->width() - 6;
      dialog_control<QPushButton>(dialog.get(), 2)->click();
    });
    run_model_dialog(dialog.get());
    QCOMPARE(cursor, 0);
    QVERIFY(whole);
  }

  void doubleClickChoosesTheLine() {
    std::unique_ptr<TemplateDialog> dialog(build_dialog("MODEL"));
    QString shown;
    QTimer::singleShot(0, [&] {
      auto* list = dialog_control<QListWidget>(dialog.get(), 1000);
      list->setCurrentRow(2);
      emit list->itemDoubleClicked(list->item(2));
      shown = dialog_control<QLineEdit>(dialog.get(), 1004)->text();
    });
    QCOMPARE(run_model_dialog(dialog.get()), 2);
    QCOMPARE(shown, QString("y=A+Bexp(Cx)"));
  }

  void mathematicalModelCommand() {
    when_dialog("Select model", [](QDialog* d) {
      pick(d, 8);
      dialog_control<QPushButton>(d, 1)->click();
    });
    FitRun run;
    run.run_selection = test_app().session.fit_model.selection;  // as after a run
    run_command(226);
    QCOMPARE(test_app().session.fit_model.model_id, 9);
    QCOMPARE(QString::fromStdString(test_app().session.fit_model.model_name), QString("Power law"));
    QCOMPARE(QString::fromStdString(test_app().session.fit_model.equation_text), QString("y=A+Bx^C"));
    QCOMPARE(QString::fromStdString(test_app().session.fit_model.formula_text), QString("[a]+[b]*x^[c]"));
    QVERIFY(!continues_last_run(run, test_app().session.fit_model));
    QVERIFY(backend_.asked.empty());
  }

  void polynomialAsksForTheDegree() {
    struct Case {
      int row;
      std::optional<std::string> answer;
      int model_id;
      int params;
      const char* prompt;
    } cases[] = {
        {5, std::string("9"), 6, 10, "Polynomial degree (1-9)?"},
        {5, std::string("10"), -1, 0, "Polynomial degree (1-9)?"},
        {5, std::nullopt, -1, 0, "Polynomial degree (1-9)?"},
        {9, std::string("3"), 10, 6, "Number of exponentials (2-5)?"},
        {9, std::string("6"), -1, 0, "Number of exponentials (2-5)?"},
    };
    for (const auto& c : cases) {
      init();
      backend_.texts.push_back(c.answer);
      when_dialog("Select model", [row = c.row](QDialog* d) {
        pick(d, row);
        dialog_control<QPushButton>(d, 1)->click();
      });
      run_command(226);
      QCOMPARE(test_app().session.fit_model.model_id, c.model_id);
      QCOMPARE(backend_.asked.size(), std::size_t(1));
      QCOMPARE(QString::fromStdString(backend_.asked[0].text), QString(c.prompt));
      if (c.model_id > 0) {
        QCOMPARE(test_app().session.fit_model.param_count, c.params);
        QVERIFY(backend_.notices.empty());
      } else {
        QCOMPARE(backend_.notices.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(backend_.notices[0].text), QString("Non valid parameter"));
      }
    }
  }

  // A degree that is not a whole number is asked for again, as typed; the
  // question opens with the degree of the polynomial in use.
  void degreeQuestionRefusesTextAndShowsTheCurrentDegree() {
    auto choose_polynomial = [this] {
      when_dialog("Select model", [](QDialog* d) {
        pick(d, 5);
        dialog_control<QPushButton>(d, 1)->click();
      });
      run_command(226);
    };
    backend_.texts = {std::string("3x"), std::string("4")};
    choose_polynomial();
    QCOMPARE(test_app().session.fit_model.model_id, 6);
    QCOMPARE(test_app().session.fit_model.param_count, 5);
    QCOMPARE(backend_.initial_texts, (std::vector<std::string>{"", "3x"}));
    QCOMPARE(backend_.notices.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(backend_.notices[0].text),
             QString("Non valid parameter\nin the field \"Polynomial degree (1-9)\""));

    init();
    test_app().session.fit_model.model_id = 6;
    test_app().session.fit_model.param_count = 5;
    backend_.texts = {std::nullopt};
    choose_polynomial();
    QCOMPARE(backend_.initial_texts, (std::vector<std::string>{"4"}));
  }

  void cancelChangesNothing() {
    select_catalogue_model(test_app().session.fit_model, 7, "");
    when_dialog("Select model", [](QDialog* d) { dialog_control<QPushButton>(d, 2)->click(); });
    run_command(226);
    QCOMPARE(test_app().session.fit_model.model_id, 8);
  }

  void userModelCommand() {
    backend_.texts.push_back(std::string("[A]*X+[B]"));
    run_command(228);
    QCOMPARE(backend_.asked.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(backend_.asked[0].text), QString("Enter F(x)"));
    QCOMPARE(test_app().session.fit_model.model_id, 0);
    QCOMPARE(QString::fromStdString(test_app().session.fit_model.model_name), QString("User"));
    QCOMPARE(QString::fromStdString(test_app().session.fit_model.formula_text), QString("[a]*x+[b]"));
    // Cancelled or empty: nothing changes.
    backend_.texts.push_back(std::nullopt);
    run_command(228);
    backend_.texts.push_back(std::string());
    run_command(228);
    QCOMPARE(QString::fromStdString(test_app().session.fit_model.formula_text), QString("[a]*x+[b]"));
  }

  // A formula the language cannot read is refused as it is typed, and the
  // question comes back holding it so that it can be corrected.
  void userModelRefusedAtEntry_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("notice");
    QTest::addColumn<QString>("text");
    QTest::newRow("open parenthesis") << "[a]*(x" << 125 << "Syntax error detected\nat character 7";
    QTest::newRow("two operators") << "[a]*x+*2" << 125 << "Syntax error detected\nat character 7";
    QTest::newRow("closing parenthesis") << "[a]+x)" << 125 << "Syntax error detected\nat character 6";
    QTest::newRow("open bracket") << "[a+x" << 125 << "Syntax error detected\nat character 1";
    QTest::newRow("character not in the language") << "y=[a]*x" << 110 << "Equation contains illegal characters";
  }
  void userModelRefusedAtEntry() {
    QFETCH(QString, typed);
    QFETCH(int, notice);
    QFETCH(QString, text);
    select_catalogue_model(test_app().session.fit_model, 7, "");
    notice_log().clear();
    backend_.texts = {typed.toStdString(), std::nullopt};
    run_command(228);
    QCOMPARE(notice_log().size(), std::size_t(1));
    QCOMPARE(notice_log()[0].number, notice);
    QCOMPARE(QString::fromStdString(notice_log()[0].text), text);
    QCOMPARE(backend_.initial_texts, (std::vector<std::string>{"", typed.toStdString()}));
    QCOMPARE(test_app().session.fit_model.model_id, 8);  // cancelling the corrected question keeps the old model
  }

  void userModelCorrectedAfterRefusal() {
    backend_.texts = {std::string("[a]*(x"), std::string("[a]*(x+1)")};
    run_command(228);
    QCOMPARE(backend_.asked.size(), std::size_t(2));
    QCOMPARE(test_app().session.fit_model.model_id, 0);
    QCOMPARE(QString::fromStdString(test_app().session.fit_model.formula_text), QString("[a]*(x+1)"));
  }

  void clearFitCommand() {
    select_catalogue_model(test_app().session.fit_model, 7, "");
    test_app().session.fit_model.fit_exists = 1;
    run_command(230);
    QCOMPARE(test_app().session.fit_model.model_id, -1);
    QCOMPARE(test_app().session.fit_model.fit_exists, 0);
    QCOMPARE(QString::fromStdString(test_app().session.fit_model.model_name), QString("Linear"));
  }
};

QTEST_MAIN(ModelCommandsTest)
#include "model_commands_test.moc"
