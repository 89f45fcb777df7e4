// The program's icon comes from the SVG compiled into the program (the one
// installed for the desktop): it renders at every size with the button's
// black edge, the red fitted curve and the navy points.
#include <QtTest>

#include "app/program_icon.h"

using namespace tessel;

namespace {

int pixels_near(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() == 255 && std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24 &&
          std::abs(c.blue() - colour.blue()) < 24)
        ++count;
    }
  return count;
}

}  // namespace

class ProgramIcon : public QObject {
  Q_OBJECT
 private slots:
  void renders_the_drawing_data() {
    QTest::addColumn<int>("size");
    for (int size : {48, 256}) QTest::newRow(qPrintable(QString::number(size))) << size;
  }
  void renders_the_drawing() {
    QFETCH(int, size);
    const QImage image = program_icon_image(size);
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(size - 1, size - 1), QColor(Qt::black));
    const int area = size * size;
    QVERIFY2(pixels_near(image, QColor(255, 0, 0)) > area / 200, "no red curve");
    QVERIFY2(pixels_near(image, QColor(0, 0, 128)) > area / 100, "no navy points");
    QVERIFY2(pixels_near(image, QColor(192, 192, 192)) > area / 20, "no grey button face");
  }
  void window_icon_has_the_usual_sizes() {
    const QList<QSize> sizes = program_icon().availableSizes();
    for (int size : {16, 32, 48, 256}) QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
  }
};

QTEST_MAIN(ProgramIcon)
#include "program_icon_test.moc"
