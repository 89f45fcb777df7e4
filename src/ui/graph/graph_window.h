#pragma once
// The main window's central widget: the client area the graph is drawn in.
// Drawing goes into a backing image the size of the client area that
// persists between paints; the paint event only shows it. When the client
// area changes size the picture is redrawn (graph or white window).
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "adapters/painter_surface.h"
#include "graph/plot_layout.h"
#include "session/graph_session.h"

namespace tessel {

struct GraphMouseEvent {
  enum class Kind { Press, Release, Move, DoubleClick, Wheel };
  Kind kind = Kind::Move;
  int x = 0;  // client pixels
  int y = 0;
  int buttons = 0;  // kLeftButton | kRightButton | kMiddleButton
  int modifiers = 0;  // kControlKey | kShiftKey
  double wheel_steps = 0;  // Wheel: notches turned, positive away from the user
};
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;
constexpr int kControlKey = 1;
constexpr int kShiftKey = 2;

class GraphWindow : public QWidget {
  Q_OBJECT
 public:
  explicit GraphWindow(QWidget* parent = nullptr);
  ~GraphWindow() override;

  ImageSurface& surface() { return surface_; }
  QImage& backing_image() { return image_; }
  // Handlers are offered each mouse event in the order they were added until
  // one returns true. Returns an id for remove_mouse_handler.
  int add_mouse_handler(std::function<bool(const GraphMouseEvent&)> handler);
  void remove_mouse_handler(int id);
  bool offer_mouse_event(const GraphMouseEvent& event);
  // True once the window has been shown for the first time.
  bool was_shown() const { return was_shown_; }
  // Resizes the backing image to the client area (white) when it differs;
  // returns true when it did.
  bool fit_image_to_client();
  // Redraws the whole picture the way a repaint does: the graph when curves
  // are loaded, the white window otherwise.
  void redraw_picture();
  // The curves whose graph the window shows; without them it stays white.
  void show_curves_of(const CurveStore& store) { store_ = &store; }

  // A rectangle drawn over the picture (the zoom rectangle while the mouse
  // drags it), in client pixels; an empty one removes it. Only the pixels it
  // covers and covered are repainted, the picture itself stays.
  void set_band(const QRect& band);
  QRect band() const { return band_; }

  // The layout of the graph last painted: the pointer is read back through it.
  const PlotLayout& drawn_layout() const { return drawn_; }
  void set_drawn_layout(PlotLayout layout) { drawn_ = std::move(layout); }

  QSize sizeHint() const override { return {640, 480}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void forward(QMouseEvent* event, GraphMouseEvent::Kind kind);
  void schedule_redraw();

  QImage image_;
  ImageSurface surface_;
  QRect band_;
  PlotLayout drawn_;
  const CurveStore* store_ = nullptr;
  bool stale_ = true;
  bool was_shown_ = false;
  bool redrawing_ = false;
  bool redraw_pending_ = false;
  struct Handler {
    int id;
    std::function<bool(const GraphMouseEvent&)> handler;
  };
  std::vector<Handler> handlers_;
  int next_handler_id_ = 1;
};

// The one graph window of the program (created on first use).
GraphWindow* graph_window();
// The surface that draws into the window's backing image.
Surface& window_surface();
// Schedules the widget update that shows what was drawn.
void show_window_surface();
// The graph on the window: laid out for its curves and axis settings (the
// autoscaling's notices given, see settle_log_axes), the side windows
// refreshed, painted, the layout kept as the window's drawn layout and shown.
// `parts` as in CurvePlacement.
void paint_graph_on_window(GraphSession& graph, int parts = 0);
int add_mouse_handler(std::function<bool(const GraphMouseEvent&)> handler);
void remove_mouse_handler(int id);

}  // namespace tessel
