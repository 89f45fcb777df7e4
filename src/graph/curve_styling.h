#pragma once
// Colour, symbol and plot style of a chosen curve set: the palette the
// colour dialog offers and the changes its buttons make.
#include <array>

#include "data/curve_store.h"

namespace tessel {

constexpr int kPaletteSize = 15;
constexpr int kSymbolShapes = 8;

// The colours of the colour dialog, in button order. Entries 1 and 12 are
// the same colour.
constexpr std::array<Colour, kPaletteSize> kCurvePalette = {
    rgb(0, 0, 127),   rgb(127, 0, 0),   rgb(0, 0, 0),       rgb(255, 255, 0), rgb(0, 127, 127),
    rgb(0, 0, 255),   rgb(255, 0, 0),   rgb(127, 0, 127),   rgb(127, 127, 127), rgb(127, 127, 0),
    rgb(0, 255, 0),   rgb(0, 255, 255), rgb(127, 0, 0),     rgb(255, 0, 255), rgb(0, 127, 0)};

// The curves of the set chosen last: member_count consecutive curves from
// selected_curve (at least one, never past the last curve).
struct CurveRange {
  int first = 0;
  int count = 0;
};
CurveRange chosen_set_curves(const CurveStore& store);

// Palette entry k for selected_curve.
void set_chosen_curve_colour(CurveStore& store, int k);
// Symbol k for every curve of the chosen set.
void set_chosen_set_symbol(CurveStore& store, int k);
// Commands 3300 (1 line), 3400 (0 symbols), 301 (2 line and symbols): the
// curve chooser, then every curve of the set, then a redraw.
void set_plot_style(CurveStore& store, int style);

}  // namespace tessel
