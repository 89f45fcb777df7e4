#pragma once
namespace tessel {

struct App;

// Installs the graph drawing on the main window (start-up): the second step
// of every redraw (the graph itself) and the white window shown while no
// curves are loaded.
void install_graph_drawing(App&);

}  // namespace tessel
