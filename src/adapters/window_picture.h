#pragma once
// The client area of a given size as the program shows it, drawn off screen.
#include <QImage>

namespace tessel {

// The empty frame with the toolbar and the graph when curves are loaded, the
// white window otherwise.
QImage render_window_picture(int width, int height);

}  // namespace tessel
