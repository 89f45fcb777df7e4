#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/messages.h"
#include "data/curve_store.h"
#include "base/frontend.h"
#include "graph/annotations.h"
#include "session/graph_session.h"
#include "graph/toolbar.h"

using namespace tessel;

TEST(ToolbarHit, ButtonsAreHitOnTheColumnsAndRowsTheirFacesAreDrawnOn) {
  struct Case { int x, y, button; };
  const Case cases[] = {
      // Button i is columns 27i+1 .. 27i+26 and rows 2 .. 30; the columns 27i between are nobody's.
      {0, 10, -1},  {1, 10, 0},    {26, 10, 0},   {27, 10, -1},  {28, 10, 1},   {296, 10, 10},
      {297, 10, -1}, {298, 10, 11}, {323, 10, 11}, {324, 10, -1}, {400, 10, -1}, {10, 1, -1},
      {10, 2, 0},   {10, 30, 0},   {10, 31, -1},  {10, 200, -1}, {-5, 10, -1},  {10, -3, -1},
      // The middle of the drawn Delete graph and Help faces, whatever the window size.
      {283, 16, 10}, {310, 16, 11},
  };
  for (const auto& c : cases) EXPECT_EQ(button_at({c.x, c.y}), c.button) << "(" << c.x << ", " << c.y << ")";
}

TEST(ToolbarHit, StripCoversTheButtonsAndTheColumnsBetweenThem) {
  EXPECT_TRUE(in_toolbar_strip({27, 10}));
  EXPECT_TRUE(in_toolbar_strip({0, 10}));
  EXPECT_TRUE(in_toolbar_strip({323, 30}));
  EXPECT_FALSE(in_toolbar_strip({324, 10}));
  EXPECT_FALSE(in_toolbar_strip({10, 31}));
  EXPECT_FALSE(in_toolbar_strip({10, 1}));
}

