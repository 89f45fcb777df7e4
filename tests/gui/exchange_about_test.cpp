// Without a session bus the program runs on and its About box says, once,
// that data exchange is unavailable.
#include <QDBusConnection>
#include <QLabel>
#include <QtTest>

#include "app/dialog_builder.h"
#include "base/messages.h"
#include "data/exchange.h"
#include "data/qt/exchange_about_note.h"
#include "data/qt/exchange_dbus.h"

using namespace tessel;

namespace {

QStringList about_texts(QDialog* dialog) {
  QStringList texts;
  for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
  return texts;
}

}  // namespace

class ExchangeAboutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { install_exchange_about_note(); }

  void aboutSaysOnceThatExchangeIsUnavailable() {
    const QString unavailable = QString::fromStdString(catalogue_text(129));
    QVERIFY(!unavailable.isEmpty());

    // A bus connection that does not exist stands for a missing session bus.
    start_program_data_exchange(QDBusConnection(QString("no session bus here")));
    QVERIFY(data_exchange_unavailable);
    QVERIFY(!data_exchange_reason.empty());

    std::unique_ptr<TemplateDialog> about(build_dialog("ABOUT", nullptr));
    QVERIFY(about);
    const int plain_height = about->height();
    about->show();
    QCOMPARE(about_texts(about.get()).count(unavailable), 1);
    QVERIFY(about->height() > plain_height);
    // Shown again, it still says it once.
    about->hide();
    about->show();
    QCOMPARE(about_texts(about.get()).count(unavailable), 1);

    data_exchange_unavailable = false;
    std::unique_ptr<TemplateDialog> normal(build_dialog("ABOUT", nullptr));
    normal->show();
    QCOMPARE(about_texts(normal.get()).count(unavailable), 0);
    QVERIFY(about_texts(normal.get()).contains("Version 1.8"));
  }
};

QTEST_MAIN(ExchangeAboutTest)
#include "exchange_about_test.moc"
