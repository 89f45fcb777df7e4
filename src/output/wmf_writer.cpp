#include "output/wmf_writer.h"

#include <algorithm>
#include <cstring>

namespace tessel {

TextSize estimated_text_extent(const FontSpec& font, std::string_view text) {
  return {font.width * static_cast<int>(text.size()), font.height};
}

namespace {

constexpr std::uint16_t kPenStyle[] = {0 /*PS_SOLID*/, 1 /*PS_DASH*/, 2 /*PS_DOT*/, 5 /*PS_NULL*/};
constexpr std::uint16_t kBsSolid = 0;
constexpr std::uint16_t kBsNull = 1;
constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kOpaque = 2;
constexpr int kFaceBytes = 32;

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  put16(out, at, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// Device coordinates of a 16-bit metafile; anything beyond is pinned to the edge.
std::int32_t clamp16(std::int32_t v) { return std::clamp<std::int32_t>(v, -32768, 32767); }

}  // namespace

WmfSurface::WmfSurface(int width, int height, TextMeasure measure, std::vector<std::uint8_t> prefix)
    : width_(width), height_(height), measure_(std::move(measure)), bytes_(std::move(prefix)) {
  header_at_ = bytes_.size();
  bytes_.resize(header_at_ + wmf::kHeaderBytes, 0);
}

void WmfSurface::begin_record(std::uint16_t function, std::size_t words_after_header) {
  record_start_ = bytes_.size();
  const std::uint32_t size = static_cast<std::uint32_t>(3 + words_after_header);
  bytes_.resize(bytes_.size() + 6);
  put32(bytes_, record_start_, size);
  put16(bytes_, record_start_ + 4, function);
}

void WmfSurface::word(std::int32_t value) {
  const std::size_t at = bytes_.size();
  bytes_.resize(at + 2);
  put16(bytes_, at, static_cast<std::uint16_t>(value & 0xFFFF));
}

void WmfSurface::dword(std::uint32_t value) {
  const std::size_t at = bytes_.size();
  bytes_.resize(at + 4);
  put32(bytes_, at, value);
}

void WmfSurface::end_record() {
  const std::size_t words = (bytes_.size() - record_start_) / 2;
  // The size written by begin_record must be what was appended.
  put32(bytes_, record_start_, static_cast<std::uint32_t>(words));
  largest_record_ = std::max<std::uint32_t>(largest_record_, static_cast<std::uint32_t>(words));
}

int WmfSurface::create_object(Kind) {
  auto free = std::find(slots_.begin(), slots_.end(), false);
  int slot;
  if (free == slots_.end()) {
    slot = static_cast<int>(slots_.size());
    slots_.push_back(true);
  } else {
    slot = static_cast<int>(free - slots_.begin());
    *free = true;
  }
  ++alive_;
  most_alive_ = std::max(most_alive_, alive_);
  return slot;
}

// Selects the new object, then deletes the one it replaces (no longer selected).
void WmfSurface::select_and_replace(Kind kind, int slot) {
  begin_record(wmf::kSelectObject, 1);
  word(slot);
  end_record();
  const int old = selected_[kind];
  selected_[kind] = slot;
  if (old >= 0) {
    begin_record(wmf::kDeleteObject, 1);
    word(old);
    end_record();
    slots_[old] = false;
    --alive_;
  }
}

bool WmfSurface::same(const PenSpec& a, const PenSpec& b) {
  if (a.style != b.style) return false;
  if (a.style == PenSpec::Style::None) return true;
  return std::max(a.width, 1) == std::max(b.width, 1) && a.colour == b.colour;
}

bool WmfSurface::same(const BrushSpec& a, const BrushSpec& b) {
  if (a.style != b.style) return false;
  return a.style == BrushSpec::Style::Hollow || a.colour == b.colour;
}

bool WmfSurface::same(const FontSpec& a, const FontSpec& b) {
  return a.face == b.face && a.height == b.height && a.width == b.width && a.weight == b.weight &&
         a.italic == b.italic && a.escapement == b.escapement && a.ansi_charset == b.ansi_charset;
}

void WmfSurface::realise_pen() {
  if (same(pen_, recorded_pen_)) return;
  const int slot = create_object(kPen);
  begin_record(wmf::kCreatePen, 5);
  word(kPenStyle[static_cast<int>(pen_.style)]);
  word(std::max(pen_.width, 0));
  word(0);
  dword(pen_.colour & 0x00FFFFFF);
  end_record();
  select_and_replace(kPen, slot);
  recorded_pen_ = pen_;
}

void WmfSurface::realise_brush() {
  if (same(brush_, recorded_brush_)) return;
  const int slot = create_object(kBrush);
  begin_record(wmf::kCreateBrush, 4);
  word(brush_.style == BrushSpec::Style::Hollow ? kBsNull : kBsSolid);
  dword(brush_.colour & 0x00FFFFFF);
  word(0);  // hatch
  end_record();
  select_and_replace(kBrush, slot);
  recorded_brush_ = brush_;
}

void WmfSurface::realise_font() {
  if (selected_[kFont] >= 0 && same(font_, recorded_font_)) return;
  const int slot = create_object(kFont);
  begin_record(wmf::kCreateFont, 9 + kFaceBytes / 2);
  word(font_.height);
  word(font_.width);
  word(font_.escapement);
  word(font_.escapement);  // orientation follows the escapement
  word(font_.weight);
  const std::uint8_t flags[8] = {
      static_cast<std::uint8_t>(font_.italic ? 1 : 0),  // italic
      0,                                                // underline
      0,                                                // strike-out
      static_cast<std::uint8_t>(font_.ansi_charset ? 0 : 1),  // ANSI_CHARSET / DEFAULT_CHARSET
      0, 0, 0,                                          // precisions, quality
      0x12,                                             // VARIABLE_PITCH | FF_ROMAN
  };
  bytes_.insert(bytes_.end(), flags, flags + 8);
  std::uint8_t face[kFaceBytes] = {};
  std::memcpy(face, font_.face.data(), std::min<std::size_t>(font_.face.size(), kFaceBytes - 1));
  bytes_.insert(bytes_.end(), face, face + kFaceBytes);
  end_record();
  select_and_replace(kFont, slot);
  recorded_font_ = font_;
}

void WmfSurface::realise_text_state() {
  realise_font();
  if (text_colour_ != recorded_text_colour_) {
    begin_record(wmf::kSetTextColor, 2);
    dword(text_colour_ & 0x00FFFFFF);
    end_record();
    recorded_text_colour_ = text_colour_;
  }
  if (opaque_ != recorded_opaque_) {
    begin_record(wmf::kSetBkMode, 1);
    word(opaque_ ? kOpaque : kTransparent);
    end_record();
    recorded_opaque_ = opaque_;
  }
  if (opaque_ && background_ != recorded_background_) {
    begin_record(wmf::kSetBkColor, 2);
    dword(background_ & 0x00FFFFFF);
    end_record();
    recorded_background_ = background_;
  }
}

void WmfSurface::set_window(int org_x, int org_y, int ext_x, int ext_y) {
  begin_record(wmf::kSetWindowOrg, 2);
  word(clamp16(org_y));
  word(clamp16(org_x));
  end_record();
  begin_record(wmf::kSetWindowExt, 2);
  word(clamp16(ext_y));
  word(clamp16(ext_x));
  end_record();
}

void WmfSurface::set_viewport(int org_x, int org_y, int ext_x, int ext_y) {
  begin_record(wmf::kSetViewportOrg, 2);
  word(clamp16(org_y));
  word(clamp16(org_x));
  end_record();
  begin_record(wmf::kSetViewportExt, 2);
  word(clamp16(ext_y));
  word(clamp16(ext_x));
  end_record();
}

void WmfSurface::set_pen(const PenSpec& pen) { pen_ = pen; }
void WmfSurface::set_brush(const BrushSpec& brush) { brush_ = brush; }
void WmfSurface::set_font(const FontSpec& font) { font_ = font; }
void WmfSurface::set_text_colour(Colour colour) { text_colour_ = colour; }
void WmfSurface::set_background(bool opaque, Colour colour) {
  opaque_ = opaque;
  background_ = colour;
}

void WmfSurface::move_to(int x, int y) {
  position_ = {clamp16(x), clamp16(y)};
  moved_ = true;
}

void WmfSurface::line_to(int x, int y) {
  realise_pen();
  const bool patterned = pen_.style == PenSpec::Style::Dash || pen_.style == PenSpec::Style::Dot;
  if (position_.x != recorded_position_.x || position_.y != recorded_position_.y || (patterned && moved_)) {
    begin_record(wmf::kMoveTo, 2);
    word(position_.y);
    word(position_.x);
    end_record();
  }
  position_ = recorded_position_ = {clamp16(x), clamp16(y)};
  moved_ = false;
  begin_record(wmf::kLineTo, 2);
  word(position_.y);
  word(position_.x);
  end_record();
}

void WmfSurface::polygon(const SurfacePoint* points, int count) {
  if (count < 2) return;
  // A POLYGON's point count is a signed 16-bit number.
  count = std::min(count, 32767);
  realise_pen();
  realise_brush();
  begin_record(wmf::kPolygon, 1 + 2 * static_cast<std::size_t>(count));
  word(count);
  for (int i = 0; i < count; ++i) {
    word(clamp16(points[i].x));
    word(clamp16(points[i].y));
  }
  end_record();
}

void WmfSurface::ellipse(int left, int top, int right, int bottom) {
  realise_pen();
  realise_brush();
  begin_record(wmf::kEllipse, 4);
  word(clamp16(bottom));
  word(clamp16(right));
  word(clamp16(top));
  word(clamp16(left));
  end_record();
}

void WmfSurface::rectangle(int left, int top, int right, int bottom) {
  realise_pen();
  realise_brush();
  begin_record(wmf::kRectangle, 4);
  word(clamp16(bottom));
  word(clamp16(right));
  word(clamp16(top));
  word(clamp16(left));
  end_record();
}

void WmfSurface::text_out(int x, int y, std::string_view text) {
  if (text.empty()) return;
  // A TEXTOUT string length is a 16-bit count.
  if (text.size() > 32767) text = text.substr(0, 32767);
  realise_text_state();
  const std::size_t padded = (text.size() + 1) / 2 * 2;
  begin_record(wmf::kTextOut, 1 + padded / 2 + 2);
  word(static_cast<std::int32_t>(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  if (padded != text.size()) bytes_.push_back(0);
  word(clamp16(y));
  word(clamp16(x));
  end_record();
}

TextSize WmfSurface::text_extent(std::string_view text) {
  return measure_ ? measure_(font_, text) : estimated_text_extent(font_, text);
}

void WmfSurface::set_pixel(int x, int y, Colour colour) {
  begin_record(wmf::kSetPixel, 4);
  dword(colour & 0x00FFFFFF);
  word(clamp16(y));
  word(clamp16(x));
  end_record();
}

std::vector<std::uint8_t> WmfSurface::finish() {
  if (!finished_) {
    finished_ = true;
    for (int& slot : selected_) {
      if (slot < 0) continue;
      begin_record(wmf::kDeleteObject, 1);
      word(slot);
      end_record();
      slots_[slot] = false;
      --alive_;
      slot = -1;
    }
    begin_record(wmf::kEof, 0);
    end_record();

    const std::size_t h = header_at_;
    put16(bytes_, h, 1);           // memory metafile
    put16(bytes_, h + 2, 9);       // header size in words
    put16(bytes_, h + 4, 0x0300);  // version
    put32(bytes_, h + 6, static_cast<std::uint32_t>((bytes_.size() - h) / 2));
    put16(bytes_, h + 10, static_cast<std::uint16_t>(most_alive_));
    put32(bytes_, h + 12, largest_record_);
    put16(bytes_, h + 16, 0);
  }
  return std::move(bytes_);
}

std::uint16_t placeable_checksum(const std::uint8_t* header) {
  std::uint16_t sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= static_cast<std::uint16_t>(header[2 * i] | (header[2 * i + 1] << 8));
  return sum;
}

std::vector<std::uint8_t> placeable_header(int left, int top, int right, int bottom, int units_per_inch) {
  std::vector<std::uint8_t> h(22, 0);
  put32(h, 0, 0x9AC6CDD7u);
  put16(h, 4, 0);
  put16(h, 6, static_cast<std::uint16_t>(left));
  put16(h, 8, static_cast<std::uint16_t>(top));
  put16(h, 10, static_cast<std::uint16_t>(right));
  put16(h, 12, static_cast<std::uint16_t>(bottom));
  put16(h, 14, static_cast<std::uint16_t>(units_per_inch));
  put32(h, 16, 0);
  put16(h, 20, placeable_checksum(h.data()));
  return h;
}

}  // namespace tessel
