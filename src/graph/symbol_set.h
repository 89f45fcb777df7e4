#pragma once
// The distinct symbols of a curve. A symbol is fixed by its centre pixel and
// the pixels of its offset points around it; drawing the same one again in
// the same colour changes nothing as long as only that colour is drawn in
// between, which holds within one curve. Vector surfaces (metafile, PDF,
// SVG, printer) keep every call they get, so a curve's copies are left out
// before they reach the surface.
#include <cstdint>
#include <span>
#include <vector>

#include "graph/symbols.h"

namespace tessel {

struct SymbolKey {
  std::uint64_t centre = 0;   // x in the high, y in the low 32 bits
  std::uint64_t offsets = 0;  // six offsets from the centre, 10 bits each
  bool operator==(const SymbolKey& o) const { return centre == o.centre && offsets == o.offsets; }
  int column() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(centre >> 32)); }
};

// The geometry with only what draw_symbol uses for `symbol` kept; the other
// entries take the value of a used neighbour, so that two points whose
// symbols are drawn alike get equal geometries (a square ignores its centre).
SymbolGeometry drawn_part(const SymbolGeometry& g, int symbol);

// False when an offset is too far from the centre to be packed (such a
// symbol is drawn without looking for copies).
bool symbol_key(const SymbolGeometry& g, SymbolKey& key);
SymbolGeometry symbol_of_key(const SymbolKey& key);

// An open-addressing set of keys that keeps them in the order they first
// came; insert tells whether a key is new. The table holds indexes into
// that list, a quarter of a key each, so that the set of a curve's millions
// of symbols costs little more than the list.
class SymbolSet {
 public:
  bool insert(const SymbolKey& key);
  // Room for `n` keys without growing.
  void reserve(std::size_t n);
  std::size_t size() const { return keys_.size(); }
  // The keys in the order they first came; the set is left empty.
  std::vector<SymbolKey> take_keys();

 private:
  void grow();
  std::vector<SymbolKey> keys_;
  std::vector<std::uint32_t> slots_;  // free slots hold kFreeSlot
};

// The columns each part of a curve's keys reaches. Two parts can share a
// key only in a column both reach; as a curve's x rises, that is a column
// where they meet, and most keys need no look-up.
class PartColumns {
 public:
  explicit PartColumns(const std::vector<std::span<const SymbolKey>>& parts);
  // Another part reaches `column` too.
  bool shared(std::size_t part, int column) const;

 private:
  struct Range {
    int first, last;
  };
  std::vector<Range> ranges_;
};

}  // namespace tessel
