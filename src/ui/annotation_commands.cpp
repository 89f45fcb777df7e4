#include "ui/annotation_commands.h"

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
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
#include "ui/graph/mouse_hold_keeper.h"
#include "session/graph_session.h"

namespace tessel {

namespace {

constexpr int kAnnotationList = 1000;

}  // namespace

void start_placement_on_window(App& app) {
  GraphWindow* window = graph_window();
  window->setCursor(text_cursor());
  if (window->isVisible()) window->grabMouse(text_cursor());
  app.placement_pointer_shown = true;
}

void end_placement_on_window(App& app) {
  GraphWindow* window = graph_window();
  window->releaseMouse();
  window->unsetCursor();
  app.placement_pointer_shown = false;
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

bool annotation_mouse(App& app, const GraphMouseEvent& e) {
  if (e.kind != GraphMouseEvent::Kind::Press) return false;
  GraphSession& graph = app.session;
  // The pending text can vanish without a press (the graph deleted from the
  // keyboard): the pointer and the captured mouse go with it.
  if (!graph.annotations.annotation_pending) {
    if (app.placement_pointer_shown) end_placement_on_window(app);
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

void install_annotation_editing(App& app) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  add_mouse_handler([&app](const GraphMouseEvent& e) { return annotation_mouse(app, e); });
  const Annotations& annotations = app.session.annotations;
  if (qApp)
    qApp->installEventFilter(new MouseHoldKeeper(
        qApp, [&app] { return app.placement_pointer_shown; },
        [&annotations](GraphWindow& window) {
          if (annotations.annotation_pending) window.grabMouse(text_cursor());
        }));
}

}  // namespace tessel
