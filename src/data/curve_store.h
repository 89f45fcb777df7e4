#pragma once
// The curve store: every point of every curve, the per-curve attributes and
// the grouping of curves into the numbered sets the user sees and chooses.
//
// Points are packed without gaps in two flat buffers: curve c owns indexes
// first_index[c] .. last_index[c], and first_index[curve_count] is always the
// next free index. Values are double precision; the buffers grow as data
// arrives, up to `point_capacity` values each.
#include <array>
#include <cstdint>
#include <string>
#include <memory>
#include <utility>
#include <vector>

namespace tessel {

constexpr int kMaxCurves = 15;
constexpr int kMaxSets = 15;
constexpr int kMaxSegments = 20;
constexpr int kSetNameLimit = 14;
constexpr std::int64_t kDefaultPointCapacity = 10'000'000;

using Colour = std::uint32_t;  // 0x00BBGGRR
constexpr Colour rgb(int r, int g, int b) {
  return static_cast<Colour>(r & 255) | (static_cast<Colour>(g & 255) << 8) |
         (static_cast<Colour>(b & 255) << 16);
}

// Growing a point buffer leaves the new values uninitialised: every producer
// writes its points before add_curve, and touching tens of megabytes only to
// overwrite them would cost as much as reading the data.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  using std::allocator<T>::allocator;
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    if constexpr (sizeof...(Args) == 0)
      ::new (static_cast<void*>(p)) U;
    else
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using PointBuffer = std::vector<double, DefaultInitAllocator<double>>;

struct CurveExtent {
  double point_count = 0;
  double extent_x_max = 0;
  double extent_y_max = 0;
  double extent_x_min = 0;
  double extent_y_min = 0;
};

struct Curve {
  std::int64_t first_index = 0;
  std::int64_t last_index = 0;
  CurveExtent extent;
  int y_axis = 0;      // 0 or 1
  int plot_style = 0;  // 0 symbols, 1 line, 2 line and symbols
  int symbol = 0;      // belongs to the slot, not to the data
  Colour colour = 0;   // belongs to the slot, not to the data
  // The σ (error) of each point, in the order of the points; empty when the
  // curve has none (a loaded file, a received set, a fitted curve).
  std::vector<double> sigma;
};

struct CurveSet {
  std::string set_name;  // at most 14 characters
  int member_count = 0;
  std::array<std::int64_t, kMaxSegments> segment_lengths{};
  int segment_count = 0;
  bool received = false;  // pushed by a sibling program
};

struct CurveStore {
  PointBuffer x_values;  // size() >= first_index[curve_count]
  PointBuffer y_values;
  std::int64_t point_capacity = kDefaultPointCapacity;

  // One slot past the last curve holds the next free index, hence kMaxCurves + 1.
  std::array<Curve, kMaxCurves + 1> curves{};
  std::array<CurveSet, kMaxSets + 1> sets{};

  int curve_count = 0;
  int max_curves = kMaxCurves;
  int set_count = 0;
  int multi_set_count = 0;

  std::array<int, kMaxCurves> member_visible{};
  std::array<int, kMaxSegments> segment_visible{};
  int current_axis = 0;
  int received_kind = -1;

  int selected_set = 0;
  int selected_curve = 0;
  std::int64_t selected_first = 0;
  std::int64_t selected_last = 0;

  std::int64_t next_free_index() const { return curves[curve_count].first_index; }
  std::int64_t point_count(int c) const { return curves[c].last_index - curves[c].first_index + 1; }
};

// An empty store: no curves, every slot with its symbol and colour.
CurveStore make_curve_store(std::int64_t capacity = kDefaultPointCapacity);

// Takes the start-up size of the point buffers; false when the memory is not
// there (the caller shows notice 84).
bool allocate_point_buffers(CurveStore& store);

// Whether a curve fits after `curves_before` curves (slots and sets).
bool curve_slots_free(const CurveStore& store, int curves_before);
// The notice that refuses one more curve after `curves_before` curves, for
// the caller to show; 0 when it fits.
constexpr int kNoPlaceForCurvesNotice = 115;
int curve_room_notice(const CurveStore& store, int curves_before);

// True when n more points fit after the last curve; grows the buffers so that
// a producer can write x_values/y_values[next_free_index() .. + n - 1]. When
// it fails the producer shows notice 44 (no room for more points).
bool reserve_points(CurveStore& store, std::int64_t n);
// Makes the n points written at the next free index the next curve; `sigma`
// gives their σ in the same order (ignored unless it holds n values). What
// the new curve means for the axes is the caller's (settle_log_axes).
void add_curve(CurveStore& store, std::int64_t n, std::vector<double> sigma = {});
bool curve_has_sigma(const CurveStore& store, int c);
// The σ of the points first..last (store indexes, inclusive) when they all
// belong to one curve that has σ; empty otherwise.
std::vector<double> sigma_of_range(const CurveStore& store, std::int64_t first, std::int64_t last);
void compute_extent(CurveStore& store, int c);
void normalise_order(CurveStore& store, int c);

// What choosing set `set` (from 0) for `purpose` selects: 0 and 1 work on a
// single curve, so a received set of several members is not taken for them;
// 2 takes a whole set. A set that does not exist gives notice 47.
struct SetSelection {
  bool selected = false;
  int notice = 0;
};
SetSelection select_set(CurveStore& store, int set, int purpose);
// Whether choosing a curve needs a question: more than one curve, and not
// just one received set.
bool curve_choice_needs_question(const CurveStore& store);

// Whether some curve is drawn on Y axis `axis`.
bool axis_has_curves(const CurveStore& store, int axis);
// Removes the chosen set (selected_set, starting at selected_curve) with its
// points; later curves move down and take the looks of their new slots.
void remove_selected_set(CurveStore& store);
// Removes every curve and set; the slots keep their looks.
void clear_curves(CurveStore& store);

}  // namespace tessel
