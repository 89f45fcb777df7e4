#pragma once
// The printed data listing of one curve: a header line, an empty line, one
// row per point (running number, x and y with six decimals), lines ended by
// carriage return and line feed, and a form feed at the end.
#include <string>

namespace tessel {

struct CurveStore;

// The listing of curve c of the store.
std::string data_listing_text(const CurveStore& store, int c);

}  // namespace tessel
