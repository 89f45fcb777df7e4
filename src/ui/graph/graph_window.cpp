#include "ui/graph/graph_window.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPointer>

#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/curve_painter.h"

namespace tessel {

GraphWindow::GraphWindow(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  image_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  image_.fill(Qt::white);
  surface_.set_image(&image_);
}

GraphWindow::~GraphWindow() { surface_.end(); }

int GraphWindow::add_mouse_handler(std::function<bool(const GraphMouseEvent&)> handler) {
  const int id = next_handler_id_++;
  handlers_.push_back({id, std::move(handler)});
  return id;
}

void GraphWindow::remove_mouse_handler(int id) {
  std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

bool GraphWindow::offer_mouse_event(const GraphMouseEvent& event) {
  // A handler may add or remove handlers: walk a copy.
  const std::vector<Handler> current = handlers_;
  for (const Handler& h : current)
    if (h.handler && h.handler(event)) return true;
  return false;
}

bool GraphWindow::fit_image_to_client() {
  const int w = std::max(1, width()), h = std::max(1, height());
  if (image_.width() == w && image_.height() == h) return false;
  surface_.end();
  image_ = QImage(w, h, QImage::Format_RGB32);
  image_.fill(Qt::white);
  surface_.set_image(&image_);
  return true;
}

void GraphWindow::redraw_picture() {
  if (redrawing_) return;
  redrawing_ = true;
  stale_ = false;
  fit_image_to_client();
  if (store_ && store_->curve_count > 0) {
    frontend().redraw_graph();
  } else {
    frontend().show_empty_graph();
  }
  redrawing_ = false;
}

// The redraw after a size change runs from the event loop, not inside the
// paint event: it may show a notice (an axis turned linear), and a dialog
// must not open while the widget paints.
void GraphWindow::schedule_redraw() {
  if (redraw_pending_) return;
  redraw_pending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        redraw_pending_ = false;
        if (!stale_) return;
        redraw_picture();
        update();
      },
      Qt::QueuedConnection);
}

void GraphWindow::paintEvent(QPaintEvent* event) {
  if (stale_ || image_.width() != std::max(1, width()) || image_.height() != std::max(1, height())) {
    stale_ = true;
    schedule_redraw();
  }
  surface_.end();
  QPainter p(this);
  const QRect picture(0, 0, image_.width(), image_.height());
  p.setClipRegion(event->region());
  if (!picture.contains(event->rect())) p.fillRect(rect(), Qt::white);
  p.drawImage(event->rect().topLeft(), image_, event->rect());
  if (!band_.isEmpty()) {
    // Black and white dashes show on any curve colour.
    const QRect r = band_.adjusted(0, 0, -1, -1);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(r);
    QPen dashes(Qt::black, 1, Qt::DashLine);
    p.setPen(dashes);
    p.drawRect(r);
  }
}

void GraphWindow::set_band(const QRect& band) {
  const QRect old = band_;
  band_ = band.normalized();
  if (old == band_) return;
  // Only the outlines change: repaint the edges of the old and new rectangle.
  QRegion dirty;
  for (const QRect& r : {old, band_}) {
    if (r.isEmpty()) continue;
    dirty += QRect(r.left(), r.top(), r.width(), 1);
    dirty += QRect(r.left(), r.bottom(), r.width(), 1);
    dirty += QRect(r.left(), r.top(), 1, r.height());
    dirty += QRect(r.right(), r.top(), 1, r.height());
  }
  update(dirty);
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  stale_ = true;
  schedule_redraw();
}

void GraphWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!was_shown_) {
    was_shown_ = true;
    stale_ = true;
    schedule_redraw();
  }
}

namespace {
int buttons_of(Qt::MouseButtons b) {
  int out = 0;
  if (b & Qt::LeftButton) out |= kLeftButton;
  if (b & Qt::RightButton) out |= kRightButton;
  if (b & Qt::MiddleButton) out |= kMiddleButton;
  return out;
}
int modifiers_of(Qt::KeyboardModifiers m) {
  int out = 0;
  if (m & Qt::ControlModifier) out |= kControlKey;
  if (m & Qt::ShiftModifier) out |= kShiftKey;
  return out;
}
}  // namespace

void GraphWindow::forward(QMouseEvent* event, GraphMouseEvent::Kind kind) {
  GraphMouseEvent e;
  e.modifiers = modifiers_of(event->modifiers());
  e.kind = kind;
  const QPoint pos = event->position().toPoint();
  e.x = pos.x();
  e.y = pos.y();
  // A release reports the button that went up.
  e.buttons = buttons_of(kind == GraphMouseEvent::Kind::Release ? event->button() : event->buttons());
  if (kind == GraphMouseEvent::Kind::Press || kind == GraphMouseEvent::Kind::DoubleClick)
    e.buttons |= buttons_of(event->button());
  if (offer_mouse_event(e)) event->accept();
  else event->ignore();
}

void GraphWindow::mousePressEvent(QMouseEvent* e) { forward(e, GraphMouseEvent::Kind::Press); }
void GraphWindow::mouseReleaseEvent(QMouseEvent* e) { forward(e, GraphMouseEvent::Kind::Release); }
void GraphWindow::mouseMoveEvent(QMouseEvent* e) { forward(e, GraphMouseEvent::Kind::Move); }
void GraphWindow::mouseDoubleClickEvent(QMouseEvent* e) { forward(e, GraphMouseEvent::Kind::DoubleClick); }

void GraphWindow::wheelEvent(QWheelEvent* event) {
  GraphMouseEvent e;
  e.kind = GraphMouseEvent::Kind::Wheel;
  const QPoint pos = event->position().toPoint();
  e.x = pos.x();
  e.y = pos.y();
  e.buttons = buttons_of(event->buttons());
  e.modifiers = modifiers_of(event->modifiers());
  // With Shift some systems turn the wheel into a horizontal one.
  const QPoint angle = event->angleDelta();
  e.wheel_steps = (angle.y() != 0 ? angle.y() : angle.x()) / 120.0;
  if (e.wheel_steps != 0 && offer_mouse_event(e)) event->accept();
  else event->ignore();
}

GraphWindow* graph_window() {
  static QPointer<GraphWindow> window;
  if (!window) window = new GraphWindow();
  return window;
}

Surface& window_surface() {
  GraphWindow* w = graph_window();
  w->fit_image_to_client();
  return w->surface();
}

void show_window_surface() { graph_window()->update(); }

void paint_graph_on_window(GraphSession& graph, int parts) {
  frontend().begin_busy();
  PlotLayout layout = window_layout(graph.store, graph.axes);
  settle_log_axes(graph.axes, layout.autoscaled);
  frontend().show_legend_afresh();
  frontend().refresh_curve_list();
  GraphWindow* window = graph_window();
  paint_graph(window_surface(), window_graph(graph), layout, PaintMode::Auto, parts);
  window->set_drawn_layout(std::move(layout));
  frontend().end_busy();
  show_window_surface();
}

int add_mouse_handler(std::function<bool(const GraphMouseEvent&)> handler) {
  return graph_window()->add_mouse_handler(std::move(handler));
}

void remove_mouse_handler(int id) { graph_window()->remove_mouse_handler(id); }

}  // namespace tessel
