#include "ui/legend_window.h"

#include <QMainWindow>
#include <QMoveEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "adapters/painter_surface.h"
#include "app/app.h"
#include "app/command_registry.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/axis_editing.h"
#include "graph/curve_painter.h"
#include "graph/legend.h"
#include "graph/legend_editing.h"
#include "graph/symbols.h"
#include "ui/edit_commands.h"
#include "ui/edit_support.h"

namespace tessel {

namespace {

constexpr int kLegendMenuItem = number(Command::view_legends);
constexpr int kNoEntries = 19;

class LegendBoxWindow : public QWidget {
 public:
  LegendBoxWindow(QWidget* parent, GraphSession& session)
      : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
    setObjectName("LEYENDBOX");
    setWindowTitle("Legend Box");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const Legend& legend = session_.legend;
    {
      PainterSurface surface(this);
      for (int i = 0; i < legend.legend_count; ++i) {
        const LegendRow row = legend_row(i);
        draw_symbol_sample(surface, session_.store, first_curve_of_set(session_.store, legend.legend_set[i]), 3, row.sample_x,
                           row.sample_y, legend_sample_colour(legend, session_.store, i));
      }
      surface.end();
    }
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const int ascent = painter.fontMetrics().ascent();
    for (int i = 0; i < legend.legend_count; ++i) {
      const LegendRow row = legend_row(i);
      painter.drawText(row.text_x, row.text_y + ascent, from_graph_text(legend.legend_text[i]));
    }
  }

  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    if (!isVisible()) return;
    session_.legend.legend_box_left = pos().x();
    session_.legend.legend_box_top = pos().y();
    if (QMainWindow* main = main_window()) main->activateWindow();
  }

  void closeEvent(QCloseEvent* event) override {
    QWidget::closeEvent(event);
    set_menu_check(kLegendMenuItem, false);
  }

 private:
  GraphSession& session_;
};

QPointer<LegendBoxWindow> the_window;

void open_window(GraphSession& session) {
  const Legend& legend = session.legend;
  set_menu_check(kLegendMenuItem, true);
  auto* w = new LegendBoxWindow(main_window(), session);
  the_window = w;
  w->move(legend.legend_box_left, legend.legend_box_top);
  w->resize(std::max(1, legend.legend_box_width), legend.legend_count * 14 + 24);
  w->show();
  w->raise();
  if (QMainWindow* main = main_window()) main->activateWindow();
}

constexpr CommandEntry kCommands[] = {
    {Command::view_legends, true, &toggle_legend_box, Usable::with_curves},
};

}  // namespace

CommandList legend_window_commands() { return kCommands; }

bool legend_window_open() { return !the_window.isNull(); }
QWidget* legend_window() { return the_window.data(); }

void close_legend_box() {
  if (!the_window) return;
  set_menu_check(kLegendMenuItem, false);
  // Deleted at once, so that a reopened window is the only one.
  delete the_window.data();
}

void toggle_legend_box(App& app) {
  Legend& legend = app.session.legend;
  if (!curves_loaded_or_notice(app.session.store)) return;
  if (legend.legend_count == 0) {
    show_notice(kNoEntries);
    return;
  }
  if (the_window) {
    close_legend_box();
    return;
  }
  if (legend.legend_box_width <= 0) compute_legend_box_size(legend);
  open_window(app.session);
}

void refresh_legend_box(GraphSession& session) {
  if (!the_window) return;
  close_legend_box();
  if (session.store.curve_count > 0 && session.legend.legend_count > 0) open_window(session);
}

void legend_entries_changed(GraphSession& session) {
  compute_legend_box_size(session.legend);
  if (!the_window) return;
  refresh_legend_box(session);
}

}  // namespace tessel
