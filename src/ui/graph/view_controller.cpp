#include "ui/graph/view_controller.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QShortcut>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/main_window.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/curve_painter.h"
#include "ui/graph/graph_window.h"
#include "graph/toolbar.h"
#include "graph/view_navigation.h"

namespace tessel {

namespace {

// Steps of one kind (wheel notches, arrow presses) closer together than this
// count as one change for the history.
constexpr qint64 kGroupMilliseconds = 700;

struct Drag {
  enum class Kind { None, MaybeZoom, Zoom, Pan };
  Kind kind = Kind::None;
  QPoint start;
  GraphView view;     // the view when the drag began
  PlotLayout drawn;   // and the layout it was drawn with
  bool remembered = false;
};

// What the mouse and the keys are doing to the view; lives with the graph window.
class ViewController : public QObject {
 public:
  using QObject::QObject;

  ViewHistory history;
  Drag drag;
  enum class Step { None, Wheel, Arrow };
  Step last_step = Step::None;
  QElapsedTimer since_step;

  // Remembers the view before a change; steps of one kind in quick
  // succession share one entry.
  void remember(Step step, const AxisState& settings) {
    const bool grouped = step != Step::None && step == last_step && since_step.isValid() &&
                         since_step.elapsed() < kGroupMilliseconds;
    if (!grouped) history.push(current_view(settings));
    last_step = step;
    since_step.start();
  }
};

QPointer<ViewController> controller;

ViewController* the_controller() {
  if (!controller) controller = new ViewController(graph_window());
  return controller;
}

AxesWithCurves axes_with_curves(const CurveStore& store) {
  AxesWithCurves with{false, false};
  for (int c = 0; c < store.curve_count; ++c) {
    const int k = store.curves[c].y_axis;
    if (k == 0 || k == 1) with[k] = true;
  }
  return with;
}

LayoutPosition layout_of(QPoint pixel) {
  const GraphWindow* w = graph_window();
  const LayoutScale scale = layout_scale(w->width(), w->height());
  return {pixel.x() * 32.0 / scale.w, pixel.y() * 24.0 / scale.h};
}

bool inside_plot(QPoint pixel) {
  const LayoutPosition p = layout_of(pixel);
  return p.u >= kPlotLeft && p.u <= kPlotLeft + kPlotWidth && p.v >= kPlotTop && p.v <= kPlotBottom;
}

// The graph in the new view; nothing beside it is rebuilt.
void show_view(AxisState& settings, const GraphView& view) {
  apply_view(settings, view);
  frontend().redraw_graph_view();
}

void take(AxisState& settings, const CurveStore& store, const std::optional<GraphView>& view,
          ViewController::Step step) {
  if (!view || store.curve_count <= 0) return;
  the_controller()->remember(step, settings);
  show_view(settings, *view);
}

QRect band_between(QPoint a, QPoint b) { return QRect(a, b).normalized(); }

bool view_mouse(AxisState& settings, const CurveStore& store, const Annotations& annotations,
                const ToolbarState& toolbar, const GraphMouseEvent& e) {
  ViewController* c = the_controller();
  Drag& drag = c->drag;
  const QPoint at(e.x, e.y);
  GraphWindow* window = graph_window();
  switch (e.kind) {
    case GraphMouseEvent::Kind::Press: {
      if (drag.kind != Drag::Kind::None || store.curve_count <= 0 || !inside_plot(at)) return false;
      // A press that places an annotation or ends the help mode is theirs.
      if (toolbar.button_state != 0 || toolbar.help_mode || annotations.annotation_pending) return false;
      if (e.buttons == kLeftButton) drag.kind = Drag::Kind::MaybeZoom;
      else if (e.buttons == kMiddleButton || e.buttons == kRightButton) drag.kind = Drag::Kind::Pan;
      else return false;
      drag.start = at;
      drag.view = current_view(settings);
      drag.drawn = window->drawn_layout();
      drag.remembered = false;
      return false;  // a press is also a click for whoever else wants one
    }
    case GraphMouseEvent::Kind::Move: {
      if (drag.kind == Drag::Kind::None) return false;
      // The release went elsewhere (a box opened meanwhile): the drag is over.
      const int held = drag.kind == Drag::Kind::Pan ? (kMiddleButton | kRightButton) : kLeftButton;
      if (!(e.buttons & held)) {
        drag.kind = Drag::Kind::None;
        window->set_band(QRect());
        return false;
      }
      if (drag.kind == Drag::Kind::MaybeZoom && (at - drag.start).manhattanLength() > kClickSlop)
        drag.kind = Drag::Kind::Zoom;
      if (drag.kind == Drag::Kind::Zoom) {
        window->set_band(band_between(drag.start, at));
      } else if (drag.kind == Drag::Kind::Pan) {
        const LayoutPosition a = layout_of(drag.start), b = layout_of(at);
        const std::optional<GraphView> view =
            pan_by(drag.view, drag.drawn, -(b.u - a.u) / kPlotWidth, (b.v - a.v) / kPlotHeight, axes_with_curves(store));
        if (view && store.curve_count > 0) {
          if (!drag.remembered) c->remember(ViewController::Step::None, settings);
          drag.remembered = true;
          show_view(settings, *view);
        }
      }
      return false;  // the coordinates window follows the pointer as well
    }
    case GraphMouseEvent::Kind::Release: {
      if (drag.kind == Drag::Kind::None) return false;
      const Drag::Kind kind = drag.kind;
      const bool ours = (kind == Drag::Kind::Pan) ? (e.buttons & (kMiddleButton | kRightButton)) != 0
                                                  : (e.buttons & kLeftButton) != 0;
      if (!ours) return false;
      drag.kind = Drag::Kind::None;
      window->set_band(QRect());
      if (kind == Drag::Kind::Zoom && (at - drag.start).manhattanLength() > kClickSlop)
        take(settings, store,
             zoom_to_rectangle(drag.view, drag.drawn, layout_of(drag.start), layout_of(at), axes_with_curves(store)),
             ViewController::Step::None);
      return kind != Drag::Kind::MaybeZoom;
    }
    case GraphMouseEvent::Kind::Wheel: {
      if (store.curve_count <= 0 || drag.kind != Drag::Kind::None || !inside_plot(at)) return false;
      const bool x = !(e.modifiers & kShiftKey), y = !(e.modifiers & kControlKey);
      if (!x && !y) return false;
      const double factor = std::pow(kWheelZoomOut, -e.wheel_steps);
      take(settings, store,
           zoom_around(current_view(settings), window->drawn_layout(), layout_of(at), factor, x, y,
                       axes_with_curves(store)),
           ViewController::Step::Wheel);
      return true;
    }
    case GraphMouseEvent::Kind::DoubleClick:
      return false;
  }
  return false;
}

void add_arrow_key(App& app, QMainWindow* main, Qt::Key key, double right, double up) {
  auto* shortcut = new QShortcut(QKeySequence(key), main);
  shortcut->setObjectName(QStringLiteral("pan_%1").arg(QKeySequence(key).toString()));
  QObject::connect(shortcut, &QShortcut::activated, shortcut,
                   [&app, right, up] { pan_view_by_share(app, right, up); });
}

constexpr CommandEntry kCommands[] = {
    {Command::round_numbers, false, &round_numbers_command},
    {Command::previous_view, false, &previous_view, Usable::with_curves},
    {Command::whole_graph, false, &whole_graph_view, Usable::with_curves},
};

}  // namespace

CommandList view_commands() { return kCommands; }

void install_view_controller(App& app) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  the_controller();
  add_mouse_handler([&app](const GraphMouseEvent& e) {
    return view_mouse(app.session.axes, app.session.store, app.session.annotations, app.toolbar, e);
  });
  if (QMainWindow* main = main_window()) {
    add_arrow_key(app, main, Qt::Key_Left, -kArrowShare, 0);
    add_arrow_key(app, main, Qt::Key_Right, kArrowShare, 0);
    add_arrow_key(app, main, Qt::Key_Up, 0, kArrowShare);
    add_arrow_key(app, main, Qt::Key_Down, 0, -kArrowShare);
  }
}

