// The widget tests that the build runs under a comma-decimal locale
// (TESSEL_TEST_USER_LOCALE=1) get it through the application object, which
// takes the locale from the environment as the program's does. This test
// proves that it did in that environment.
#include <QtTest>

#include <clocale>
#include <cstdio>
#include <cstdlib>

class LocaleInEffectTest : public QObject {
  Q_OBJECT
 private slots:
  void decimalCommaUnderTheApplication() {
    const char* wanted = std::getenv("TESSEL_TEST_USER_LOCALE");
    if (wanted == nullptr || QByteArray(wanted) != "1") QSKIP("runs under the C locale");
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    QCOMPARE(QByteArray(text), QByteArray("2,5"));
  }
};

QTEST_MAIN(LocaleInEffectTest)
#include "locale_in_effect_test.moc"
