// Installs the graph drawing on the main window at start-up: the second step
// of every redraw (the graph itself) and the white window shown while no
// curves are loaded.
#include <QGuiApplication>
#include <QScreen>

#include "app/app.h"
#include "app/main_window.h"
#include "base/ui_hooks.h"
#include "graph/curve_painter.h"
#include "ui/graph/graph_startup.h"
#include "ui/graph/graph_window.h"
#include "ui/graph/view_controller.h"

namespace tessel {

namespace {

void erase_graph_window() {
  // The graph is gone, and with it the views to go back to.
  forget_views();
  GraphWindow* window = graph_window();
  if (!window->was_shown()) return;
  QSize screen(window->width(), window->height());
  if (QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
    screen = screen.expandedTo(s->size());
  erase_window(window_surface(), screen.width(), screen.height());
  show_window_surface();
}

}  // namespace

void install_graph_drawing(App& app) {
  redraw_steps().paint_graph = [&app] { paint_graph_on_window(app.session); };
  ui_hooks().erase_window = &erase_graph_window;
}

}  // namespace tessel