void previous_view(App& app) {
  if (app.session.store.curve_count <= 0) return;
  ViewController* c = the_controller();
  const std::optional<GraphView> view = c->history.pop();
  c->last_step = ViewController::Step::None;
  if (view) show_view(app.session.axes, *view);
}

void whole_graph_view(App& app) {
  if (app.session.store.curve_count <= 0) return;
  AxisState& settings = app.session.axes;
  const GraphView automatic = automatic_view(settings);
  if (automatic == current_view(settings)) return;
  take(settings, app.session.store, automatic, ViewController::Step::None);
}

void pan_view_by_share(App& app, double right, double up) {
  const CurveStore& store = app.session.store;
  if (store.curve_count <= 0) return;
  AxisState& settings = app.session.axes;
  take(settings, store,
       pan_by(current_view(settings), graph_window()->drawn_layout(), right, up, axes_with_curves(store)),
       ViewController::Step::Arrow);
}

void round_numbers_command(App& app) {
  AxisState& settings = app.session.axes;
  settings.round_ticks = settings.round_ticks ? 0 : 1;
  set_menu_check(kRoundNumbersCommand, settings.round_ticks != 0);
  if (app.session.store.curve_count > 0) redraw_graph();
}

int remembered_view_count() { return static_cast<int>(the_controller()->history.size()); }

void forget_views() {
  the_controller()->history.clear();
  the_controller()->last_step = ViewController::Step::None;
}

}  // namespace tessel
