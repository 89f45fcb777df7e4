// Save file: the text written, the overwrite question, and failures that
// leave the old file as it was.
#include <sys/resource.h>

#include <QtTest>
#include <csignal>
#include <cstring>

#include "data/curve_store.h"
#include "graph/file_curves.h"
#include "ui/data/data_commands.h"
#include "ui/data/file_dialogs.h"
#include "data_gui_support.h"
#include "test_app.h"

using namespace tessel;
using namespace tessel::testing;

namespace {

void add_points(const std::vector<double>& xs, const std::vector<double>& ys) {
  CurveStore& store = test_app().session.store;
  reserve_points(store, static_cast<std::int64_t>(xs.size()));
  const std::int64_t first = store.next_free_index();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    store.x_values[first + i] = xs[i];
    store.y_values[first + i] = ys[i];
  }
  store.sets[store.set_count].set_name = "curve";
  add_curve(store, static_cast<std::int64_t>(xs.size()));
}

// Limits the size of any file this process writes, so that a write fails as
// on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

}  // namespace

class DataSave : public QObject {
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
    for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden)) QFile::remove(path(name));
    reset_app_curves();
    backend_ = ScriptedBackend();
    set_message_backend(&backend_);
  }
  void cleanup() {
    set_message_backend(nullptr);
    QDir::setCurrent(start_);
    reset_app_curves();
  }

  void save_writes_the_points_and_says_so() {
    add_points({1, 1e-9, 2.5}, {-2.5, 3, 1.0 / 3.0});
    when_dialog("Save file", [](QDialog* d) { type_and_ok(d, "out.dat"); });
    save_command(test_app());
    QCOMPARE(read_bytes(path("out.dat")),
             QByteArray("1.000000           -2.500000\n1e-09           3.000000\n"
                        "2.500000           0.3333333333333333\n"));
    QCOMPARE(notice_numbers(), std::vector<int>{50});
  }

  void saved_file_loads_to_the_same_points() {
    std::vector<double> xs, ys;
    for (int i = 0; i < 20000; ++i) {
      xs.push_back(i * 0.37 - 1234.5);
      ys.push_back(std::sin(i) * std::pow(10.0, i % 40 - 20));
    }
    add_points(xs, ys);
    when_dialog("Save file", [](QDialog* d) { type_and_ok(d, "round.dat"); });
    save_command(test_app());
    QCOMPARE(notice_numbers(), std::vector<int>{50});
    QVERIFY(load_file_path(test_app().session.store, test_app().session.axes, path("round.dat").toStdString()));
    QCOMPARE(store.curve_count, 2);
    QCOMPARE(store.point_count(1), store.point_count(0));
    for (std::int64_t i = 0; i < store.point_count(0); ++i) {
      const std::int64_t a = store.curves[0].first_index + i, b = store.curves[1].first_index + i;
      QVERIFY(std::memcmp(&store.x_values[a], &store.x_values[b], sizeof(double)) == 0);
      QVERIFY(std::memcmp(&store.y_values[a], &store.y_values[b], sizeof(double)) == 0);
    }
  }

  void overwrite_no_leaves_the_file() {
    add_points({1}, {2});
    write_bytes(path("old.dat"), "old text\n");
    backend_.answers = {false};
    when_dialog("Save file", [](QDialog* d) { type_and_ok(d, "old.dat"); });
    save_command(test_app());
    QCOMPARE(backend_.questions, std::vector<std::string>{"Overwrite old.dat?"});
    QCOMPARE(read_bytes(path("old.dat")), QByteArray("old text\n"));
    QVERIFY(backend_.notices.empty());
  }

  void failed_write_keeps_the_old_file() {
    std::vector<double> xs(5000), ys(5000);
    for (int i = 0; i < 5000; ++i) xs[i] = ys[i] = i;
    add_points(xs, ys);
    write_bytes(path("old.dat"), "old text\n");
    backend_.answers = {true};
    when_dialog("Save file", [](QDialog* d) { type_and_ok(d, "old.dat"); });
    {
      FileSizeLimit limit(4096);
      save_command(test_app());
    }
    QCOMPARE(notice_numbers(), std::vector<int>{130});
    QCOMPARE(QString::fromStdString(backend_.notices[0].text), QString("Disk full: the file was not saved"));
    QCOMPARE(read_bytes(path("old.dat")), QByteArray("old text\n"));
    // Nothing is left beside it.
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.dat"});
  }

  void file_that_cannot_be_created() {
    add_points({1}, {2});
    write_data_file(test_app().session.store, ChosenFile{"nodir/x.dat"}, true);
    QCOMPARE(notice_numbers(), std::vector<int>{31});
  }

  void without_curves_nothing_opens() {
    auto opened = when_dialog("Save file", [](QDialog* d) { d->reject(); }, 300);
    save_command(test_app());
    QTest::qWait(400);
    QVERIFY(!*opened);
    QCOMPARE(notice_numbers(), std::vector<int>{30});
  }

  void chooser_cancelled_writes_nothing() {
    add_points({1}, {2});
    add_points({3}, {4});
    backend_.chooser_answers = {};  // cancelled
    when_dialog("Save file", [](QDialog* d) { type_and_ok(d, "new.dat"); });
    save_command(test_app());
    QVERIFY(backend_.notices.empty());
    QCOMPARE(read_bytes(path("new.dat")), QByteArray());  // created empty by the dialog
  }

  void chosen_curve_of_several_is_written() {
    add_points({1}, {2});
    add_points({3, 4}, {5, 6});
    backend_.chooser_answers = {"2"};
    when_dialog("Save file", [](QDialog* d) { type_and_ok(d, "second.dat"); });
    save_command(test_app());
    QCOMPARE(read_bytes(path("second.dat")), QByteArray("3.000000           5.000000\n4.000000           6.000000\n"));
  }
};

QTEST_MAIN(DataSave)
#include "data_save_test.moc"
