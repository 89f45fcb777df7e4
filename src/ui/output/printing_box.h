#pragma once
// The small boxes the output commands show: PRINTING ("Printing graph.",
// no buttons) while a graph is printed, and PREVIEW (one button) that holds
// the preview on screen until it is pressed.
#include <QPoint>
#include <QSize>

class QDialog;

namespace tessel {

void open_printing_box();
void close_printing_box();
QDialog* printing_box();  // nullptr while closed

// Runs the PREVIEW box, its top-left corner at `where` on the screen, until
// its button (1) or Escape (0) ends it.
int run_preview_box(const QPoint& where);
// The size of the PREVIEW box in pixels.
QSize preview_box_size();
constexpr int kPreviewBoxGap = 6;  // pixels between the page and the box
// The PREVIEW box while it runs (tests press its button), else nullptr.
QDialog* preview_box();

}  // namespace tessel
