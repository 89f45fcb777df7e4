// The data editor: Plot, Save, Print, Quit and the edit commands, on typed
// data, on a loaded curve and on a file.
#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QtTest>
#include <cups/cups.h>

#include <cstring>

#include "print_jobs.h"
#include "data/curve_store.h"
#include "graph/file_curves.h"
#include "ui/data/data_commands.h"
#include "ui/data/data_editor.h"
#include "ui/data/file_dialogs.h"
#include "data_gui_support.h"
#include "adapters/text_job.h"
#include "test_app.h"

using namespace tessel;
using namespace tessel::testing;

namespace {

void add_points(const std::vector<double>& xs, const std::vector<double>& ys, const char* name) {
  CurveStore& store = test_app().session.store;
  reserve_points(store, static_cast<std::int64_t>(xs.size()));
  const std::int64_t first = store.next_free_index();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    store.x_values[first + i] = xs[i];
    store.y_values[first + i] = ys[i];
  }
  store.sets[store.set_count].set_name = name;
  add_curve(store, static_cast<std::int64_t>(xs.size()));
}

std::vector<std::pair<double, double>> points_of(int c) {
  CurveStore& store = test_app().session.store;
  std::vector<std::pair<double, double>> points;
  for (std::int64_t i = store.curves[c].first_index; i <= store.curves[c].last_index; ++i)
    points.emplace_back(store.x_values[i], store.y_values[i]);
  return points;
}

QStringList editor_temp_files() {
  return QDir(QDir::tempPath()).entryList({"tessel-editor-*"}, QDir::Files);
}

}  // namespace

