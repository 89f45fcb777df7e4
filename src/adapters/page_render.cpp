#include "adapters/page_render.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "graph/coordinates.h"
#include "adapters/painter_surface.h"
#include "output/page_picture.h"

namespace tessel {

TextSize measure_page_text(const FontSpec& font, std::string_view text) {
  const QFontMetrics m(qfont_for(font));
  const QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  return {m.horizontalAdvance(s), m.height()};
}

namespace {

// Measures with the installed fonts and draws nothing.
class TextMeter : public Surface {
 public:
  void set_pen(const PenSpec&) override {}
  void set_brush(const BrushSpec&) override {}
  void set_font(const FontSpec& font) override { font_ = font; }
  void set_text_colour(Colour) override {}
  void set_background(bool, Colour) override {}
  void move_to(int, int) override {}
  void line_to(int, int) override {}
  void polygon(const SurfacePoint*, int) override {}
  void ellipse(int, int, int, int) override {}
  void rectangle(int, int, int, int) override {}
  void text_out(int, int, std::string_view) override {}
  TextSize text_extent(std::string_view text) override { return measure_page_text(font_, text); }
  void set_pixel(int, int, Colour) override {}
  int width() const override { return 640; }
  int height() const override { return 480; }

 private:
  FontSpec font_;
};

constexpr double kExportDotsPerInch = 1000;  // the placeable header's units per inch
constexpr int kPngWidth = 1476, kPngHeight = 1107;  // a quarter of the export page

// The graph's page parameters for a page of the given size.
PageParameters page_of_size(const GraphSession& graph, int w, int h, float aspect, int metafile) {
  PageParameters page = graph.page;
  page.device_ext_x = w;
  page.device_ext_y = h;
  page.device_aspect = aspect;
  page.metafile_output = metafile;
  page.screen_width = w;
  page.screen_height = h;
  return page;
}

void draw_on_page(const GraphSession& graph, const PageParameters& page, Surface& out,
                  PaintMode mode = PaintMode::Auto) {
  draw_page_picture(out, page_graph(graph, page), mode);
}

}  // namespace

Surface& text_meter() {
  static TextMeter meter;
  return meter;
}

std::vector<std::uint8_t> export_metafile_bytes(const GraphSession& graph, PaintMode mode) {
  const PageParameters page = page_of_size(graph, kExportWidth, kExportHeight, 1.0f, 1);
  WmfSurface wmf(kExportWidth, kExportHeight, &measure_page_text,
                 placeable_header(0, 0, kExportWidth, kExportHeight, 1000));
  draw_on_page(graph, page, wmf, mode);
  return wmf.finish();
}

SurfaceRecording record_page(const GraphSession& graph, int width, int height, float aspect, int screen_width,
                             int screen_height) {
  PageParameters page = page_of_size(graph, width, height, aspect, 0);
  if (screen_width > 0) page.screen_width = screen_width;
  if (screen_height > 0) page.screen_height = screen_height;
  SurfaceRecording rec(width, height, &text_meter());
  draw_on_page(graph, page, rec);
  return rec;
}

PictureFormat picture_format(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == "wmf") return PictureFormat::Wmf;
  if (ext == "pdf") return PictureFormat::Pdf;
  if (ext == "svg") return PictureFormat::Svg;
  if (ext == "png") return PictureFormat::Png;
  return PictureFormat::Unknown;
}

bool save_file_atomically(const QString& path, const std::vector<std::uint8_t>& bytes, QString* error) {
  return save_file_atomically(path, QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<qsizetype>(bytes.size())),
                              error);
}

bool save_file_atomically(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  // Unbuffered, so that a short write (disk full, file size limit) shows in
  // the count written instead of vanishing in a buffered flush.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    if (error) *error = file.errorString();
    return false;
  }
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) break;
    done += n;
  }
  if (done != bytes.size() || !file.commit()) {
    if (error) *error = file.errorString().isEmpty() ? QStringLiteral("the file could not be written completely")
                                                     : file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}

bool write_page_picture(const GraphSession& graph, const QString& path, QString* error, PaintMode mode) {
  const PictureFormat format = picture_format(path);
  if (format == PictureFormat::Unknown) {
    if (error) *error = QStringLiteral("unknown picture type (use .wmf, .pdf, .svg or .png)");
    return false;
  }
  if (format == PictureFormat::Wmf) return save_file_atomically(path, export_metafile_bytes(graph, mode), error);

  // Drawn into memory first; the file is written only when the picture is complete.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool drawn = true;
  if (format == PictureFormat::Pdf) {
    QPdfWriter writer(&buffer);
    writer.setResolution(static_cast<int>(kExportDotsPerInch));
    writer.setPageSize(QPageSize(QSizeF(150.0, 112.5), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QStringLiteral("Gráfica de Tessel"));
    writer.setCreator(QStringLiteral("Tessel"));
    const PageParameters page = page_of_size(graph, writer.width(), writer.height(), 1.0f, 0);
    PainterSurface surface(&writer);
    draw_on_page(graph, page, surface, mode);
    drawn = surface.painter().isActive();
    surface.end();
  } else if (format == PictureFormat::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kExportWidth, kExportHeight));
    svg.setViewBox(QRect(0, 0, kExportWidth, kExportHeight));
    svg.setResolution(static_cast<int>(kExportDotsPerInch));
    svg.setTitle(QStringLiteral("Gráfica de Tessel"));
    const PageParameters page = page_of_size(graph, kExportWidth, kExportHeight, 1.0f, 0);
    PainterSurface surface(&svg);
    draw_on_page(graph, page, surface, mode);
    drawn = surface.painter().isActive();
    surface.end();
  } else {
    QImage image(kPngWidth, kPngHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      const PageParameters page = page_of_size(graph, kPngWidth, kPngHeight, 1.0f, 0);
      ImageSurface surface(&image);
      draw_on_page(graph, page, surface, mode);
      surface.end();
    }
    drawn = image.save(&buffer, "PNG");
  }
  buffer.close();
  if (!drawn || bytes.isEmpty()) {
    if (error) *error = QStringLiteral("the picture could not be drawn");
    return false;
  }
  return save_file_atomically(path, bytes, error);
}

}  // namespace tessel