TEST(ToolbarHit, LayoutBandForAnnotationPlacement) {
  struct Case { int w, h, lx, ly; bool in; };
  const Case cases[] = {
      {640, 480, 27, 10, true},    {640, 480, 323, 10, true},  {640, 480, 324, 10, false},
      {640, 480, 10, 1, false},    {640, 480, 10, 30, true},   {640, 480, 10, 31, false},
      // 1280 x 960: 864 / 64 = 13 and 744 / 48 = 15 layout units.
      {1280, 960, 155, 10, true},  {1280, 960, 156, 10, false}, {1280, 960, 10, 14, true},
      {1280, 960, 10, 15, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(in_toolbar_band({c.lx, c.ly}, layout_scale(c.w, c.h)), c.in) << c.w << "x" << c.h << " " << c.lx << ", " << c.ly;
}

TEST(ToolbarHit, PointerPixelsToLayoutUnits) {
  struct Case { int w, h, px, py, lx, ly; };
  const Case cases[] = {
      {640, 480, 55, 387, 55, 387},   {650, 490, 55, 387, 55, 387},  {1280, 960, 110, 774, 55, 387},
      {1280, 960, 111, 775, 55, 387}, {1024, 768, 283, 16, 177, 10}, {1920, 1080, 27, 30, 9, 13},
  };
  for (const auto& c : cases) {
    const LayoutPoint p = layout_point(c.px, c.py, layout_scale(c.w, c.h));
    EXPECT_EQ(p.x, c.lx) << c.w << "x" << c.h;
    EXPECT_EQ(p.y, c.ly) << c.w << "x" << c.h;
  }
}

TEST(ToolbarHit, TinyClientAreasDoNotDivideByZero) {
  const LayoutScale s = layout_scale(5, 7);
  EXPECT_EQ(s.w, 1);
  EXPECT_EQ(s.h, 1);
  const LayoutPoint p = layout_point(3, 3, s);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 72);
}

namespace {

// Records what the toolbar asks of the program.
class ToolbarWindow : public Frontend {
 public:
  ToolbarWindow(std::vector<std::string>& log, std::function<void(int)>& on_command)
      : log_(log), on_command_(on_command) {}
  void draw_button(int i, bool pressed) override { log_.push_back((pressed ? "down " : "up ") + std::to_string(i)); }
  void end_annotation_placement() override { log_.push_back("annotation dropped"); }
  void show_help_mode(bool on) override { log_.push_back(on ? "help cursor on" : "help cursor off"); }
  void explain_button(const std::string& text) override { log_.push_back("help: " + text); }
  void run_command(int id) override {
    log_.push_back("command " + std::to_string(id));
    if (on_command_) on_command_(id);
  }
  void set_up_axis_at(int x, int y) override { log_.push_back("axis setup " + numbers(x, y)); }
  void show_pointer_position(int x, int y) override { log_.push_back("coordinates " + numbers(x, y)); }
  bool shows_pointer_coordinates() const override { return coordinates_open; }
  bool coordinates_open = false;

 private:
  static std::string numbers(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
  std::vector<std::string>& log_;
  std::function<void(int)>& on_command_;
};

class ToolbarMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    notice_log().clear();
    previous_ = set_frontend(&window_);
  }
  void TearDown() override { set_frontend(previous_); }

  // Pixel positions in a 640 x 480 client area, where layout units are pixels.
  static PointerPixel centre_of(int button) { return {27 * button + 13, 15}; }
  // Each press finds a text waiting to be placed: one on the strip drops it.
  bool down(PointerPixel p) {
    at = p;
    graph.annotations.annotation_pending = 1;
    return toolbar_left_down(toolbar, graph_parts(graph), p);
  }
  bool move(PointerPixel p) {
    at = p;
    return toolbar_pointer_move(toolbar, graph_parts(graph), p, scale);
  }
  // Released where the pointer last was.
  bool up() { return toolbar_left_up(toolbar, graph_parts(graph), at, scale); }
  void click(int button) {
    down(centre_of(button));
    up();
  }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  GraphSession graph{1000};
  CurveStore& store = graph.store;
  LayoutScale scale = layout_scale(640, 480);
  PointerPixel at;
  std::vector<std::string> log;
  std::function<void(int)> on_command;
  ToolbarState toolbar;
  ToolbarWindow window_{log, on_command};
  Frontend* previous_ = nullptr;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(ToolbarMachine, ClickRunsTheButtonsCommand) {
  struct Case { int button; int command; };
  const Case cases[] = {{0, 100}, {1, 300}, {2, 900}, {3, 229}, {4, 3000},
                        {5, 3100}, {6, 3700}, {7, 3200}, {10, 4000}};
  for (const auto& c : cases) {
    EXPECT_TRUE(down(centre_of(c.button)));
    EXPECT_EQ(toolbar.button_state, 1);
    EXPECT_TRUE(up());
    const std::string b = std::to_string(c.button);
    EXPECT_EQ(take(), (Log{"annotation dropped", "down " + b, "up " + b, "command " + std::to_string(c.command)}))
        << "button " << c.button;
    EXPECT_EQ(toolbar.button_state, 0);
  }
}

TEST_F(ToolbarMachine, MovingOffAndReleasingRunsNothing) {
  down(centre_of(3));
  EXPECT_TRUE(move({27 * 4 + 5, 15}));   // onto the next button
  EXPECT_EQ(toolbar.button_state, -1);
  EXPECT_TRUE(move({27 * 4 + 9, 15}));   // still off: no second release drawing
  EXPECT_TRUE(up());
  EXPECT_EQ(take(), (Log{"annotation dropped", "down 3", "up 3"}));
  EXPECT_EQ(toolbar.button_state, 0);
}

TEST_F(ToolbarMachine, MovingBackBeforeReleasingRunsIt) {
  down(centre_of(3));
  move({27 * 3 + 13, 31});                 // below the button rows
  move({27 * 3 + 13, 30});                 // back on it
  up();
  EXPECT_EQ(take(), (Log{"annotation dropped", "down 3", "up 3", "down 3", "up 3", "command 229"}));
}

TEST_F(ToolbarMachine, LeavingThroughTheTopRowOrTheBoundaryColumnReleasesTheButton) {
  const PointerPixel off[] = {{27 * 3 + 13, 1}, {27 * 3, 15}, {27 * 4, 15}};
  for (const auto& p : off) {
    down(centre_of(3));
    move(p);
    up();
    EXPECT_EQ(take(), (Log{"annotation dropped", "down 3", "up 3"})) << p.x << ", " << p.y;
  }
}

TEST_F(ToolbarMachine, ReleaseAwayFromTheButtonRunsNothingEvenWithoutAMoveBefore) {
  down(centre_of(3));
  EXPECT_TRUE(toolbar_left_up(toolbar, graph_parts(graph), {300, 200}, scale));
  EXPECT_EQ(take(), (Log{"annotation dropped", "down 3", "up 3"}));
  EXPECT_EQ(toolbar.button_state, 0);
  down(centre_of(3));
  // Elsewhere on the same button.
  EXPECT_TRUE(toolbar_left_up(toolbar, graph_parts(graph), {27 * 3 + 2, 29}, scale));
  EXPECT_EQ(take().back(), "command 229");
}

TEST_F(ToolbarMachine, PressOnTheBoundaryColumnPressesNeither) {
  EXPECT_TRUE(down({27, 15}));
  EXPECT_EQ(toolbar.button_state, 0);
  EXPECT_FALSE(up());
  EXPECT_EQ(take(), (Log{"annotation dropped"}));
}

TEST_F(ToolbarMachine, PressesOutsideTheStripBelongToTheGraph) {
  EXPECT_FALSE(down({300, 200}));
  EXPECT_FALSE(up());
  EXPECT_TRUE(take().empty());
}

TEST_F(ToolbarMachine, MovesWithNoButtonHeldShowTheCoordinates) {
  store.curve_count = 1;
  window_.coordinates_open = true;
  EXPECT_FALSE(move({300, 200}));
  EXPECT_EQ(take(), (Log{"coordinates 300 200"}));
  scale = layout_scale(1280, 960);  // the display gets layout units
  EXPECT_FALSE(move({601, 401}));
  EXPECT_EQ(take(), (Log{"coordinates 300 200"}));
  scale = layout_scale(640, 480);
  down(centre_of(1));
  take();
  move({300, 200});
  EXPECT_EQ(take(), (Log{"up 1"}));  // a held button swallows the moves
}

TEST_F(ToolbarMachine, HelpModeExplainsAButtonInsteadOfRunningIt) {
  click(kHelpButton);
  EXPECT_EQ(toolbar.help_mode, true);
  EXPECT_EQ(take(), (Log{"annotation dropped", "down 11", "up 11", "help cursor on"}));
  click(10);
  EXPECT_EQ(take(), (Log{"annotation dropped", "down 10", "up 10", "help cursor off",
                         "help: Deletes the current graph."}));
  EXPECT_EQ(toolbar.help_mode, false);
  click(10);  // help mode is over: the button acts again
  EXPECT_EQ(take().back(), "command 4000");
}

TEST_F(ToolbarMachine, EveryButtonHasItsHelpText) {
  const char* texts[] = {
      "Loads a set of data from an ASCII file.",
      "Saves a given set of data.",
      "Prints the current graph.",
      "Shows information about the current fitting session.",
      "Selects the default colors for curves in the current graph.",
      "Selects the default symbols for curves on the current graph.",
      "Selects font attributes.",
      "Activates/deactivates the grid.",
      "Changes X-axis configuration.",
      "Changes Y-axis configuration.",
      "Deletes the current graph.",
  };
  for (int i = 0; i <= 10; ++i) {
    click(kHelpButton);
    take();
    click(i);
    const Log got = take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), std::string("help: ") + texts[i]) << "button " << i;
    EXPECT_EQ(toolbar.help_mode, false);
  }
  EXPECT_TRUE(notice_log().empty());  // the axis buttons explain themselves even without curves
}

