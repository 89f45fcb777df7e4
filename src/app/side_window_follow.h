#pragma once
// The Curves box, the legend window and the coordinates window keep their
// place relative to the main window: they move with it, and when it becomes
// smaller they are pushed back inside it. The remembered places of the two
// boxes move along while they are closed, so that they reopen in the same
// place relative to the main window.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tessel {

struct App;

// Watches the main window's moves and resizes (start-up; tests call it).
void install_side_window_follow(App&);

// Where a window of `size` whose top-left corner is `corner` goes so that it
// lies inside `area` (its left and top edges win when it is larger).
QPoint keep_inside(QPoint corner, QSize size, const QRect& area);

}  // namespace tessel
