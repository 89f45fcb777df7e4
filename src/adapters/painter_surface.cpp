#include "adapters/painter_surface.h"

#include "graph/line_raster.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tessel {

QString installed_family(const std::string& face) {
  static const QHash<QString, QString> families = {
      {"times new roman", "Liberation Serif"}, {"tms rmn", "Liberation Serif"},
      {"roman", "Liberation Serif"},           {"times", "Liberation Serif"},
      {"courier new", "Liberation Mono"},      {"courier", "Liberation Mono"},
      {"arial", "Liberation Sans"},            {"helv", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},        {"modern", "DejaVu Sans"},
      {"system", "DejaVu Sans"},               {"terminal", "DejaVu Sans Mono"},
      {"script", "Z003"},                      {"symbol", "Standard Symbols PS"},
  };
  const QString name = QString::fromStdString(face).trimmed();
  const auto it = families.find(name.toLower());
  if (it != families.end()) return it.value();
  return name.isEmpty() ? QStringLiteral("Liberation Serif") : name;
}

QColor qcolour(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

Colour colour_of(QRgb rgb) {
  return static_cast<Colour>(qRed(rgb)) | (static_cast<Colour>(qGreen(rgb)) << 8) |
         (static_cast<Colour>(qBlue(rgb)) << 16);
}

QFont qfont_for(const FontSpec& request) {
  static QHash<QString, QFont> cache;
  const QString key = QString("%1|%2|%3|%4|%5")
                          .arg(QString::fromStdString(request.face))
                          .arg(request.height)
                          .arg(request.width)
                          .arg(request.weight)
                          .arg(request.italic ? 1 : 0);
  const auto found = cache.constFind(key);
  if (found != cache.constEnd()) return found.value();

  QFont font(installed_family(request.face));
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setWeight(QFont::Weight(std::clamp(request.weight <= 0 ? 400 : request.weight, 100, 900)));
  font.setItalic(request.italic);
  font.setKerning(false);

  // A positive height is the cell height (ascent + descent), a negative one
  // the character height (the em), as font requests have always meant.
  int pixel_size = 16;
  if (request.height < 0) {
    pixel_size = -request.height;
  } else if (request.height > 0) {
    QFont reference = font;
    reference.setPixelSize(1000);
    const QFontMetricsF m(reference);
    const double cell = m.ascent() + m.descent();
    const int estimate = cell > 0 ? static_cast<int>(std::lround(request.height * 1000.0 / cell)) : request.height;
    // Whole-pixel metrics round ascent and descent: take the size whose cell
    // comes closest to the request, a smaller cell winning a tie.
    int best_error = 1 << 30;
    for (int size = std::max(1, estimate - 2); size <= estimate + 2; ++size) {
      QFont trial = font;
      trial.setPixelSize(size);
      const int cell_height = QFontMetrics(trial).height();
      const int error = std::abs(cell_height - request.height) * 2 + (cell_height > request.height ? 1 : 0);
      if (error < best_error) {
        best_error = error;
        pixel_size = size;
      }
    }
  }
  font.setPixelSize(std::max(1, pixel_size));
  if (request.width > 0) {
    const QFontMetricsF m(font);
    const double average = m.averageCharWidth();
    if (average > 0) {
      const int stretch = static_cast<int>(std::lround(100.0 * request.width / average));
      font.setStretch(std::clamp(stretch, 1, 4000));
    }
  }
  cache.insert(key, font);
  return font;
}

PainterSurface::PainterSurface(QPaintDevice* device) : device_(device) {}

PainterSurface::~PainterSurface() { end(); }

void PainterSurface::set_device(QPaintDevice* device) {
  end();
  device_ = device;
}

void PainterSurface::end() {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

QPainter& PainterSurface::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (device_) painter_->begin(device_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    apply_state();
  }
  return *painter_;
}

QPen PainterSurface::qpen() const {
  if (pen_.style == PenSpec::Style::None) return QPen(Qt::NoPen);
  QPen pen(qcolour(pen_.colour));
  pen.setWidth(pen_.width <= 1 ? 0 : pen_.width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  if (pen_.style == PenSpec::Style::Dash) {
    pen.setDashPattern({18, 6});  // the classic dash: 18 on, 6 off
  } else if (pen_.style == PenSpec::Style::Dot) {
    pen.setDashPattern({3, 3});
  }
  return pen;
}

QBrush PainterSurface::qbrush() const {
  if (brush_.style == BrushSpec::Style::Hollow) return QBrush(Qt::NoBrush);
  return QBrush(qcolour(brush_.colour));
}

void PainterSurface::apply_state() {
  if (!painter_) return;
  painter_->setPen(qpen());
  painter_->setBrush(qbrush());
  painter_->setFont(qfont_);
  painter_->setBackgroundMode(opaque_ ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_->setBackground(QBrush(qcolour(background_)));
}

void PainterSurface::set_pen(const PenSpec& pen) {
  pen_ = pen;
  if (painter_) painter_->setPen(qpen());
}

void PainterSurface::set_brush(const BrushSpec& brush) {
  brush_ = brush;
  if (painter_) painter_->setBrush(qbrush());
}

void PainterSurface::set_font(const FontSpec& font) {
  font_ = font;
  qfont_ = qfont_for(font);
  if (painter_) painter_->setFont(qfont_);
}

void PainterSurface::set_text_colour(Colour colour) { text_colour_ = colour; }

void PainterSurface::set_background(bool opaque, Colour colour) {
  opaque_ = opaque;
  background_ = colour;
  if (painter_) {
    painter_->setBackgroundMode(opaque_ ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_->setBackground(QBrush(qcolour(background_)));
  }
}

void PainterSurface::move_to(int x, int y) {
  current_ = {x, y};
  dash_phase_ = 0;
}

void PainterSurface::line_to(int x, int y) {
  const SurfacePoint from = current_;
  current_ = {x, y};
  if (from.x == x && from.y == y) return;
  if (pen_.style == PenSpec::Style::None) return;
  stroke_line(from, current_);
}

void PainterSurface::stroke_line(SurfacePoint from, SurfacePoint to) {
  painter().drawLine(from.x, from.y, to.x, to.y);
}

// Pixels written directly must land where the painter draws too: a copy of
// the image taken meanwhile shares its buffer, and writing would then detach
// the image under an active painter. End the painting first in that case
// (the next drawing call starts it again on the image's own buffer).
uchar* ImageSurface::writable_bits() {
  if (!image_->isDetached()) end();
  return image_->bits();
}

void ImageSurface::stroke_line(SurfacePoint from, SurfacePoint to) {
  if (!image_ || pen().width > 1) {
    PainterSurface::stroke_line(from, to);
    return;
  }
  const QRgb value = qcolour(pen().colour).rgb();
  const int w = image_->width(), h = image_->height();
  uchar* bits = writable_bits();
  const qsizetype stride = image_->bytesPerLine();
  int on = 0, period = 0;
  if (pen().style == PenSpec::Style::Dash) on = 18, period = 24;
  if (pen().style == PenSpec::Style::Dot) on = 3, period = 6;
  raster_line(from.x, from.y, to.x, to.y, [&](int x, int y) {
    const bool drawn = period == 0 || dash_phase_ % period < on;
    if (period) dash_phase_ = (dash_phase_ + 1) % period;
    if (drawn && x >= 0 && y >= 0 && x < w && y < h) reinterpret_cast<QRgb*>(bits + y * stride)[x] = value;
  });
}

void PainterSurface::polygon(const SurfacePoint* points, int count) {
  if (count <= 0) return;
  QPolygon poly(count);
  for (int i = 0; i < count; ++i) poly.setPoint(i, points[i].x, points[i].y);
  painter().drawPolygon(poly);
}

// The box excludes its right and bottom edges: the outline lies on
// left .. right - 1 and top .. bottom - 1.
void PainterSurface::ellipse(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right - left < 2 || bottom - top < 2) {
    painter().fillRect(left, top, right - left, bottom - top, qcolour(pen_.colour));
    return;
  }
  painter().drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

namespace {

// The pixels of the ellipse inscribed in the box [left, right) x [top, bottom):
// those whose centres lie inside it, row by row as [x0, x1).
template <class Row>
void ellipse_rows(int left, int top, int right, int bottom, Row&& row) {
  const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
  const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  for (int y = top; y < bottom; ++y) {
    const double dy = (y - cy) / ry;
    const double reach = 1.0 - dy * dy;
    if (reach < 0) continue;
    const double half = rx * std::sqrt(reach);
    const int x0 = static_cast<int>(std::ceil(cx - half - 1e-9));
    const int x1 = static_cast<int>(std::floor(cx + half + 1e-9)) + 1;
    if (x1 > x0) row(y, std::max(left, x0), std::min(right, x1));
  }
}

}  // namespace

// On an image the polygon is rasterised here (pixel centres inside, even-odd
// rule, then the closed outline with the line rule), so that its pixels are
// the same wherever it is drawn and every vertex is covered by the outline.
void ImageSurface::polygon(const SurfacePoint* points, int count) {
  if (!image_ || pen().width > 1 || count < 2) {
    PainterSurface::polygon(points, count);
    return;
  }
  uchar* bits = writable_bits();
  const qsizetype stride = image_->bytesPerLine();
  const int w = image_->width(), h = image_->height();
  if (current_brush().style != BrushSpec::Style::Hollow) {
    const QRgb value = qcolour(current_brush().colour).rgb();
    int top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) top = std::min(top, points[i].y), bottom = std::max(bottom, points[i].y);
    std::vector<double> crossings;
    for (int y = std::max(0, top); y <= std::min(h - 1, bottom); ++y) {
      const double cy = y + 0.5;
      crossings.clear();
      for (int i = 0; i < count; ++i) {
        const SurfacePoint a = points[i], b = points[(i + 1) % count];
        if ((a.y <= cy) != (b.y <= cy)) crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / double(b.y - a.y));
      }
      std::sort(crossings.begin(), crossings.end());
      auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[k] - 0.5)));
        const int x1 = std::min(w - 1, static_cast<int>(std::floor(crossings[k + 1] - 0.5)));
        for (int x = x0; x <= x1; ++x) line[x] = value;
      }
    }
  }
  if (pen().style != PenSpec::Style::None) {
    const QRgb value = qcolour(pen().colour).rgb();
    for (int i = 0; i < count; ++i) {
      const SurfacePoint a = points[i], b = points[(i + 1) % count];
      raster_line(a.x, a.y, b.x, b.y, [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h) reinterpret_cast<QRgb*>(bits + y * stride)[x] = value;
      });
    }
  }
}