class DataEditor : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

 private:
  QTemporaryDir dir_;
  QString start_;
  ScriptedBackend backend_;

  QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
  std::vector<int> notice_numbers() const { return backend_.notice_numbers(); }

 private slots:
  void initTestCase() {
    start_ = QDir::currentPath();
    QVERIFY(dir_.isValid());
  }
  void init() {
    QVERIFY(QDir::setCurrent(dir_.path()));
    reset_app_curves();
    backend_ = ScriptedBackend();
    set_message_backend(&backend_);
  }
  void cleanup() {
    set_message_backend(nullptr);
    QDir::setCurrent(start_);
    reset_app_curves();
  }

  void enter_data_and_plot_adds_a_curve_named_qzd() {
    // A user's own file of the temporary file's name is never touched.
    write_bytes(path("QZD.tmp"), "precious\n");
    const QStringList temp_before = editor_temp_files();
    PaintCounter drawing(test_app());
    const FrontendScope scope(drawing);
    bool closed = false;
    QStringList menu;
    when_dialog("Editor", [&](QDialog* d) {
      for (QAction* action : d->findChild<QMenuBar*>()->findChildren<QAction*>())
        if (!action->text().isEmpty()) menu << action->text();
      open_editor_field()->setPlainText("1 10\n2 20\n3 30\n");
      editor_command(2000);
      closed = !d->isVisible();
    });
    enter_data_command(test_app());
    QVERIFY(closed);
    for (const char* item : {"&File", "&Save", "Pl&ot", "&Print", "&Quit", "&Edit", "&Cut", "C&lear", "&Paste", "Cop&y"})
      QVERIFY2(menu.contains(item), item);
    QCOMPARE(store.curve_count, 1);
    QCOMPARE(QString::fromStdString(store.sets[0].set_name), QString("QZD.tmp"));
    QCOMPARE(points_of(0), (std::vector<std::pair<double, double>>{{1, 10}, {2, 20}, {3, 30}}));
    QCOMPARE(drawing.paints, 1);  // the graph is drawn once the editor has closed
    QVERIFY(open_editor() == nullptr);
    QCOMPARE(read_bytes(path("QZD.tmp")), QByteArray("precious\n"));
    QCOMPARE(editor_temp_files(), temp_before);
    QVERIFY(backend_.notices.empty());
  }

  void refused_plot_keeps_the_editor_and_its_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("notice");
    QTest::newRow("three numbers on the last line") << "1 2\n3 4 5\n" << 28;
    QTest::newRow("empty text") << "" << 28;
    QTest::newRow("trailing empty line") << "1 2\n\n" << 28;
    QTest::newRow("line too long") << "1 2\n" + QString(130, '5') + "\n3 4\n" << 77;
    QTest::newRow("no numbers") << "a b\nc d\n" << 28;
  }
  void refused_plot_keeps_the_editor_and_its_text() {
    QFETCH(QString, text);
    QFETCH(int, notice);
    PaintCounter drawing(test_app());
    const FrontendScope scope(drawing);
    bool open_after = false;
    QString text_after;
    when_dialog("Editor", [&](QDialog* d) {
      open_editor_field()->setPlainText(text);
      editor_command(2000);
      open_after = d->isVisible();
      text_after = open_editor_field()->toPlainText();
      editor_command(2);
    });
    enter_data_command(test_app());
    QVERIFY(open_after);
    QCOMPARE(text_after, text);
    QCOMPARE(notice_numbers(), std::vector<int>{notice});
    QCOMPARE(store.curve_count, 0);
    QCOMPARE(drawing.paints, 0);
  }

  void edit_data_and_plot_adds_an_identical_curve() {
    const std::vector<double> xs = {1e-9, 1.0 / 3.0, 2.5, 1e300};
    const std::vector<double> ys = {-7.25, 1e-300, 0.1, -2.0 / 3.0};
    add_points(xs, ys, "mine.dat");
    QString shown;
    when_dialog("Editor", [&](QDialog*) {
      shown = open_editor_field()->toPlainText();
      editor_command(2000);
    });
    edit_data_command(test_app());
    QCOMPARE(shown, QString("1e-09  -7.250000\n0.3333333333333333  1e-300\n2.500000  0.100000\n"
                            "1e+300  -0.6666666666666666\n"));
    QCOMPARE(store.curve_count, 2);
    QCOMPARE(QString::fromStdString(store.sets[1].set_name), QString("QZD.tmp"));
    const auto original = points_of(0);
    const auto copy = points_of(1);
    QCOMPARE(copy.size(), original.size());
    for (std::size_t i = 0; i < copy.size(); ++i) {
      QVERIFY(std::memcmp(&copy[i].first, &original[i].first, sizeof(double)) == 0);
      QVERIFY(std::memcmp(&copy[i].second, &original[i].second, sizeof(double)) == 0);
    }
  }

  void plot_on_a_full_store_is_refused() {
    for (int i = 0; i < kMaxCurves; ++i) add_points({1, 2}, {3, 4}, "c");
    backend_.chooser_answers = {"1"};
    bool open_after = false;
    QString text_after;
    when_dialog("Editor", [&](QDialog* d) {
      editor_command(2000);
      open_after = d->isVisible();
      text_after = open_editor_field()->toPlainText();
      editor_command(2);
    });
    edit_data_command(test_app());
    QVERIFY(open_after);
    QCOMPARE(text_after, QString("1.000000  3.000000\n2.000000  4.000000\n"));
    QCOMPARE(notice_numbers(), std::vector<int>{115});
    QCOMPARE(store.curve_count, kMaxCurves);
  }

  void full_store_does_not_open_the_editor() {
    for (int i = 0; i < kMaxCurves; ++i) add_points({1}, {2}, "c");
    auto opened = when_dialog("Editor", [](QDialog* d) { d->reject(); }, 300);
    enter_data_command(test_app());
    edit_file_command(test_app());
    QTest::qWait(400);
    QVERIFY(!*opened);
    QCOMPARE(notice_numbers(), (std::vector<int>{115, 115}));
  }

  void edit_file_shows_all_of_a_long_file_and_saves_it_exactly() {
    QByteArray content;
    for (int i = 0; content.size() < 40000; ++i) content += QByteArray::number(i) + "  " + QByteArray::number(i * 0.5) + "\n";
    write_bytes(path("long.dat"), content);
    QString shown;
    QByteArray after_save;
    when_dialog("Load File", [](QDialog* d) { type_and_ok(d, "long.dat"); });
    when_dialog("Editor", [&](QDialog*) {
      shown = open_editor_field()->toPlainText();
      open_editor_field()->moveCursor(QTextCursor::End);
      open_editor_field()->insertPlainText("99999  1\n");
      backend_.answers = {true};
      when_dialog("Save file", [](QDialog* d) { type_and_ok(d, "long.dat"); });
      editor_command(2005);
      after_save = read_bytes(path("long.dat"));
      editor_command(2);
    });
    edit_file_command(test_app());
    QCOMPARE(shown.toUtf8(), content);
    QCOMPARE(after_save, content + "99999  1\n");
    QCOMPARE(backend_.questions, std::vector<std::string>{"Overwrite long.dat?"});
    QVERIFY(backend_.notices.empty());
    QCOMPARE(store.curve_count, 0);  // Save adds no curve
  }

  void unchanged_text_saves_to_the_same_bytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not UTF-8") << QByteArray("1 2 \xe9t\xe9\n3 4\n");
    QTest::newRow("UTF-8") << QByteArray("1 2 \xc3\xa9t\xc3\xa9\n3 4\n");
    QTest::newRow("carriage returns") << QByteArray("1 2\r\n3 4\r\n");
    QTest::newRow("tabs and commas") << QByteArray("1\t2\n3,4");
  }
  void unchanged_text_saves_to_the_same_bytes() {
    QFETCH(QByteArray, bytes);
    const QByteArray latin1 = bytes;
    QFile::remove(path("copy.dat"));
    write_bytes(path("latin.dat"), latin1);
    when_dialog("Editor", [&](QDialog*) {
      when_dialog("Save file", [](QDialog* d) { type_and_ok(d, "copy.dat"); });
      editor_command(2005);
      editor_command(2);
    });
    run_editor(test_app().session, EditorOpens::file, path("latin.dat").toStdString());
    QCOMPARE(read_bytes(path("copy.dat")), latin1);
    QFile::remove(path("copy.dat"));
  }

  void unreadable_file_opens_an_empty_editor() {
    QString shown = "unset";
    when_dialog("Editor", [&](QDialog*) {
      shown = open_editor_field()->toPlainText();
      editor_command(2);
    });
    QVERIFY(!run_editor(test_app().session, EditorOpens::file, path("missing.dat").toStdString()));
    QCOMPARE(shown, QString());
    QCOMPARE(notice_numbers(), std::vector<int>{28});
  }

  void quit_and_escape_add_nothing() {
    for (int way = 0; way < 2; ++way) {
      when_dialog("Editor", [&](QDialog* d) {
        open_editor_field()->setPlainText("1 2\n");
        if (way == 0) editor_command(2);
        else QTest::keyClick(d, Qt::Key_Escape);
      });
      enter_data_command(test_app());
      QCOMPARE(store.curve_count, 0);
    }
    QVERIFY(backend_.notices.empty());
  }

  void clear_removes_only_the_selection() {
    QString after;
    when_dialog("Editor", [&](QDialog*) {
      QPlainTextEdit* field = open_editor_field();
      field->setPlainText("1 2\n3 4\n");
      QTextCursor cursor = field->textCursor();
      cursor.setPosition(0);
      cursor.setPosition(4, QTextCursor::KeepAnchor);
      field->setTextCursor(cursor);
      editor_command(2003);
      after = field->toPlainText();
      editor_command(2);
    });
    enter_data_command(test_app());
    QCOMPARE(after, QString("3 4\n"));
  }

  void print_sends_the_text_to_the_default_printer() {
    if (qEnvironmentVariable("TESSEL_CUPS_PDF_DIR").isEmpty())
      QSKIP("needs the test print server of scripts/test-env");
    const int before = tessel::testing::newest_print_job();
    bool open_after = false;
    when_dialog("Editor", [&](QDialog* d) {
      open_editor_field()->setPlainText("1 2\n3 4\n");
      editor_command(2006);
      open_after = d->isVisible();
      editor_command(2);
    });
    enter_data_command(test_app());
    QVERIFY(open_after);
    QVERIFY(backend_.notices.empty());
    QVERIFY(tessel::testing::newest_print_job() != before);
    QCOMPARE(store.curve_count, 0);
  }

  void print_without_a_printer_says_so_and_stays() {
    cupsSetServer("/nonexistent/tessel-cups.sock");
    bool open_after = false;
    when_dialog("Editor", [&](QDialog* d) {
      open_editor_field()->setPlainText("1 2\n");
      editor_command(2006);
      open_after = d->isVisible();
      editor_command(2);
    });
    enter_data_command(test_app());
    cupsSetServer(nullptr);
    QVERIFY(open_after);
    QCOMPARE(notice_numbers(), std::vector<int>{128});
  }
};

QTEST_MAIN(DataEditor)
#include "data_editor_test.moc"
