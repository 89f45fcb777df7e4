#pragma once
// The program's front end: what the widget-free core asks of the windows,
// answered by the main window, the graph window, the toolbar, the side
// windows and the annotation placement.
#include "base/frontend.h"

namespace tessel {

struct App;

class WindowFrontend : public Frontend {
 public:
  // The toolbar's buttons run commands of `app`.
  explicit WindowFrontend(App& app) : app_(app) {}
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  // A redraw is the empty frame with the toolbar, then the graph.
  void redraw_graph() override;
  virtual void draw_empty_frame();
  virtual void paint_graph();
  void erase_window() override;
  void refresh_menu_state() override;
  void show_wait_cursor() override;
  void show_arrow_cursor() override;

  bool coordinates_window_open() const override;
  void close_coordinates_window() override;
  void show_coordinates(int x, int y) override;
  void close_legend_window() override;
  void legend_changed() override;
  void refresh_legend_window() override;
  void close_curves_box_wanted() override;
  void refresh_curves_box() override;

  void draw_button(int index, bool pressed) override;
  void help_cursor(bool on) override;
  void show_button_help(const std::string& text) override;
  void run_command(int command) override;
  void open_axis_setup(int x, int y) override;

  void start_annotation_placement() override;
  void end_annotation_placement() override;
  void draw_annotations() override;
  void erase_annotation(int slot) override;
  int choose_annotation() override;

 private:
  App& app_;
};

// While one is alive, redraws leave the Curves box and the legend window as
// they are (a new view of the graph changes nothing they show).
class SideWindowsKept {
 public:
  SideWindowsKept();
  ~SideWindowsKept();
  SideWindowsKept(const SideWindowsKept&) = delete;
  SideWindowsKept& operator=(const SideWindowsKept&) = delete;
};

}  // namespace tessel