// On an image the ellipse is rasterised here, so that its pixels are the same
// wherever it is drawn: filled with the brush, its boundary pixels in the pen.
void ImageSurface::ellipse(int left, int top, int right, int bottom) {
  if (!image_ || pen().width > 1) {
    PainterSurface::ellipse(left, top, right, bottom);
    return;
  }
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right == left || bottom == top) return;
  const int w = right - left, h = bottom - top;
  std::vector<std::pair<int, int>> rows(static_cast<std::size_t>(h), {0, 0});
  ellipse_rows(left, top, right, bottom, [&](int y, int x0, int x1) { rows[y - top] = {x0, x1}; });
  auto inside = [&](int x, int y) {
    if (y < top || y >= bottom) return false;
    const auto [x0, x1] = rows[y - top];
    return x >= x0 && x < x1;
  };
  uchar* bits = writable_bits();
  const qsizetype stride = image_->bytesPerLine();
  const bool outline = pen().style != PenSpec::Style::None;
  const bool fill = current_brush().style != BrushSpec::Style::Hollow;
  const QRgb pen_value = qcolour(pen().colour).rgb(), brush_value = qcolour(current_brush().colour).rgb();
  (void)w;
  for (int y = top; y < bottom; ++y) {
    if (y < 0 || y >= image_->height()) continue;
    auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
    const auto [x0, x1] = rows[y - top];
    for (int x = std::max(0, x0); x < std::min(image_->width(), x1); ++x) {
      const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      if (edge && outline) line[x] = pen_value;
      else if (fill) line[x] = brush_value;
    }
  }
}