TEST_F(ToolbarMachine, HelpModeEndsWithoutEffectOnAClickOutsideTheStrip) {
  click(kHelpButton);
  take();
  EXPECT_TRUE(down({300, 200}));  // consumed: the graph does not see it
  EXPECT_EQ(toolbar.help_mode, false);
  EXPECT_EQ(take(), (Log{"help cursor off"}));
}

TEST_F(ToolbarMachine, HelpButtonAgainSwitchesHelpModeOff) {
  click(kHelpButton);
  click(kHelpButton);
  EXPECT_EQ(toolbar.help_mode, false);
  const Log got = take();
  EXPECT_EQ(got.back(), "help cursor off");
}

TEST_F(ToolbarMachine, HelpModeSurvivesAPressBetweenButtonsAndAReleaseOffTheButton) {
  click(kHelpButton);
  down({27 * 2, 15});  // boundary column
  up();
  EXPECT_EQ(toolbar.help_mode, true);
  down(centre_of(2));
  move({300, 200});
  up();
  EXPECT_EQ(toolbar.help_mode, true);
  click(2);
  EXPECT_EQ(toolbar.help_mode, false);
  EXPECT_EQ(take().back(), "help: Prints the current graph.");
}

TEST_F(ToolbarMachine, AxisButtonsNeedCurves) {
  click(8);
  click(9);
  ASSERT_EQ(notice_log().size(), 2u);
  EXPECT_EQ(notice_log()[0].number, 30);
  EXPECT_EQ(notice_log()[1].text, "No curves loaded");
  for (const auto& line : take()) EXPECT_EQ(line.find("axis setup"), std::string::npos) << line;

  store.curve_count = 1;
  click(8);
  EXPECT_EQ(take().back(), "axis setup 80 388");
  click(9);
  EXPECT_EQ(take().back(), "axis setup 55 80");
  EXPECT_EQ(notice_log().size(), 2u);
}

TEST_F(ToolbarMachine, ButtonsAreIgnoredWhileAnActionRuns) {
  // A click that reaches the toolbar while a command's dialog is open.
  on_command = [this](int) {
    EXPECT_EQ(toolbar.button_busy, true);
    click(1);
  };
  click(0);
  on_command = nullptr;
  int commands = 0;
  for (const auto& line : take()) commands += line.rfind("command", 0) == 0;
  EXPECT_EQ(commands, 1);
  EXPECT_EQ(toolbar.button_busy, false);
  click(1);
  EXPECT_EQ(take().back(), "command 300");
}

TEST_F(ToolbarMachine, BusyIsClearedWhenTheActionThrows) {
  on_command = [](int) { throw std::runtime_error("failed"); };
  EXPECT_THROW(click(0), std::runtime_error);
  EXPECT_EQ(toolbar.button_busy, false);
}
