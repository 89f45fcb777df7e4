#pragma once
// Front ends for the core tests. RecordingFrontend records each request, in
// order, by name (with its numbers), and answers the annotation chooser with
// `annotation_choice`; FrontendScope installs one while it is alive.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/frontend.h"

namespace tessel::test_support {

class RecordingFrontend : public Frontend {
 public:
  std::vector<std::string> calls;
  int annotation_choice = -1;

  int count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
  // The calls so far, and a fresh record.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }

  void redraw_graph() override { calls.push_back("redraw"); }
  void show_empty_graph() override { calls.push_back("erase"); }
  void refresh_command_state() override { calls.push_back("menu"); }
  void begin_busy() override { calls.push_back("wait cursor"); }
  void end_busy() override { calls.push_back("arrow cursor"); }
  void stop_pointer_coordinates() override { calls.push_back("coordinates"); }
  void show_pointer_position(int x, int y) override { calls.push_back("coordinates " + numbers(x, y)); }
  void hide_legend() override { calls.push_back("legend"); }
  void legend_changed() override { calls.push_back("legend changed"); }
  void show_legend_afresh() override { calls.push_back("legend refresh"); }
  void hide_curve_list() override { calls.push_back("curves box"); }
  void refresh_curve_list() override { calls.push_back("curves box refresh"); }
  void draw_button(int index, bool pressed) override {
    calls.push_back((pressed ? "down " : "up ") + std::to_string(index));
  }
  void show_help_mode(bool on) override { calls.push_back(on ? "help cursor on" : "help cursor off"); }
  void explain_button(const std::string& text) override { calls.push_back("help: " + text); }
  void run_command(int command) override { calls.push_back("command " + std::to_string(command)); }
  void set_up_axis_at(int x, int y) override { calls.push_back("axis setup " + numbers(x, y)); }
  void start_annotation_placement() override { calls.push_back("start"); }
  void end_annotation_placement() override { calls.push_back("end"); }
  void draw_annotations() override { calls.push_back("draw"); }
  void erase_annotation(int slot) override { calls.push_back("erase " + std::to_string(slot)); }
  int choose_annotation() override {
    calls.push_back("choose");
    return annotation_choice;
  }

 private:
  static std::string numbers(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
};

// Counts the redraws of the graph into `redraws` and does nothing else.
class RedrawCounter : public Frontend {
 public:
  explicit RedrawCounter(int& redraws) : redraws_(redraws) {}
  void redraw_graph() override { ++redraws_; }

 private:
  int& redraws_;
};

// Runs what a test gives it for a redraw and for the erase of the window.
class DrawingFrontend : public Frontend {
 public:
  std::function<void()> on_redraw;
  std::function<void()> on_erase;
  void redraw_graph() override {
    if (on_redraw) on_redraw();
  }
  void show_empty_graph() override {
    if (on_erase) on_erase();
  }
};

// Installs a front end for its lifetime and puts back the one it replaced.
class FrontendScope {
 public:
  explicit FrontendScope(Frontend& frontend) : previous_(set_frontend(&frontend)) {}
  ~FrontendScope() { set_frontend(previous_); }
  FrontendScope(const FrontendScope&) = delete;
  FrontendScope& operator=(const FrontendScope&) = delete;

 private:
  Frontend* previous_;
};

}  // namespace tessel::test_support
