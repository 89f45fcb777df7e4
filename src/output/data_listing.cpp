#include "output/data_listing.h"

#include <cstdio>

#include "data/curve_store.h"

namespace tessel {

std::string data_listing_text(int c) {
  std::string out = "   Data #   X-axis     Y-axis\r\n\r\n";
  if (c < 0 || c >= store.curve_count) return out + "\f";
  const Curve& curve = store.curves[c];
  char row[768];  // room for %f of the largest doubles
  std::int64_t number = 1;
  for (std::int64_t i = curve.first_index; i <= curve.last_index; ++i, ++number) {
    std::snprintf(row, sizeof row, "    %lld       %f       %f\r\n", static_cast<long long>(number),
                  store.x_values[i], store.y_values[i]);
    out += row;
  }
  return out + "\f";
}

}  // namespace tessel
