#include "app/window_frontend.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "app/app.h"
#include "app/coordinates_window.h"
#include "app/curves_box.h"
#include "app/dispatch.h"
#include "app/main_window.h"
#include "app/toolbar_window.h"
#include "graph/curve_painter.h"
#include "graph/toolbar_faces.h"
#include "ui/annotation_commands.h"
#include "ui/axis_dialogs.h"
#include "ui/graph/graph_window.h"
#include "ui/graph/view_controller.h"
#include "ui/legend_window.h"

namespace tessel {

void WindowFrontend::redraw_graph() {
  draw_empty_frame();
  paint_graph();
}

void WindowFrontend::redraw_graph_view() {
  const bool kept = std::exchange(side_windows_kept_, true);
  redraw_graph();
  side_windows_kept_ = kept;
}

void WindowFrontend::draw_empty_frame() {
  tessel::draw_empty_frame(window_surface());
  show_window_surface();
}

void WindowFrontend::paint_graph() { paint_graph_on_window(app_.session); }

void WindowFrontend::show_empty_graph() {
  // The graph is gone, and with it the views to go back to.
  forget_views();
  GraphWindow* window = graph_window();
  if (!window->was_shown()) return;
  QSize screen(window->width(), window->height());
  if (QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
    screen = screen.expandedTo(s->size());
  tessel::erase_window(window_surface(), screen.width(), screen.height());
  show_window_surface();
}

void WindowFrontend::refresh_command_state() { tessel::refresh_menu_state(); }

void WindowFrontend::begin_busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void WindowFrontend::end_busy() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

bool WindowFrontend::shows_pointer_coordinates() const { return coordinates_window() != nullptr; }

void WindowFrontend::stop_pointer_coordinates() { tessel::close_coordinates_window(); }

void WindowFrontend::show_pointer_position(int x, int y) { show_coordinates_in_window(app_.session.store, x, y); }

void WindowFrontend::hide_legend() { close_legend_box(); }

void WindowFrontend::legend_changed() { legend_entries_changed(app_.session); }

void WindowFrontend::show_legend_afresh() {
  if (!side_windows_kept_) refresh_legend_box(app_.session);
}

void WindowFrontend::hide_curve_list() {
  if (!side_windows_kept_) close_curves_box_keeping_wish(app_);
}

void WindowFrontend::refresh_curve_list() {
  if (!side_windows_kept_) tessel::refresh_curves_box(app_);
}

void WindowFrontend::draw_button(int index, bool pressed) {
  tessel::draw_button(window_surface(), index, pressed);
  show_window_surface();
}

void WindowFrontend::show_help_mode(bool on) { help_pointer(app_, on); }

void WindowFrontend::explain_button(const std::string& text) { show_help_box(text); }

void WindowFrontend::run_command(int command) {
  dispatch_command(app_, command);
}

void WindowFrontend::set_up_axis_at(int x, int y) { tessel::open_axis_setup(app_, x, y); }

void WindowFrontend::start_annotation_placement() { start_placement_on_window(app_); }

void WindowFrontend::end_annotation_placement() { end_placement_on_window(app_); }

void WindowFrontend::draw_annotations() { draw_annotations_on_window(app_.session); }

void WindowFrontend::erase_annotation(int slot) { erase_annotation_on_window(app_.session, slot); }

int WindowFrontend::choose_annotation() { return choose_annotation_dialog(app_.session.annotations); }

}  // namespace tessel
