#pragma once
// The Surface drawn with QPainter: no antialiasing, integer pixels, lines
// that leave out their end pixel, fonts whose height is the cell height and
// whose width is the average character width. Works on any QPaintDevice
// (window image, PNG, PDF, SVG); ImageSurface adds raster access for QImage.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>

#include "graph/raster_access.h"
#include "graph/surface.h"

namespace tessel {

// The installed family that stands in for a face name of the font list
// ("Times New Roman" -> "Liberation Serif", "Courier New" -> "Liberation Mono"...).
QString installed_family(const std::string& face);
// The QFont for a font request: pixel size chosen so that the cell height
// (ascent + descent) is `height`, stretched to the average width `width`.
QFont qfont_for(const FontSpec& request);
QColor qcolour(Colour colour);
Colour colour_of(QRgb rgb);

class PainterSurface : public Surface {
 public:
  explicit PainterSurface(QPaintDevice* device = nullptr);
  ~PainterSurface() override;

  // Ends any drawing in progress and draws on `device` from now on.
  void set_device(QPaintDevice* device);
  QPaintDevice* device() const { return device_; }
  // Finishes the painting (the device may then be shown or saved); the next
  // drawing call starts again with the same pen, brush, font and position.
  void end();
  QPainter& painter();

  void set_pen(const PenSpec& pen) override;
  void set_brush(const BrushSpec& brush) override;
  void set_font(const FontSpec& font) override;
  void set_text_colour(Colour colour) override;
  void set_background(bool opaque, Colour colour) override;
  void move_to(int x, int y) override;
  void line_to(int x, int y) override;
  void polygon(const SurfacePoint* points, int count) override;
  void ellipse(int left, int top, int right, int bottom) override;
  void rectangle(int left, int top, int right, int bottom) override;
  void text_out(int x, int y, std::string_view text) override;
  TextSize text_extent(std::string_view text) override;
  void set_pixel(int x, int y, Colour colour) override;
  int width() const override;
  int height() const override;

  SurfacePoint current_position() const { return current_; }

 protected:
  // Draws the pixels of one line (the end pixel left out; never zero length).
  virtual void stroke_line(SurfacePoint from, SurfacePoint to);
  const PenSpec& pen() const { return pen_; }
  const BrushSpec& current_brush() const { return brush_; }
  int dash_phase_ = 0;  // position in the dash pattern, restarted by move_to

 private:
  void apply_state();
  QPen qpen() const;
  QBrush qbrush() const;

  QPaintDevice* device_ = nullptr;
  std::unique_ptr<QPainter> painter_;
  PenSpec pen_;
  BrushSpec brush_;
  FontSpec font_;
  QFont qfont_;
  Colour text_colour_ = 0;
  bool opaque_ = true;
  Colour background_ = 0x00FFFFFF;
  SurfacePoint current_;
};

// A PainterSurface on a QImage (Format_RGB32) with direct pixel access.
class ImageSurface : public PainterSurface, public RasterAccess {
 public:
  explicit ImageSurface(QImage* image = nullptr);
  void set_image(QImage* image);
  QImage* image() const { return image_; }

  void fill_mask(const std::uint8_t* mask, int left, int top, int width, int height,
                 Colour colour) override;
  std::unique_ptr<Surface> make_scratch(int width, int height) override;
  Colour pixel(int x, int y) override;
  void ellipse(int left, int top, int right, int bottom) override;
  void polygon(const SurfacePoint* points, int count) override;

 protected:
  void stroke_line(SurfacePoint from, SurfacePoint to) override;

 private:
  uchar* writable_bits();
  QImage* image_ = nullptr;
};

// An ImageSurface that owns its white image.
class OwnedImageSurface : public ImageSurface {
 public:
  OwnedImageSurface(int width, int height);
  ~OwnedImageSurface() override { end(); }
  QImage& owned_image() { return owned_; }

 private:
  QImage owned_;
};

}  // namespace tessel
