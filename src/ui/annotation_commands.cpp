#include "ui/annotation_commands.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QPixmap>
#include <QWindow>
#include <memory>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "graph/annotation_editing.h"
#include "graph/annotations.h"
#include "graph/graph_text_painter.h"
#include "graph/toolbar.h"
#include "ui/edit_commands.h"
#include "ui/edit_support.h"
#include "ui/graph/graph_window.h"
#include "session/graph_session.h"

namespace tessel {

namespace {

constexpr int kAnnotationList = 1000;
bool cursor_shown = false;

}  // namespace

void start_placement_on_window() {
  GraphWindow* window = graph_window();
  window->setCursor(text_cursor());
  if (window->isVisible()) window->grabMouse(text_cursor());
  cursor_shown = true;
}

void end_placement_on_window() {
  GraphWindow* window = graph_window();
  window->releaseMouse();
  window->unsetCursor();
  cursor_shown = false;
}

void draw_annotations_on_window(const GraphSession& graph) {
  draw_annotations(window_surface(), graph.texts, graph.annotations, graph_window()->drawn_layout());
  show_window_surface();
}

void erase_annotation_on_window(const GraphSession& graph, int slot) {
  erase_annotation_on(window_surface(), graph.texts, graph.annotations, slot, graph_window()->drawn_layout());
  show_window_surface();
}

// TEXTO: the number of the selected line from 1, 0 with none, -1 cancelled.
int choose_annotation_dialog(const Annotations& annotations) {
  std::unique_ptr<TemplateDialog> dialog(build_dialog("TEXTO"));
  if (!dialog) return -1;
  label_cancel_button(dialog.get());
  QListWidget* list = dialog_control<QListWidget>(dialog.get(), kAnnotationList);
  if (list) {
    for (int j = 0; j < annotations.annotation_count; ++j)
      list->addItem(from_graph_text(annotations.annotation_text[j]));
    TemplateDialog* d = dialog.get();
    QObject::connect(list, &QListWidget::itemDoubleClicked, d, [d, list] {
      if (!list->selectedItems().isEmpty()) d->accept();
    });
  }
  if (dialog->exec() != QDialog::Accepted) return -1;
  if (!list || list->selectedItems().isEmpty()) return 0;
  return list->currentRow() + 1;
}

namespace {

// While a text waits to be placed the graph window holds the mouse, and a
// held mouse takes the clicks meant for any other window. A dialog opened
// from the keyboard meanwhile (a menu command) could then not be used with
// the mouse: the hold is let go while a modal window blocks the main window
// and taken again when it closes with the text still waiting.
class PlacementHoldKeeper : public QObject {
 public:
  PlacementHoldKeeper(QObject* parent, const Annotations& annotations) : QObject(parent), annotations_(annotations) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (!cursor_shown || (type != QEvent::WindowBlocked && type != QEvent::WindowUnblocked)) return false;
    GraphWindow* window = graph_window();
    if (!window || watched != window->window()->windowHandle()) return false;
    if (type == QEvent::WindowBlocked)
      window->releaseMouse();
    else if (annotations_.annotation_pending && window->isVisible())
      window->grabMouse(text_cursor());
    return false;
  }

 private:
  const Annotations& annotations_;
};

bool annotation_mouse(GraphSession& graph, const GraphMouseEvent& e) {
  if (e.kind != GraphMouseEvent::Kind::Press) return false;
  // The pending text can vanish without a press (the graph deleted from the
  // keyboard): the pointer and the captured mouse go with it.
  if (!graph.annotations.annotation_pending) {
    if (cursor_shown) end_placement_on_window();
    return false;
  }
  if (!(e.buttons & kLeftButton)) return false;
  GraphWindow* window = graph_window();
  const LayoutScale scale = layout_scale(window->width(), window->height());
  const LayoutPoint p = layout_point(e.x, e.y, scale);
  return annotation_press(graph.annotations, graph.store, p.x, p.y, in_toolbar_band(p, scale),
                          graph_window()->drawn_layout());
}

void enter_annotation(App& app) { begin_annotation(app.session.annotations, app.session.store); }

constexpr CommandEntry kCommands[] = {
    {Command::enter_annotation, true, &enter_annotation, Usable::with_curves},
    {Command::delete_annotation, true,
     [](App& app) { delete_annotation(app.session.annotations, app.session.store); }, Usable::with_curves},
};

}  // namespace

CommandList annotation_commands() { return kCommands; }

QCursor text_cursor() {
  static const QPixmap picture(":/cursors/TEXT.xpm");
  return QCursor(picture, 0, 0);
}

bool placement_cursor_shown() { return cursor_shown; }

void install_annotation_editing(App& app) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  add_mouse_handler([&app](const GraphMouseEvent& e) { return annotation_mouse(app.session, e); });
  if (qApp) qApp->installEventFilter(new PlacementHoldKeeper(qApp, app.session.annotations));
}

}  // namespace tessel
