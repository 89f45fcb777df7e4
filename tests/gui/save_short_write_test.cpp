// Saving under a file size limit (as on a full disk): whatever the size of
// the text, the save fails and the old file stays as it was, also when the
// whole text fits in the write buffer and only the final flush runs short.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "adapters/atomic_save.h"

using namespace tessel;

class SaveShortWrite : public QObject {
  Q_OBJECT
 private slots:
  void short_writes_keep_the_old_file_data() {
    QTest::addColumn<int>("bytes");
    QTest::newRow("just over the limit") << 4097;
    QTest::newRow("inside the write buffer") << 10000;
    QTest::newRow("beyond the write buffer") << 100000;
  }
  void short_writes_keep_the_old_file() {
    QFETCH(int, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("old.dat");
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old text\n");
    }
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveResult result = save_atomically(path, [bytes](const auto& write) {
      const std::string line(49, 'x');
      for (int done = 0; done < bytes; done += 50)
        if (!write(line + "\n")) return false;
      return true;
    });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    QCOMPARE(result, SaveResult::write_failed);
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old text\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.dat"});
  }
};

QTEST_MAIN(SaveShortWrite)
#include "save_short_write_test.moc"
