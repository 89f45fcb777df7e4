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
  // The Curves box and the legend window are left as they are: they show
  // nothing that depends on the view.
  void redraw_graph_view() override;
  virtual void draw_empty_frame();
  virtual void paint_graph();
  void show_empty_graph() override;
  void refresh_command_state() override;
  void begin_busy() override;
  void end_busy() override;

  bool shows_pointer_coordinates() const override;
  void stop_pointer_coordinates() override;
  void show_pointer_position(int x, int y) override;
  void hide_legend() override;
  void legend_changed() override;
  void show_legend_afresh() override;
  void hide_curve_list() override;
  void refresh_curve_list() override;

  void draw_button(int index, bool pressed) override;
  void show_help_mode(bool on) override;
  void explain_button(const std::string& text) override;
  void run_command(int command) override;
  void set_up_axis_at(int x, int y) override;

  void start_annotation_placement() override;
  void end_annotation_placement() override;
  void draw_annotations() override;
  void erase_annotation(int slot) override;
  int choose_annotation() override;

 private:
  App& app_;
  bool side_windows_kept_ = false;  // while a new view is drawn
};

}  // namespace tessel
