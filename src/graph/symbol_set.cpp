#include "graph/symbol_set.h"

#include <algorithm>
#include <limits>

namespace tessel {

namespace {

constexpr int kOffsetBits = 10;
constexpr int kOffsetBias = 1 << (kOffsetBits - 1);
constexpr std::uint32_t kFreeSlot = ~0U;

std::uint64_t mix(std::uint64_t v) {
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  v *= 0xc4ceb9fe1a85ec53ULL;
  v ^= v >> 33;
  return v;
}

std::size_t slot_of(const SymbolKey& key, std::size_t mask) { return mix(key.centre ^ mix(key.offsets)) & mask; }

}  // namespace

SymbolGeometry drawn_part(const SymbolGeometry& g, int symbol) {
  SymbolGeometry d = g;
  switch (symbol_shape(symbol)) {
    case 0:  // square
    case 2:  // diagonal cross
    case 3:  // circle: the corners q1 and q2
      d.xs[1] = d.xs[0];
      d.ys[0] = d.ys[2] = d.ys[1];
      d.ys[4] = d.ys[3];
      break;
    case 4:  // diamond: the columns, rows -6, 0 and 6
      d.ys[1] = d.ys[0];
      d.ys[3] = d.ys[4];
      break;
    case 5:  // upright crosses: the columns, rows -3, 0 and 3
    case 6:
      d.ys[0] = d.ys[1];
      d.ys[4] = d.ys[3];
      break;
    default:  // triangles: the columns, rows -3 and 3
      d.ys[0] = d.ys[2] = d.ys[1];
      d.ys[4] = d.ys[3];
      break;
  }
  return d;
}

bool symbol_key(const SymbolGeometry& g, SymbolKey& key) {
  const int px = g.xs[1], py = g.ys[2];
  const int d[6] = {g.xs[0] - px, g.xs[2] - px, g.ys[0] - py, g.ys[1] - py, g.ys[3] - py, g.ys[4] - py};
  std::uint64_t offsets = 0;
  for (int v : d) {
    if (v < -kOffsetBias || v >= kOffsetBias) return false;
    offsets = offsets << kOffsetBits | static_cast<std::uint64_t>(v + kOffsetBias);
  }
  key.centre = static_cast<std::uint64_t>(static_cast<std::uint32_t>(px)) << 32 | static_cast<std::uint32_t>(py);
  key.offsets = offsets;
  return true;
}

SymbolGeometry symbol_of_key(const SymbolKey& key) {
  const int px = static_cast<std::int32_t>(static_cast<std::uint32_t>(key.centre >> 32));
  const int py = static_cast<std::int32_t>(static_cast<std::uint32_t>(key.centre));
  int d[6];
  std::uint64_t offsets = key.offsets;
  for (int i = 5; i >= 0; --i) {
    d[i] = static_cast<int>(offsets & ((1u << kOffsetBits) - 1)) - kOffsetBias;
    offsets >>= kOffsetBits;
  }
  SymbolGeometry g;
  g.xs = {px + d[0], px, px + d[1]};
  g.ys = {py + d[2], py + d[3], py, py + d[4], py + d[5]};
  return g;
}

void SymbolSet::reserve(std::size_t n) {
  keys_.reserve(n);
  while (2 * n > slots_.size()) grow();
}

bool SymbolSet::insert(const SymbolKey& key) {
  if (2 * (keys_.size() + 1) > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = slot_of(key, mask);; i = (i + 1) & mask) {
    const std::uint32_t at = slots_[i];
    if (at == kFreeSlot) {
      slots_[i] = static_cast<std::uint32_t>(keys_.size());
      keys_.push_back(key);
      return true;
    }
    if (keys_[at] == key) return false;
  }
}

std::vector<SymbolKey> SymbolSet::take_keys() {
  slots_.clear();
  slots_.shrink_to_fit();
  return std::move(keys_);
}

void SymbolSet::grow() {
  const std::size_t capacity = slots_.empty() ? 1024 : slots_.size() * 2;
  slots_.assign(capacity, kFreeSlot);
  const std::size_t mask = capacity - 1;
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    std::size_t i = slot_of(keys_[k], mask);
    while (slots_[i] != kFreeSlot) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(k);
  }
}

PartColumns::PartColumns(const std::vector<std::span<const SymbolKey>>& parts) {
  if (parts.size() <= 1) return;
  for (const auto& part : parts) {
    Range r{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (const SymbolKey& key : part) r.first = std::min(r.first, key.column()), r.last = std::max(r.last, key.column());
    ranges_.push_back(r);
  }
}

bool PartColumns::shared(std::size_t part, int column) const {
  for (std::size_t q = 0; q < ranges_.size(); ++q)
    if (q != part && column >= ranges_[q].first && column <= ranges_[q].last) return true;
  return false;
}

}  // namespace tessel
