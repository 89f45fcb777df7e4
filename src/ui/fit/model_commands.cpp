// The commands that set the model of the next fit: Mathematical model (226)
// with the MODEL dialog, User's model (228) and Clear fit (230).
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "base/number_field.h"
#include "fit/models.h"
#include "ui/fit/fit_commands.h"
#include "ui/fit/model_dialog.h"

namespace tessel {

namespace {
constexpr int kModelList = 1000, kEquationField = 1004;  // MODEL
}  // namespace

int run_model_dialog(TemplateDialog* dialog) {
  auto* list = dialog_control<QListWidget>(dialog, kModelList);
  auto* equation = dialog_control<QLineEdit>(dialog, kEquationField);
  auto* ok = dialog_control<QPushButton>(dialog, kOkButton);
  auto* cancel = dialog_control<QPushButton>(dialog, kCancelButton);
  if (!list || !equation || !ok) return -1;
  if (cancel) cancel->setText(QString::fromStdString(string_text(6003).empty() ? "Cancel" : string_text(6003)));
  list->clear();
  for (int id = 1; id <= kCatalogueModels; ++id) list->addItem(QString::fromUtf8(catalogue_entry(id).name));
  list->setCurrentRow(-1);
  list->clearSelection();
  equation->setText(QStringLiteral(" "));
  auto show_equation = [list, equation] {
    const int row = list->currentRow();
    if (row >= 0 && list->currentItem() && list->currentItem()->isSelected()) {
      equation->setText(QString::fromUtf8(catalogue_entry(row + 1).equation));
      equation->setCursorPosition(0);  // the start of the equation in view
    }
  };
  QObject::connect(list, &QListWidget::itemSelectionChanged, dialog, show_equation);
  QObject::connect(list, &QListWidget::currentRowChanged, dialog, show_equation);
  // OK needs a selected line; without one it only beeps.
  QObject::disconnect(ok, nullptr, nullptr, nullptr);
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, list] {
    if (list->currentRow() >= 0 && !list->selectedItems().isEmpty()) dialog->accept();
    else warning_beep();
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, dialog, [dialog, show_equation](QListWidgetItem*) {
    show_equation();
    dialog->accept();
  });
  if (dialog->exec() != QDialog::Accepted) return -1;
  return list->currentRow();
}

bool choose_catalogue_model(FitModel& model) {
  std::unique_ptr<TemplateDialog> dialog(build_dialog(QStringLiteral("MODEL")));
  if (!dialog) return false;
  const int position = run_model_dialog(dialog.get());
  dialog.reset();
  if (position < 0) return false;
  std::string answer;
  const int id = position + 1;
  if (id == kPolynomialModel || id == kExponentialSumModel) {
    // The question opens with the degree (number of exponentials) of the model in use.
    const bool polynomial = id == kPolynomialModel;
    std::string current;
    if (model.model_id == id)
      current = std::to_string(polynomial ? model.param_count - 1 : model.param_count / 2);
    answer = ask_number_text(polynomial ? kDegreeQuestion : kExponentialsQuestion, current, true);
  }
  return select_catalogue_model(model, position, answer);
}

void enter_user_model(FitModel& model) {
  // A refused formula is asked for again with the text as typed, to be corrected.
  std::string typed;
  for (;;) {
    const std::optional<std::string> answer = ask_text(kUserModelQuestion, typed);
    if (!answer || answer->empty()) return;
    typed = *answer;
    if (check_user_formula(typed)) break;
  }
  select_user_model(model, typed);
}

namespace {

void mathematical_model_command(App& app) {
  choose_catalogue_model(app.session.fit_model);
  refresh_menu_state();
}

void user_model_command(App& app) {
  enter_user_model(app.session.fit_model);
  refresh_menu_state();
}

void clear_fit_command(App& app) {
  clear_fit(app.session.fit_model);
  refresh_menu_state();
}

constexpr CommandEntry kCommands[] = {
    {Command::mathematical_model, false, &mathematical_model_command, Usable::with_curves},
    {Command::users_model, false, &user_model_command, Usable::with_curves},
    {Command::clear_fit, false, &clear_fit_command, Usable::with_curves},
};

}  // namespace

CommandList model_commands() { return kCommands; }

}  // namespace tessel
