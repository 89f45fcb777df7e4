#include "app/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace tessel {

namespace {

QPixmap icon_pixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size / 32.0;
  p.setPen(QPen(Qt::black, 2 * s));
  p.drawLine(QPointF(5 * s, 3 * s), QPointF(5 * s, 27 * s));
  p.drawLine(QPointF(5 * s, 27 * s), QPointF(29 * s, 27 * s));
  // The fitted curve.
  QPainterPath curve;
  for (int i = 0; i <= 22; ++i) {
    const QPointF point((6 + i) * s, (26 - 20 * std::exp(-i / 5.0)) * s);
    if (i == 0)
      curve.moveTo(point);
    else
      curve.lineTo(point);
  }
  p.setPen(QPen(QColor(0, 0, 255), 1.5 * s));
  p.drawPath(curve);
  // Measured points around it.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(127, 0, 0));
  const double offsets[] = {1.5, -1.2, 0.8, -0.6, 0.5};
  for (int k = 0; k < 5; ++k) {
    const int i = 1 + 4 * k;
    const double y = 26 - 20 * std::exp(-i / 5.0) + offsets[k];
    p.drawRect(QRectF((5 + i) * s, (y - 1.5) * s, 3 * s, 3 * s));
  }
  return pixmap;
}

}  // namespace

QIcon program_icon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(icon_pixmap(size));
  return icon;
}

}  // namespace tessel
