#include "graph/symbol_stamps.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace tessel {

namespace {
constexpr int kMaxReach = 100;  // largest offset of a stamp from its centre, in pixels

// Element by element: comparing the arrays whole calls memcmp for every point.
bool same_geometry(const SymbolGeometry& a, const SymbolGeometry& b) {
  return a.xs[0] == b.xs[0] && a.xs[1] == b.xs[1] && a.xs[2] == b.xs[2] && a.ys[0] == b.ys[0] &&
         a.ys[1] == b.ys[1] && a.ys[2] == b.ys[2] && a.ys[3] == b.ys[3] && a.ys[4] == b.ys[4];
}
}  // namespace

bool SymbolCentres::add(const SymbolGeometry& g) {
  if (have_previous_ && same_geometry(g, previous_)) return true;
  const int px = g.xs[1], py = g.ys[2];
  if (px < 0 || py < 0 || px >= width_ || py >= height_) return false;
  const int d[6] = {g.xs[0] - px, g.xs[2] - px, g.ys[0] - py, g.ys[1] - py, g.ys[3] - py, g.ys[4] - py};
  std::uint64_t key = 0;
  for (int v : d) {
    if (v < -kMaxReach || v > kMaxReach) return false;
    key = key << 10 | static_cast<std::uint64_t>(v + 512);
  }
  if (key != last_key_) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
      Entry entry;
      entry.sample = g;
      entry.bits.assign((static_cast<std::size_t>(width_) * height_ + 63) / 64, 0);
      it = entries_.emplace(key, std::move(entry)).first;
    }
    last_key_ = key;
    last_ = &it->second;
  }
  const std::size_t bit = static_cast<std::size_t>(py) * width_ + px;
  last_->bits[bit >> 6] |= 1ull << (bit & 63);
  previous_ = g;
  have_previous_ = true;
  return true;
}

SymbolStamps::SymbolStamps(RasterAccess& raster, int width, int height, int symbol)
    : raster_(raster), width_(width), height_(height), symbol_(symbol),
      mask_(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height), 0) {}

const std::vector<SymbolStamps::Span>& SymbolStamps::spans_for(std::uint64_t key, const SymbolGeometry& g) {
  auto it = stamps_.find(key);
  if (it != stamps_.end()) return it->second;
  // Draw the shape around the centre of a scratch surface and read it back.
  const int size = 2 * kMaxReach + 8, centre = kMaxReach + 4;
  std::unique_ptr<Surface> scratch = raster_.make_scratch(size, size);
  auto* scratch_raster = dynamic_cast<RasterAccess*>(scratch.get());
  SymbolGeometry moved = g;
  const int px = g.xs[1], py = g.ys[2];
  for (int& x : moved.xs) x = x - px + centre;
  for (int& y : moved.ys) y = y - py + centre;
  scratch->set_pen({PenSpec::Style::Solid, 1, 0});
  scratch->set_brush({BrushSpec::Style::Solid, 0});
  draw_symbol(*scratch, moved, symbol_);
  std::vector<Span> spans;
  for (int y = 0; y < size && scratch_raster; ++y) {
    int x = 0;
    while (x < size) {
      while (x < size && scratch_raster->pixel(x, y) == 0x00FFFFFF) ++x;
      const int start = x;
      while (x < size && scratch_raster->pixel(x, y) != 0x00FFFFFF) ++x;
      if (x > start) spans.push_back({y - centre, start - centre, x - centre});
    }
  }
  return stamps_.emplace(key, std::move(spans)).first->second;
}

void SymbolStamps::add(const SymbolCentres& centres) {
  for (const auto& [key, entry] : centres.entries()) {
    const std::vector<Span>& spans = spans_for(key, entry.sample);
    if (spans.empty()) continue;
    for (std::size_t w = 0; w < entry.bits.size(); ++w) {
      std::uint64_t word = entry.bits[w];
      while (word) {
        const std::size_t bit = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
        word &= word - 1;
        const int px = static_cast<int>(bit % width_), py = static_cast<int>(bit / width_);
        for (const Span& span : spans) {
          const int y = py + span.dy;
          if (y < 0 || y >= height_) continue;
          const int x0 = std::max(0, px + span.dx0), x1 = std::min(width_, px + span.dx1);
          if (x1 <= x0) continue;
          std::memset(&mask_[static_cast<std::size_t>(y) * width_ + x0], 1, static_cast<std::size_t>(x1 - x0));
          if (bottom_ < top_) top_ = bottom_ = y;
          top_ = std::min(top_, y);
          bottom_ = std::max(bottom_, y);
        }
      }
    }
  }
}

void SymbolStamps::flush(Colour colour) {
  if (bottom_ >= top_) {
    const std::size_t offset = static_cast<std::size_t>(top_) * width_;
    raster_.fill_mask(mask_.data() + offset, 0, top_, width_, bottom_ - top_ + 1, colour);
    std::fill(mask_.begin() + static_cast<std::ptrdiff_t>(offset),
              mask_.begin() + static_cast<std::ptrdiff_t>((bottom_ + 1) * static_cast<std::size_t>(width_)), 0);
  }
  top_ = 0;
  bottom_ = -1;
}

}  // namespace tessel
