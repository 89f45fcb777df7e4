// The legend dialog EDITBOX (command 1050): entries are entered, inserted
// and deleted at once; OK also opens or closes the legend window as "Show"
// says. There is no Cancel button; Escape closes it, keeping the changes.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "data/curve_store.h"
#include "graph/axis_editing.h"
#include "graph/legend.h"
#include "graph/legend_editing.h"
#include "ui/edit_commands.h"
#include "ui/edit_support.h"
#include "ui/legend_window.h"

namespace tessel {

namespace {

constexpr int kSetNumber = 1000, kTextField = 2000, kEntryList = 2001, kSetList = 2002, kShow = 2003;
constexpr int kEnter = 1050, kDelete = 309, kInsert = 308;

struct LegendDialog {
  Legend& legend;
  const CurveStore& store;
  TemplateDialog* dialog;
  QListWidget* sets;
  QListWidget* entries;
  QLineEdit* text;

  // A list that takes the focus gets a current line without selecting it;
  // only a selected line counts as chosen.
  int chosen_set() const {
    if (!sets || sets->selectedItems().isEmpty()) return legend_chosen_set(store, -1);
    return legend_chosen_set(store, sets->currentRow());
  }
  int selected_entry() const {
    if (!entries || entries->selectedItems().isEmpty()) return -1;
    return entries->currentRow();
  }
  std::string typed() const { return text ? to_graph_text(text->text()) : std::string(); }

  // The text field is emptied for the next entry once one is taken.
  void enter() {
    if (!legend_enter(legend, store, chosen_set(), typed())) return;
    if (entries) entries->addItem(from_graph_text(legend.legend_text[legend.legend_count - 1]));
    if (text) text->clear();
  }
  void insert() {
    const int p = selected_entry();
    if (!legend_insert(legend, store, chosen_set(), p, typed())) return;
    if (entries) entries->insertItem(p, from_graph_text(legend.legend_text[p]));
    if (text) text->clear();
  }
  void remove() {
    const int p = selected_entry();
    if (legend_delete(legend, p) && entries) delete entries->takeItem(p);
  }
};

void edit_legends(App& app) {
  if (!curves_loaded_or_notice(app.session.store)) return;
  std::unique_ptr<TemplateDialog> dialog(build_dialog("EDITBOX"));
  if (!dialog) return;
  Legend& legend = app.session.legend;
  LegendDialog d{legend, app.session.store, dialog.get(), dialog_control<QListWidget>(dialog.get(), kSetList),
                 dialog_control<QListWidget>(dialog.get(), kEntryList),
                 dialog_control<QLineEdit>(dialog.get(), kTextField)};
  QCheckBox* show = dialog_control<QCheckBox>(dialog.get(), kShow);
  if (show) show->setChecked(legend_window_open());
  if (d.sets)
    for (int s = 1; s <= app.session.store.set_count; ++s) d.sets->addItem(QString::number(s));
  if (d.entries)
    for (int i = 0; i < legend.legend_count; ++i) d.entries->addItem(from_graph_text(legend.legend_text[i]));

  if (QLabel* number = dialog_control<QLabel>(dialog.get(), kSetNumber); number && d.sets)
    QObject::connect(d.sets, &QListWidget::itemSelectionChanged, number, [number, sets = d.sets] {
      const bool selected = !sets->selectedItems().isEmpty();
      number->setText(selected ? QString::number(sets->currentRow() + 1) : QString());
    });
  if (d.entries && d.text)
    QObject::connect(d.entries, &QListWidget::itemDoubleClicked, d.text,
                     [text = d.text](QListWidgetItem* item) { text->setText(item->text()); });

  rewire_button(dialog.get(), kEnter, [&d] { d.enter(); });
  rewire_button(dialog.get(), kInsert, [&d] { d.insert(); });
  rewire_button(dialog.get(), kDelete, [&d] { d.remove(); });
  TemplateDialog* dlg = dialog.get();
  rewire_button(dlg, kOkButton, [&app, dlg, show] {
    const bool wanted = show && show->isChecked();
    if (wanted != legend_window_open()) toggle_legend_box(app);
    dlg->accept();
  });
  if (d.text) d.text->setFocus();
  dialog->exec();

  compute_legend_box_size(legend);
  if (legend_window_open()) {
    toggle_legend_box(app);
    toggle_legend_box(app);
  }
}

constexpr CommandEntry kCommands[] = {
    {Command::enter_legend_box, true, &edit_legends, Usable::with_curves},
};

}  // namespace

CommandList legend_dialog_commands() { return kCommands; }

}  // namespace tessel
