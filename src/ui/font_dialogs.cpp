// The font dialog SELECTFONT (command 3700) and the item-size dialog
// SELECTSIZE (command 322). Neither needs curves; both redraw when curves
// are loaded.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <memory>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "base/number_field.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/font_settings.h"
#include "graph/graph_texts.h"
#include "ui/edit_commands.h"
#include "ui/edit_support.h"

namespace tessel {

namespace {

constexpr int kFaceList = 321, kBold = 322, kItalic = 323, kCurrentFace = 1000;
constexpr int kSizeField = 322, kSizeList = 1000, kFirstItemRadio = 1001, kSizeLabel = 5000;

void redraw_when_curves(const CurveStore& store) {
  if (store.curve_count > 0) frontend().redraw_graph();
}

bool checked(QDialog* dialog, int id) {
  QCheckBox* box = dialog_control<QCheckBox>(dialog, id);
  return box && box->isChecked();
}

void choose_font(App& app) {
  GraphTexts& texts = app.session.texts;
  std::unique_ptr<TemplateDialog> dialog(build_dialog("SELECTFONT"));
  if (!dialog) return;
  label_cancel_button(dialog.get());
  QListWidget* list = dialog_control<QListWidget>(dialog.get(), kFaceList);
  if (list) {
    for (const char* face : kFontFaces) list->addItem(face);
    list->setCurrentRow(texts.font_list_index);
  }
  if (QLabel* current = dialog_control<QLabel>(dialog.get(), kCurrentFace))
    current->setText(from_graph_text(texts.font_face));
  if (QCheckBox* italic = dialog_control<QCheckBox>(dialog.get(), kItalic)) italic->setChecked(texts.font_italic == 1);
  if (QCheckBox* bold = dialog_control<QCheckBox>(dialog.get(), kBold)) bold->setChecked(texts.font_weight == 800);
  TemplateDialog* d = dialog.get();
  std::optional<int> line;
  if (list) {
    // A double-clicked line is the chosen face, then as OK.
    QObject::connect(list, &QListWidget::itemDoubleClicked, d, [d, list, &line](QListWidgetItem* item) {
      line = list->row(item);
      d->accept();
    });
    list->setFocus();
  }
  if (dialog->exec() != QDialog::Accepted) return;
  if (!line && list && !list->selectedItems().isEmpty()) line = list->currentRow();
  apply_font_choice(texts, line, checked(d, kBold), checked(d, kItalic));
  redraw_when_curves(app.session.store);
}

void choose_item_size(App& app) {
  GraphTexts& texts = app.session.texts;
  std::unique_ptr<TemplateDialog> dialog(build_dialog("SELECTSIZE"));
  if (!dialog) return;
  label_cancel_button(dialog.get());
  TemplateDialog* d = dialog.get();
  QLineEdit* field = dialog_control<QLineEdit>(d, kSizeField);
  if (field) field->setText(QString::fromStdString(item_size_text(texts, 0)));
  int item = 0;
  for (int i = 0; i < kItemKinds; ++i) {
    QRadioButton* radio = dialog_control<QRadioButton>(d, kFirstItemRadio + i);
    if (!radio) continue;
    if (i == 0) radio->setChecked(true);
    QObject::connect(radio, &QRadioButton::toggled, d, [i, &item, field, &texts](bool on) {
      if (!on) return;
      item = i;
      if (field) field->setText(QString::fromStdString(item_size_text(texts, i)));
    });
  }
  if (QListWidget* sizes = dialog_control<QListWidget>(d, kSizeList)) {
    for (int s = 6; s <= 16; s += 2) sizes->addItem(QString::number(s));
    QObject::connect(sizes, &QListWidget::currentTextChanged, d, [field](const QString& text) {
      if (field && !text.isEmpty()) field->setText(text);
    });
    QObject::connect(sizes, &QListWidget::itemDoubleClicked, d, [d, field](QListWidgetItem* it) {
      if (field) field->setText(it->text());
      d->accept();
    });
  }
  if (field) field->setFocus();
  auto answer_of = [field] {
    return field ? to_graph_text(field->text()).substr(0, kItemSizeAnswerLimit) : std::string();
  };
  // A size that is not a whole number is refused naming the field; the dialog stays.
  rewire_button(d, kOkButton, [d, answer_of] {
    const std::string answer = answer_of();
    if (!answer.empty() && !field_integer(answer)) {
      QLabel* label = dialog_control<QLabel>(d, kSizeLabel);
      refuse_field(label ? to_graph_text(label->text()) : std::string("Size"));
      return;
    }
    d->accept();
  });
  if (dialog->exec() != QDialog::Accepted) return;
  const std::string answer = answer_of();
  if (!apply_item_size(texts, item, answer)) return;
  redraw_when_curves(app.session.store);
}

constexpr CommandEntry kCommands[] = {
    {Command::font, false, &choose_font},
    {Command::item_size, false, &choose_item_size},
};

}  // namespace

CommandList font_commands() { return kCommands; }

}  // namespace tessel
