#include "graph/symbol_stamps.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <thread>

namespace tessel {

namespace {
constexpr int kMaxReach = 100;  // largest offset of a stamp from its centre, in pixels
}  // namespace

bool SymbolCentres::add_new_shape(const SymbolGeometry& g) {
  const int px = g.xs[1], py = g.ys[2];
  if (px < 0 || py < 0 || px >= width_ || py >= height_) return false;
  const int d[6] = {g.xs[0] - px, g.xs[2] - px, g.ys[0] - py, g.ys[1] - py, g.ys[3] - py, g.ys[4] - py};
  std::uint64_t key = 0;
  for (int v : d) {
    if (v < -kMaxReach || v > kMaxReach) return false;
    key = key << 10 | static_cast<std::uint64_t>(v + 512);
  }
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry entry;
    entry.sample = g;
    entry.bits.assign((static_cast<std::size_t>(width_) * height_ + 63) / 64, 0);
    it = entries_.emplace(key, std::move(entry)).first;
  }
  last_ = &it->second;
  std::copy(d, d + 6, last_d_);
  const std::size_t bit = static_cast<std::size_t>(py) * width_ + px;
  last_->bits[bit >> 6] |= 1ull << (bit & 63);
  return true;
}

SymbolStamps::SymbolStamps(RasterAccess& raster, int width, int height, int symbol, int bands)
    : raster_(raster), width_(width), height_(height), symbol_(symbol), bands_(bands),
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
    auto it = shapes_.find(key);
    if (it == shapes_.end()) {
      Shape shape{&spans, spans.front().dy, spans.front().dy, entry.bits};
      for (const Span& span : spans) {
        shape.dy_min = std::min(shape.dy_min, span.dy);
        shape.dy_max = std::max(shape.dy_max, span.dy);
      }
      shapes_.emplace(key, std::move(shape));
    } else {
      std::vector<std::uint64_t>& bits = it->second.bits;
      for (std::size_t w = 0; w < bits.size(); ++w) bits[w] |= entry.bits[w];
    }
  }
}

void SymbolStamps::stamp_band(int y0, int y1, int& top, int& bottom) {
  const std::size_t width = static_cast<std::size_t>(width_);
  for (const auto& [key, shape] : shapes_) {
    // Only centres whose spans can reach the band's rows.
    const int first_row = std::max(0, y0 - shape.dy_max), last_row = std::min(height_, y1 - shape.dy_min);
    if (last_row <= first_row) continue;
    const std::size_t b0 = first_row * width, b1 = last_row * width;
    for (std::size_t w = b0 >> 6; w <= (b1 - 1) >> 6; ++w) {
      std::uint64_t word = shape.bits[w];
      if (w == b0 >> 6) word &= ~0ull << (b0 & 63);
      if (w == (b1 - 1) >> 6 && (b1 & 63) != 0) word &= ~(~0ull << (b1 & 63));
      while (word) {
        const std::size_t bit = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
        word &= word - 1;
        const int px = static_cast<int>(bit % width), py = static_cast<int>(bit / width);
        for (const Span& span : *shape.spans) {
          const int y = py + span.dy;
          if (y < y0 || y >= y1) continue;
          const int x0 = std::max(0, px + span.dx0), x1 = std::min(width_, px + span.dx1);
          if (x1 <= x0) continue;
          std::memset(&mask_[static_cast<std::size_t>(y) * width + x0], 1, static_cast<std::size_t>(x1 - x0));
          if (bottom < top) top = bottom = y;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
  }
}

void SymbolStamps::flush(Colour colour) {
  int top = 0, bottom = -1;
  if (!shapes_.empty() && width_ > 0 && height_ > 0) {
    // Bands of rows are disjoint parts of the mask, so they can be stamped at
    // once; the mask is a union, the same however it is split.
    // Left to itself it stamps in one band: on a busy machine the threads'
    // stragglers cost more than the stamping they share (measured on full
    // redraws of 4,000,000 noisy points).
    const int bands = std::clamp(bands_, 1, height_);
    std::vector<int> tops(bands, 0), bottoms(bands, -1);
    auto band = [&](int k) { stamp_band(height_ * k / bands, height_ * (k + 1) / bands, tops[k], bottoms[k]); };
    std::vector<std::thread> threads;
    for (int k = 1; k < bands; ++k) threads.emplace_back(band, k);
    band(0);
    for (std::thread& t : threads) t.join();
    for (int k = 0; k < bands; ++k) {
      if (bottoms[k] < tops[k]) continue;
      if (bottom < top) {
        top = tops[k];
        bottom = bottoms[k];
      }
      top = std::min(top, tops[k]);
      bottom = std::max(bottom, bottoms[k]);
    }
  }
  if (bottom >= top) {
    const std::size_t offset = static_cast<std::size_t>(top) * width_;
    raster_.fill_mask(mask_.data() + offset, 0, top, width_, bottom - top + 1, colour);
    std::fill(mask_.begin() + static_cast<std::ptrdiff_t>(offset),
              mask_.begin() + static_cast<std::ptrdiff_t>((bottom + 1) * static_cast<std::size_t>(width_)), 0);
  }
  shapes_.clear();
}

}  // namespace tessel
