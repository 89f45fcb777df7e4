// The colour dialog COLORS (command 3000), the symbol dialog SYMBOLS
// (command 3100) and the three plot style commands.
#include <QPainter>
#include <QPushButton>
#include <memory>

#include "adapters/painter_surface.h"
#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/axis_editing.h"
#include "graph/curve_styling.h"
#include "graph/symbols.h"
#include "ui/edit_commands.h"
#include "ui/edit_support.h"
#include "graph/curve_chooser.h"

namespace tessel {

namespace {

constexpr int kFirstChoiceButton = 2000, kFirstBox = 1000;
constexpr int kPresentColourBox = 1015, kPresentSymbolBox = 1008;

void fill_box(QDialog* dialog, int id, Colour colour) {
  if (PaintFrame* box = dialog_control<PaintFrame>(dialog, id))
    box->set_painter([colour](QPainter& p, const QRect& r) {
      p.setPen(Qt::black);
      p.setBrush(qcolour(colour));
      p.drawRect(r.adjusted(0, 0, -1, -1));
    });
}

// Draws a symbol sample centred in a box, through the drawing interface.
void sample_box(QDialog* dialog, int id, const std::function<void(Surface&, int cx, int cy)>& draw) {
  PaintFrame* box = dialog_control<PaintFrame>(dialog, id);
  if (!box) return;
  box->set_painter([draw](QPainter& p, const QRect& r) {
    OwnedImageSurface picture(std::max(1, r.width()), std::max(1, r.height()));
    picture.set_pen({PenSpec::Style::None, 1, 0});
    picture.set_brush({BrushSpec::Style::Solid, rgb(255, 255, 255)});
    picture.rectangle(0, 0, r.width() + 1, r.height() + 1);
    draw(picture, r.width() / 2, r.height() / 2);
    picture.end();
    p.drawImage(r.topLeft(), picture.owned_image());
  });
}

void focus_button(QDialog* dialog, int id) {
  if (QPushButton* b = dialog_control<QPushButton>(dialog, id)) b->setFocus();
}

void choose_curve_colour(App& app) {
  CurveStore& store = app.session.store;
  if (!curves_loaded_or_notice(store)) return;
  if (!choose_curve(store, 1)) return;
  std::unique_ptr<TemplateDialog> dialog(build_dialog("COLORS"));
  if (!dialog) return;
  label_cancel_button(dialog.get());
  for (int i = 0; i < kPaletteSize; ++i) fill_box(dialog.get(), kFirstBox + i, kCurvePalette[i]);
  fill_box(dialog.get(), kPresentColourBox, store.curves[store.selected_curve].colour);
  TemplateDialog* d = dialog.get();
  for (int k = 0; k < kPaletteSize; ++k)
    rewire_button(d, kFirstChoiceButton + k, [d, k, &store] {
      set_chosen_curve_colour(store, k);
      d->accept();
    });
  focus_button(d, kCancelButton);
  if (dialog->exec() == QDialog::Accepted) frontend().redraw_graph();
}

void choose_curve_symbol(App& app) {
  CurveStore& store = app.session.store;
  if (!curves_loaded_or_notice(store)) return;
  if (!choose_curve(store, 2)) return;
  std::unique_ptr<TemplateDialog> dialog(build_dialog("SYMBOLS"));
  if (!dialog) return;
  label_cancel_button(dialog.get());
  auto black = [](Surface& s) {
    s.set_background(false, rgb(255, 255, 255));
    s.set_pen({PenSpec::Style::Solid, 1, 0});
    s.set_brush({BrushSpec::Style::Solid, 0});
  };
  for (int i = 0; i < kSymbolShapes; ++i)
    sample_box(dialog.get(), kFirstBox + i, [i, black](Surface& s, int cx, int cy) {
      black(s);
      draw_symbol(s, symbol_geometry(cx, cy, PixelRule{}), i);
    });
  const int curve = store.selected_curve;
  sample_box(dialog.get(), kPresentSymbolBox, [curve, &store](Surface& s, int cx, int cy) {
    draw_symbol_sample(s, store, curve, 2, cx, cy, 0);
  });
  TemplateDialog* d = dialog.get();
  for (int k = 0; k < kSymbolShapes; ++k)
    rewire_button(d, kFirstChoiceButton + k, [d, k, &store] {
      set_chosen_set_symbol(store, k);
      d->accept();
    });
  focus_button(d, kFirstChoiceButton);
  if (dialog->exec() == QDialog::Accepted) frontend().redraw_graph();
}

void line_style(App& app) { set_plot_style(app.session.store, 1); }
void symbol_style(App& app) { set_plot_style(app.session.store, 0); }
void line_and_symbol_style(App& app) { set_plot_style(app.session.store, 2); }

constexpr CommandEntry kCommands[] = {
    {Command::select_color, true, &choose_curve_colour, Usable::with_curves},
    {Command::select_symbol, true, &choose_curve_symbol, Usable::with_curves},
    {Command::line, true, &line_style, Usable::with_curves},
    {Command::symbol, true, &symbol_style, Usable::with_curves},
    {Command::line_and_symbol, true, &line_and_symbol_style, Usable::with_curves},
};

}  // namespace

CommandList style_commands() { return kCommands; }

}  // namespace tessel
