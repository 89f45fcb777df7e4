#pragma once
// A Windows metafile recorder implementing the drawing interface. Pens,
// brushes and fonts become objects created in the lowest free slot of the
// metafile's object table, selected, and deleted when they are replaced; the
// metafile is built in memory and closed with `finish`, which also fills in
// the header (file size, object count, largest record).
//
// Attributes are recorded lazily: a pen, brush, font or text setting is
// written only when a drawing call needs it and it differs from what the
// metafile already holds, so a sequence of calls that set and reset the same
// pen records no objects at all. So is the current position: only a line
// uses it, and a MOVETO is written only before a line that does not start
// where the last one ended (a dashed line keeps the MOVETO it was asked
// for, as players restart the dash pattern there).
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "graph/surface.h"

namespace tessel {

// Measures text in a font; the page picture needs real font metrics to centre
// labels. Without one, a cell of font.width per character by font.height.
using TextMeasure = std::function<TextSize(const FontSpec& font, std::string_view text)>;
TextSize estimated_text_extent(const FontSpec& font, std::string_view text);

namespace wmf {
// Record function numbers used by the writer.
enum Function : std::uint16_t {
  kEof = 0x0000,
  kSetBkColor = 0x0201,
  kSetBkMode = 0x0102,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kSetViewportOrg = 0x020D,
  kSetViewportExt = 0x020E,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kPolygon = 0x0324,
  kEllipse = 0x0418,
  kRectangle = 0x041B,
  kSetPixel = 0x041F,
  kTextOut = 0x0521,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kCreatePen = 0x02FA,
  kCreateFont = 0x02FB,
  kCreateBrush = 0x02FC,
};
constexpr int kHeaderBytes = 18;  // META_HEADER, 9 words
}  // namespace wmf

class WmfSurface : public Surface {
 public:
  // `prefix` is put in front of the metafile as it is built (the placeable
  // header of a file), so that the file is held in memory only once.
  WmfSurface(int width, int height, TextMeasure measure = {}, std::vector<std::uint8_t> prefix = {});

  // SETWINDOWORG/SETWINDOWEXT and SETVIEWPORTORG/SETVIEWPORTEXT records.
  void set_window(int org_x, int org_y, int ext_x, int ext_y);
  void set_viewport(int org_x, int org_y, int ext_x, int ext_y);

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
  int width() const override { return width_; }
  int height() const override { return height_; }
  bool fills_ellipses() const override { return false; }

  // Deletes the objects still alive, appends the EOF record and hands over
  // the prefix followed by the complete standard metafile (its header
  // included). The surface must not be used afterwards.
  std::vector<std::uint8_t> finish();

 private:
  enum Kind { kPen, kBrush, kFont, kKinds };

  void begin_record(std::uint16_t function, std::size_t words_after_header);
  void word(std::int32_t value);
  void dword(std::uint32_t value);
  void end_record();
  int create_object(Kind kind);
  void select_and_replace(Kind kind, int slot);
  void realise_pen();
  void realise_brush();
  void realise_font();
  void realise_text_state();
  static bool same(const PenSpec& a, const PenSpec& b);
  static bool same(const BrushSpec& a, const BrushSpec& b);
  static bool same(const FontSpec& a, const FontSpec& b);

  int width_;
  int height_;
  TextMeasure measure_;
  std::vector<std::uint8_t> bytes_;
  std::size_t header_at_ = 0;  // where the metafile starts, after the prefix
  std::size_t record_start_ = 0;
  std::uint32_t largest_record_ = 0;
  std::vector<bool> slots_;  // object table: true while a slot is alive
  int most_alive_ = 0;
  int alive_ = 0;
  bool finished_ = false;

  // What the drawing calls asked for.
  PenSpec pen_;
  BrushSpec brush_;
  FontSpec font_;
  Colour text_colour_ = 0;
  bool opaque_ = true;
  Colour background_ = 0x00FFFFFF;

  // What the metafile holds; slot -1 means the context's default object.
  int selected_[kKinds] = {-1, -1, -1};
  PenSpec recorded_pen_;
  BrushSpec recorded_brush_;
  FontSpec recorded_font_;
  Colour recorded_text_colour_ = 0;
  bool recorded_opaque_ = true;
  Colour recorded_background_ = 0x00FFFFFF;
  // The position asked for and the one the metafile holds (its start is 0, 0).
  SurfacePoint position_;
  SurfacePoint recorded_position_;
  bool moved_ = false;  // a move since the last line
};

// The 22-byte placeable header in front of a metafile: key 0x9AC6CDD7, handle
// 0, the bounding box, units per inch, reserved 0, and the checksum (exclusive
// or of the ten words before it).
std::vector<std::uint8_t> placeable_header(int left, int top, int right, int bottom, int units_per_inch);
std::uint16_t placeable_checksum(const std::uint8_t* header);

}  // namespace tessel
