#pragma once
// Entering, placing and deleting annotations. The text is asked first; the
// annotation is pending until a click in the plot area places it (or any
// other click drops it). What needs the window (mouse capture, the "TEXT"
// cursor, drawing over the current picture) goes through the Frontend.
#include "graph/annotations.h"
#include "graph/graph_texts.h"
#include "graph/plot_layout.h"
#include "graph/surface.h"

namespace tessel {

// The plot area for placement, strict bounds: 54 < x < 504, 74 < y < 388.
bool in_placement_area(int x, int y);

// Command 3906: "No curves loaded", "No place for more annotations", the
// question "Annotation?"; a non-empty answer (first 19 characters) becomes
// the pending text. Returns true when an annotation is now pending.
bool begin_annotation(Annotations& annotations, CurveStore& store);
// A left-button press at layout point (x, y) while one is pending. A press
// in the toolbar band is the toolbar's (`in_toolbar` true): the placement is
// cancelled and false returned so the toolbar handles it. Otherwise places
// inside the plot area or cancels outside it; returns true when placed.
// `drawn` is the layout of the picture the press was made on.
bool annotation_press(Annotations& annotations, CurveStore& store, int x, int y, bool in_toolbar,
                      const PlotLayout& drawn);
// Stores the pending annotation at (x, y) of the drawn layout with the
// store's current Y axis.
void place_annotation(Annotations& annotations, const CurveStore& store, int x, int y, const PlotLayout& drawn);
// Drops the pending text.
void cancel_annotation(Annotations& annotations);
// Command 3904.
void delete_annotation(Annotations& annotations, CurveStore& store);
// Writes annotation `slot` once more where it is drawn, in white on a
// transparent background with the annotation font: on the window it erases
// the text and leaves whatever it covered blank until the next redraw.
void erase_annotation_on(Surface& surface, const GraphTexts& texts, const Annotations& annotations, int slot,
                         const PlotLayout& drawn);
// Removes annotation number n (1..count), moving the later ones up; false
// when n is out of range.
bool remove_annotation(Annotations& annotations, int n);

}  // namespace tessel
