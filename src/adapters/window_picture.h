#pragma once
// The client area of a given size as the program shows it, drawn off screen.
#include <QImage>

#include "session/graph_session.h"

namespace tessel {

// The empty frame with the toolbar and the graph when it has curves, the
// white window otherwise.
QImage render_window_picture(const GraphSession& graph, int width, int height);

}  // namespace tessel