void PainterSurface::rectangle(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right == left || bottom == top) return;
  QPainter& p = painter();
  if (pen_.style == PenSpec::Style::None) {
    if (brush_.style != BrushSpec::Style::Hollow)
      p.fillRect(left, top, right - left, bottom - top, qcolour(brush_.colour));
    return;
  }
  p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void PainterSurface::text_out(int x, int y, std::string_view text) {
  if (text.empty()) return;
  QPainter& p = painter();
  const QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  const QFontMetrics m(qfont_, device_);
  p.save();
  p.translate(x, y);
  if (font_.escapement != 0) p.rotate(-font_.escapement / 10.0);
  if (opaque_) p.fillRect(QRect(0, 0, m.horizontalAdvance(s), m.height()), qcolour(background_));
  p.setPen(qcolour(text_colour_));
  p.setBackgroundMode(Qt::TransparentMode);
  p.drawText(0, m.ascent(), s);
  p.restore();
}

TextSize PainterSurface::text_extent(std::string_view text) {
  const QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  const QFontMetrics m(qfont_, device_);
  return {m.horizontalAdvance(s), m.height()};
}

void PainterSurface::set_pixel(int x, int y, Colour colour) {
  QPainter& p = painter();
  p.save();
  p.setPen(QPen(qcolour(colour), 0));
  p.drawPoint(x, y);
  p.restore();
}

int PainterSurface::width() const { return device_ ? device_->width() : 0; }
int PainterSurface::height() const { return device_ ? device_->height() : 0; }

ImageSurface::ImageSurface(QImage* image) : PainterSurface(image), image_(image) {}

void ImageSurface::set_image(QImage* image) {
  set_device(image);
  image_ = image;
}

void ImageSurface::fill_mask(const std::uint8_t* mask, int left, int top, int width, int height,
                             Colour colour) {
  if (!image_) return;
  const QRgb value = qcolour(colour).rgb();
  const int x0 = std::max(0, left), x1 = std::min(image_->width(), left + width);
  const int y0 = std::max(0, top), y1 = std::min(image_->height(), top + height);
  uchar* bits = writable_bits();
  const qsizetype stride = image_->bytesPerLine();
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
    const std::uint8_t* m = mask + static_cast<std::ptrdiff_t>(y - top) * width - left;
    for (int x = x0; x < x1; ++x)
      if (m[x]) row[x] = value;
  }
}

std::unique_ptr<Surface> ImageSurface::make_scratch(int width, int height) {
  return std::make_unique<OwnedImageSurface>(width, height);
}

Colour ImageSurface::pixel(int x, int y) {
  if (!image_ || x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return 0x00FFFFFF;
  return colour_of(image_->pixel(x, y));
}

OwnedImageSurface::OwnedImageSurface(int width, int height)
    : owned_(std::max(1, width), std::max(1, height), QImage::Format_RGB32) {
  owned_.fill(Qt::white);
  set_image(&owned_);
}

}  // namespace tessel
