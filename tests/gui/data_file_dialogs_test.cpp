// The open and save dialogs: typed patterns and directories, clicks in the
// lists, the names they return and the files the save dialog creates.
#include <QLabel>
#include <QtTest>

#include "app/command_registry.h"
#include "data/curve_store.h"
#include "ui/data/data_commands.h"
#include "ui/data/file_dialogs.h"
#include "data_gui_support.h"
#include "test_app.h"

using namespace tessel;
using namespace tessel::testing;

class DataFileDialogs : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

 private:
  QTemporaryDir dir_;
  QString start_;
  ScriptedBackend backend_;

  QString root() const { return QDir(dir_.path()).canonicalPath(); }

 private slots:
  void initTestCase() {
    start_ = QDir::currentPath();
    QVERIFY(dir_.isValid());
    QDir d(dir_.path());
    QVERIFY(d.mkdir("sub"));
    QVERIFY(d.mkdir("sub2"));
    QVERIFY(d.mkdir(".hiddendir"));
    for (const char* name : {"a.dat", "b.DAT", "c.txt", "noext", ".hidden", "sub/inner.dat"})
      write_bytes(d.filePath(name), "1 2\n");
  }
  void init() {
    QVERIFY(QDir::setCurrent(root()));
    backend_ = ScriptedBackend();
    set_message_backend(&backend_);
  }
  void cleanup() {
    set_message_backend(nullptr);
    QDir::setCurrent(start_);
    for (const char* name : {"new.dat", "picture.wmf", "sub/new2.dat"}) QFile::remove(QDir(root()).filePath(name));
  }

  void open_dialog_starts_with_all_files() {
    QStringList files, directories;
    QString path, caption, field;
    when_dialog("Load File", [&](QDialog* d) {
      caption = d->windowTitle();
      field = dialog_control<QLineEdit>(d, 1001)->text();
      files = list_texts(d, 102);
      directories = list_texts(d, 1002);
      path = dialog_control<QLabel>(d, 1004)->text();
      d->reject();
    });
    QVERIFY(!open_file_dialog("*.*"));
    QCOMPARE(caption, QString("Load File"));
    QCOMPARE(field, QString("*.*"));
    QCOMPARE(files, QStringList({"a.dat", "b.DAT", "c.txt", "noext"}));
    QCOMPARE(directories, QStringList({"../", "sub/", "sub2/", "/", "~/"}));
    QCOMPARE(path, root());
  }

  // Typed names that keep the dialog open: the pattern, the directory and the
  // file list that follow.
  void typed_names_that_stay_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");      // edit field afterwards
    QTest::addColumn<QString>("directory");  // below the test directory
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("notice");     // the notice shown, "" for none
    const QStringList all{"a.dat", "b.DAT", "c.txt", "noext"};
    QTest::newRow("extension pattern") << "*.dat" << "*.dat" << "" << QStringList{"a.dat", "b.DAT"} << "";
    QTest::newRow("question marks") << "?.txt" << "?.txt" << "" << QStringList{"c.txt"} << "";
    QTest::newRow("pattern without dot") << "no*" << "no*" << "" << QStringList{"noext"} << "";
    QTest::newRow("directory name") << "sub" << "*.*" << "sub" << QStringList{"inner.dat"} << "";
    QTest::newRow("directory with slash") << "sub/" << "*.*" << "sub" << QStringList{"inner.dat"} << "";
    QTest::newRow("directory and pattern") << "sub/*.txt" << "*.txt" << "sub" << QStringList{} << "";
    QTest::newRow("empty directory") << "sub2" << "*.*" << "sub2" << QStringList{} << "";
    QTest::newRow("missing file") << "missing.dat" << "missing.dat" << "" << all << "File not found: missing.dat";
    QTest::newRow("missing file in a directory")
        << "sub/missing" << "sub/missing" << "" << all << "File not found: sub/missing";
    QTest::newRow("missing directory") << "nodir/*.dat" << "nodir/*.dat" << "" << all << "File not found: nodir/*.dat";
  }
  void typed_names_that_stay() {
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, directory);
    QFETCH(QStringList, files);
    QFETCH(QString, notice);
    notice_log().clear();
    bool visible = false;
    QString shown, path;
    QStringList listed;
    when_dialog("Load File", [&](QDialog* d) {
      type_and_ok(d, typed);
      visible = d->isVisible();
      shown = dialog_control<QLineEdit>(d, 1001)->text();
      listed = list_texts(d, 102);
      path = dialog_control<QLabel>(d, 1004)->text();
      d->reject();
    });
    QVERIFY(!open_file_dialog("*.*"));
    QVERIFY(visible);
    QCOMPARE(shown, field);
    QCOMPARE(listed, files);
    const QString expected = directory.isEmpty() ? root() : root() + "/" + directory;
    QCOMPARE(path, expected);
    // Cancel leaves the current directory where the user moved it.
    QCOMPARE(QDir::currentPath(), expected);
    QStringList notices;
    for (const NoticeRecord& r : notice_log()) notices << QString::fromStdString(r.text);
    QCOMPARE(notices, notice.isEmpty() ? QStringList{} : QStringList{notice});
  }

  void typed_file_names_are_returned_bare_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("directory");
    QTest::newRow("plain name") << "a.dat" << "a.dat" << "";
    QTest::newRow("name without extension") << "noext" << "noext" << "";
    QTest::newRow("name in a subdirectory") << "sub/inner.dat" << "inner.dat" << "sub";
    QTest::newRow("absolute name") << root() + "/sub/inner.dat" << "inner.dat" << "sub";
  }
  void typed_file_names_are_returned_bare() {
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, directory);
    when_dialog("Load File", [&](QDialog* d) { type_and_ok(d, typed); });
    const std::optional<ChosenFile> file = open_file_dialog("*.*");
    QVERIFY(file);
    QCOMPARE(QString::fromStdString(file->name), name);
    const QString expected = directory.isEmpty() ? root() : root() + "/" + directory;
    QCOMPARE(QDir::currentPath(), expected);
    QCOMPARE(QString::fromStdString(file->path()), expected + "/" + name);
  }

  void current_directory_persists_between_dialogs() {
    when_dialog("Load File", [&](QDialog* d) {
      type_and_ok(d, "sub");
      d->reject();
    });
    QVERIFY(!open_file_dialog("*.*"));
    QStringList files;
    when_dialog("Load File", [&](QDialog* d) {
      files = list_texts(d, 102);
      type_and_ok(d, "../");
      files += list_texts(d, 102);
      d->reject();
    });
    QVERIFY(!open_file_dialog("*.*"));
    QCOMPARE(files, QStringList({"inner.dat", "a.dat", "b.DAT", "c.txt", "noext"}));
    QCOMPARE(QDir::currentPath(), root());
  }

  void clicks_in_the_lists() {
    QString after_directory_click, after_file_click, path_after_double_click;
    bool ok_enabled_empty = true, ok_enabled_text = false;
    when_dialog("Load File", [&](QDialog* d) {
      auto* directories = dialog_control<QListWidget>(d, 1002);
      auto* files = dialog_control<QListWidget>(d, 102);
      auto* field = dialog_control<QLineEdit>(d, 1001);
      auto* ok = dialog_control<QPushButton>(d, 1);
      field->clear();
      ok_enabled_empty = ok->isEnabled();
      field->setText("x");
      ok_enabled_text = ok->isEnabled();
      QListWidgetItem* sub = directories->findItems("sub/", Qt::MatchExactly).value(0);
      QVERIFY(sub);
      emit directories->itemClicked(sub);
      after_directory_click = field->text();
      emit files->itemClicked(files->findItems("c.txt", Qt::MatchExactly).value(0));
      after_file_click = field->text();
      emit directories->itemDoubleClicked(sub);
      path_after_double_click = dialog_control<QLabel>(d, 1004)->text();
      QCOMPARE(list_texts(d, 102), QStringList({"inner.dat"}));
      emit files->itemDoubleClicked(files->item(0));
    });
    const std::optional<ChosenFile> file = open_file_dialog("*.*");
    QVERIFY(file);
    QVERIFY(!ok_enabled_empty);
    QVERIFY(ok_enabled_text);
    QCOMPARE(after_directory_click, QString("sub/*.*"));
    QCOMPARE(after_file_click, QString("c.txt"));
    QCOMPARE(path_after_double_click, root() + "/sub");
    QCOMPARE(QString::fromStdString(file->name), QString("inner.dat"));
  }

  void save_dialog_new_names_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");      // "" : refused with a beep
    QTest::addColumn<QString>("created");   // path below the test directory
    QTest::newRow("new name") << "*.*" << "new.dat" << "new.dat" << "new.dat";
    QTest::newRow("default extension appended") << "*.wmf" << "picture" << "picture.wmf" << "picture.wmf";
    QTest::newRow("new name in a subdirectory") << "*.*" << "sub/new2.dat" << "new2.dat" << "sub/new2.dat";
    QTest::newRow("no extension under *.*") << "*.*" << "results" << "" << "results.*";
    QTest::newRow("character outside ASCII") << "*.*" << QString::fromUtf8("dat\xc3\xa9.dat") << ""
                                             << QString::fromUtf8("dat\xc3\xa9.dat");
    QTest::newRow("missing directory") << "*.*" << "nodir/x.dat" << "" << "nodir/x.dat";
  }
  void save_dialog_new_names() {
    QFETCH(QString, pattern);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, created);
    QString initial_field, caption;
    bool still_open = false;
    when_dialog("Save file", [&](QDialog* d) {
      caption = d->windowTitle();
      initial_field = dialog_control<QLineEdit>(d, 1001)->text();
      type_and_ok(d, typed);
      still_open = d->isVisible();
      if (still_open) d->reject();
    });
    const std::optional<ChosenFile> result = save_file_dialog(pattern.toStdString());
    QCOMPARE(initial_field, pattern);
    const QString created_path = root() + "/" + created;
    if (name.isEmpty()) {
      QVERIFY(!result);
      QVERIFY(still_open);
      QCOMPARE(backend_.beeps, 1);
      QVERIFY(!QFile::exists(created_path));
      return;
    }
    QVERIFY(result);
    QCOMPARE(QString::fromStdString(result->name), name);
    QVERIFY(!result->existed);
    // The new file exists, empty, before the caller writes it.
    QVERIFY(QFile::exists(created_path));
    QCOMPARE(QFileInfo(created_path).size(), 0);
    QCOMPARE(QString::fromStdString(result->path()), created_path);
    QFile::remove(created_path);
  }

  void overwrite_question_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  void overwrite_question() {
    QFETCH(bool, answer);
    backend_.answers = {answer};
    when_dialog("Save file", [&](QDialog* d) { type_and_ok(d, "a.dat"); });
    const std::optional<ChosenFile> file = choose_save_file("*.*");
    QCOMPARE(file.has_value(), answer);
    if (file) QVERIFY(file->existed);
    QCOMPARE(backend_.questions, std::vector<std::string>{"Overwrite a.dat?"});
    QCOMPARE(read_bytes(root() + "/a.dat"), QByteArray("1 2\n"));
  }

  void load_command_reads_the_chosen_file() {
    reset_app_curves();
    when_dialog("Load File", [](QDialog* d) { type_and_ok(d, "sub/inner.dat"); });
    load_command(test_app());
    QCOMPARE(store.curve_count, 1);
    QCOMPARE(QString::fromStdString(store.sets[0].set_name), QString("inner.dat"));
    QCOMPARE(store.x_values[0], 1.0);
    QCOMPARE(store.y_values[0], 2.0);
    // Cancel loads nothing; a full store opens no dialog.
    when_dialog("Load File", [](QDialog* d) { d->reject(); });
    load_command(test_app());
    QCOMPARE(store.curve_count, 1);
    store.curve_count = store.set_count = kMaxCurves;
    auto opened = when_dialog("Load File", [](QDialog* d) { d->reject(); }, 300);
    load_command(test_app());
    QTest::qWait(400);
    QVERIFY(!*opened);
    QCOMPARE(backend_.notices.size(), std::size_t(1));
    QCOMPARE(backend_.notices[0].number, 115);
    reset_app_curves();
  }

  void data_commands_are_in_the_command_table() {
    struct Entry { int id; CommandHandler handler; };
    const Entry entries[] = {{100, &load_command},        {300, &save_command},       {1234, &enter_data_command},
                             {175, &edit_data_command},   {176, &edit_file_command}};
    for (const auto& e : entries) {
      const CommandEntry* found = test_app().commands.find(e.id);
      QVERIFY2(found, qPrintable(QString::number(e.id)));
      QVERIFY(found->handler == e.handler);
    }
  }

  void patterns_match_like_the_file_list_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("all files") << "data" << "*.*" << true;
    QTest::newRow("all files, dotted") << "data.dat" << "*.*" << true;
    QTest::newRow("extension, other case") << "DATA.DAT" << "*.dat" << true;
    QTest::newRow("other extension") << "data.txt" << "*.dat" << false;
    QTest::newRow("one character") << "a1.dat" << "a?.dat" << true;
    QTest::newRow("two characters for one") << "a12.dat" << "a?.dat" << false;
    QTest::newRow("prefix with any extension") << "run7" << "run*.*" << true;
    QTest::newRow("prefix missing") << "trial" << "run*.*" << false;
  }
  void patterns_match_like_the_file_list() {
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(file_name_matches(name, pattern), matches);
  }
};

QTEST_MAIN(DataFileDialogs)
#include "data_file_dialogs_test.moc"
