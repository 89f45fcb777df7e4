#include "ui/fit/fit_statistics_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "adapters/text_job.h"
#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "fit/fit_statistics.h"
#include "fit/fit_statistics_text.h"
#include "fit/residuals_curve.h"
#include "ui/fit/fit_commands.h"

namespace tessel {

namespace {

constexpr int kNoFinishedFit = 191;  // "There is no finished fit"
constexpr int kStatisticsText = 1000;
constexpr int kCopyButton = 207;
constexpr int kPrintButton = 206;

bool require_finished_fit(const LastFit& last, const FitModel& model) {
  if (has_finished_fit(last, model)) return true;
  show_notice(kNoFinishedFit);
  return false;
}

}  // namespace

std::string last_fit_statistics_text(const LastFit& last, const FitModel& model) {
  if (!last.snapshot) return std::string();
  const FitStatistics st = compute_fit_statistics(last.snapshot->range(), last.result, model);
  return format_fit_statistics_text(st, model.model_name, model.equation_text);
}

void show_fit_statistics(App& app) {
  const LastFit& last = app.session.fit_run.last;
  if (!require_finished_fit(last, app.session.fit_model)) return;
  std::unique_ptr<TemplateDialog> dialog(build_dialog("FITSTATISTICS"));
  if (!dialog) return;
  const QString text = QString::fromStdString(last_fit_statistics_text(last, app.session.fit_model));
  if (auto* view = dialog_control<QPlainTextEdit>(dialog.get(), kStatisticsText)) {
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setPlainText(text);
  }
  if (auto* copy = dialog_control<QPushButton>(dialog.get(), kCopyButton))
    QObject::connect(copy, &QPushButton::clicked, [text] { QApplication::clipboard()->setText(text); });
  if (auto* print = dialog_control<QPushButton>(dialog.get(), kPrintButton))
    QObject::connect(print, &QPushButton::clicked, [text] {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      const bool sent = print_text_job("FIT STATISTICS", text.toStdString());
      QApplication::restoreOverrideCursor();
      if (sent) show_notice(20);
    });
  dialog->exec();
}

void add_residuals_command(App& app) {
  const LastFit& last = app.session.fit_run.last;
  if (!require_finished_fit(last, app.session.fit_model)) return;
  add_residuals_curve(app.session.store, app.session.axes, last, app.session.fit_model);
  refresh_menu_state();
}

namespace {
constexpr CommandEntry kCommands[] = {
    {Command::fit_statistics, true, &show_fit_statistics, Usable::with_finished_fit},
    {Command::residuals, true, &add_residuals_command, Usable::with_finished_fit},
};
}  // namespace

CommandList fit_statistics_commands() { return kCommands; }

}  // namespace tessel
