#include "output/data_listing.h"

#include <string>

#include "base/numbers.h"
#include "data/curve_store.h"

namespace tessel {

std::string data_listing_text(const CurveStore& store, int c) {
  std::string out = "   Data #   X-axis     Y-axis\r\n\r\n";
  if (c < 0 || c >= store.curve_count) return out + "\f";
  const Curve& curve = store.curves[c];
  std::int64_t number = 1;
  for (std::int64_t i = curve.first_index; i <= curve.last_index; ++i, ++number) {
    out += "    " + std::to_string(number) + "       " + format_fixed(store.x_values[i], 6) + "       " +
           format_fixed(store.y_values[i], 6) + "\r\n";
  }
  return out + "\f";
}

}  // namespace tessel
