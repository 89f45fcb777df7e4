#include "ui/fit/fit_run_window.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QWindow>
#include <atomic>
#include <cstdio>
#include <thread>

#include "app/app.h"
#include "app/dialog_builder.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "fit/fit_model.h"
#include "fit/fit_report.h"
#include "fit/fitted_curve.h"
#include "fit/models.h"
#include "session/graph_session.h"
#include "ui/fit/estimate_button.h"
#include "ui/fit/fit_dialog_controls.h"
#include "adapters/text_job.h"

namespace tessel {

namespace {

using namespace fit_controls;

constexpr int kWeightedFitText = 192;  // "Weighted fit (1/sigma^2)"

// Turns a left click on the captured button into an abort request.
class AbortClickFilter : public QObject {
 public:
  AbortClickFilter(QObject* parent, IterationsWindow& window) : QObject(parent), window_(window) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      if (!window_.abort_requested()) warning_beep();
      window_.set_abort_requested(true);
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick ||
        event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
      return true;  // dropped while the run holds the mouse
    return QObject::eventFilter(watched, event);
  }

 private:
  IterationsWindow& window_;
};

// The button holds the mouse for the abort click, and a held mouse takes the
// clicks meant for any other window: a box that opens during the run (the
// singular matrix, a notice about data received meanwhile) could not be
// clicked. The hold is let go while a modal box blocks the iterations window
// and taken again when the box closes.
class IterationsHoldKeeper : public QObject {
 public:
  IterationsHoldKeeper(QWidget* window, QWidget* button) : QObject(window), window_(window), button_(button) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::WindowBlocked && type != QEvent::WindowUnblocked) || !window_ || !button_ ||
        watched != static_cast<QObject*>(window_->windowHandle()))
      return false;
    if (type == QEvent::WindowBlocked)
      button_->releaseMouse();
    else if (window_->isVisible())
      button_->grabMouse();
    return false;
  }

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> button_;
};

QString text_of(const std::string& s) { return QString::fromStdString(s); }

void fill_parameter_rows(QWidget* dialog, const FitModel& model, bool show_fixed_state) {
  for (int k = 0; k < kMaxParams; ++k) {
    bool used = k < model.param_count;
    if (auto* label = dialog_control<QLabel>(dialog, kParameterName + k)) {
      label->setText(used ? text_of(model.param_names[k]) : QString());
      label->setVisible(used);
    }
    if (auto* box = dialog_control<QCheckBox>(dialog, kFixedBox + k)) {
      box->setChecked(show_fixed_state && used && model.param_fixed[k] == 1);
      box->setVisible(used);
    }
  }
}

// The templates hold ten parameter rows of `pitch` dialog units from
// `first_row_y` on; rows of unused parameters are taken out of the dialog:
// everything below them moves up and the parameter frame shrinks.
void compact_parameter_rows(QWidget* dialog, int param_count, int first_row_y, int pitch) {
  const int unused = kMaxParams - std::max(param_count, 1);
  if (unused <= 0) return;
  const QRect block = dialog_units_to_pixels(dialog, 0, first_row_y, 0, kMaxParams * pitch);
  const int block_bottom = block.bottom();
  const int shift = dialog_units_to_pixels(dialog, 0, 0, 0, unused * pitch).height();
  const QWidget* frame = dialog_control<QWidget>(dialog, kParameterFrame);
  for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QRect g = child->geometry();
    if (child == frame) {
      g.setHeight(g.height() - shift);
    } else if (g.top() >= block_bottom) {
      g.moveTop(g.top() - shift);
    }
    child->setGeometry(g);
  }
  QSize size = dialog->size();
  size.setHeight(size.height() - shift);
  dialog->setFixedSize(size);
}

}  // namespace

bool QtFitRunUi::ask_initial_values() {
  FitModel& model = session_.fit_model;
  std::unique_ptr<TemplateDialog> dialog(build_dialog("INITIALVALUES"));
  if (!dialog) return false;
  if (auto* cancel = dialog_control<QPushButton>(dialog.get(), kCancelButton)) cancel->setText(text_of(string_text(6003)));
  if (auto* precision = dialog_control<QLineEdit>(dialog.get(), kPrecisionField))
    precision->setText(text_of(format_number(session_.fit_run.precision, 7)));
  fill_parameter_rows(dialog.get(), model, false);
  for (int k = 0; k < kMaxParams; ++k) {
    if (auto* field = dialog_control<QLineEdit>(dialog.get(), kInitialValueField + k)) {
      field->setText(k < model.param_count ? "0" : "");
      field->setMaxLength(40);
      field->setVisible(k < model.param_count);
    }
  }
  compact_parameter_rows(dialog.get(), model.param_count, 20, 14);
  connect_estimate_button(dialog.get(), session_.store, model, session_.fit_run.fit_step);
  if (auto* first = dialog_control<QLineEdit>(dialog.get(), kInitialValueField)) first->setFocus();
  TemplateDialog* d = dialog.get();
  // A refused field keeps the dialog open with every value typed.
  QObject::disconnect(dialog_control<QPushButton>(d, kOkButton), nullptr, d, nullptr);
  FitRun& run = session_.fit_run;
  QObject::connect(dialog_control<QPushButton>(d, kOkButton), &QPushButton::clicked, d, [d, &model, &run] {
    std::vector<std::string> values;
    std::vector<bool> fixed;
    for (int k = 0; k < model.param_count; ++k) {
      auto* field = dialog_control<QLineEdit>(d, kInitialValueField + k);
      auto* box = dialog_control<QCheckBox>(d, kFixedBox + k);
      values.push_back(field ? field->text().toStdString() : std::string());
      fixed.push_back(box && box->isChecked());
    }
    auto* precision = dialog_control<QLineEdit>(d, kPrecisionField);
    auto* label = dialog_control<QLabel>(d, kPrecisionLabel);
    const InitialValuesAnswer answer =
        take_initial_values(model, run, values, fixed, precision ? precision->text().toStdString() : std::string(),
                            label ? label->text().toStdString() : std::string("Precision (o/o)"));
    if (answer == InitialValuesAnswer::accepted) d->accept();
    if (answer == InitialValuesAnswer::cancelled) d->reject();
  });
  return d->exec() == QDialog::Accepted;
}

void IterationsWindow::open() {
  close();
  // Deleted later by close (or with its parent).
  TemplateDialog* window = build_dialog("ITERATIONS").release();
  if (!window) return;
  window_ = window;
  window->set_reject_allowed(false);
  window->setWindowModality(Qt::ApplicationModal);
  fill_parameter_rows(window, model_, true);
  for (int k = 0; k < kMaxParams; ++k)
    if (auto* value = dialog_control<QLabel>(window, kIterationValue + k)) value->setVisible(k < model_.param_count);
  compact_parameter_rows(window, model_.param_count, 20, 12);
  set_abort_requested(false);
  window->show();
  if (auto* button = dialog_control<QPushButton>(window, kCancelButton)) {
    button->setText(text_of(string_text(6003)));
    button->setFocus();
    button->installEventFilter(new AbortClickFilter(button, *this));
    button->grabMouse();
    qApp->installEventFilter(new IterationsHoldKeeper(window, button));
  }
}

void IterationsWindow::show_progress(const FitProgress& progress) {
  if (!window_) return;
  for (int k = 0; k < model_.param_count; ++k) {
    if (auto* value = dialog_control<QLabel>(window_, kIterationValue + k))
      value->setText(QString::fromStdString(format_fixed(progress.values[k], 6)));
  }
  if (auto* it = dialog_control<QLabel>(window_, kIterationCount)) it->setText(QString::number(progress.iteration));
  if (auto* chi = dialog_control<QLabel>(window_, kIterationChiSquare))
    chi->setText(QString::fromStdString(format_fixed(progress.chi_square, 6)));
}

namespace {
bool on_interface_thread() { return QThread::currentThread() == qApp->thread(); }
}  // namespace

void QtFitRunUi::progress(const FitProgress& progress) {
  if (on_interface_thread()) {
    window_.show_progress(progress);
    return;
  }
  if (QPointer<TemplateDialog> dialog = window_.dialog())
    QMetaObject::invokeMethod(dialog, [this, dialog, progress] {
      if (dialog) window_.show_progress(progress);
    }, Qt::QueuedConnection);
}

void QtFitRunUi::singular_matrix() {
  if (on_interface_thread())
    QMessageBox::critical(main_window(), QString(), text_of(kSingularMatrixText));
  else
    singular_ = true;
}

void IterationsWindow::close() {
  if (!window_) return;
  if (auto* button = dialog_control<QPushButton>(window_, kCancelButton)) button->releaseMouse();
  // Not close(): the window refuses to be rejected while the run holds it.
  window_->hide();
  window_->deleteLater();
  window_ = nullptr;
}

FitResult QtFitRunUi::solve(const FitProblem& problem) {
  // The loop runs on the worker over the problem's snapshot; this thread
  // keeps the windows painted and takes the abort click meanwhile.
  singular_ = false;
  FitResult result;
  QEventLoop loop;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = fit(problem, *this);
    done = true;
    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
  });
  if (!done) loop.exec();
  worker.join();
  // Progress the worker posted before it ended is shown before what follows.
  if (window_.dialog()) QCoreApplication::sendPostedEvents(window_.dialog(), QEvent::MetaCall);
  if (singular_) QMessageBox::critical(main_window(), QString(), text_of(kSingularMatrixText));
  window_.set_abort_requested(false);
  return result;
}

void QtFitRunUi::show_fit_results() {
  const FitModel& model = session_.fit_model;
  FitReportValues& report = session_.report;
  store_report_values(model, session_.fit_run, report);
  std::unique_ptr<TemplateDialog> dialog(build_dialog("FITRESULTS"));
  if (!dialog) return;
  fill_parameter_rows(dialog.get(), model, true);
  FitResultsText text = format_fit_results(model, session_.fit_run);
  for (int k = 0; k < kMaxParams; ++k) {
    if (auto* field = dialog_control<QLineEdit>(dialog.get(), kResultField + k)) {
      bool used = k < model.param_count;
      field->setText(used ? text_of(text.parameter_fields[k]) : QString());
      field->setVisible(used);
    }
  }
  compact_parameter_rows(dialog.get(), model.param_count, 18, 14);
  if (auto* it = dialog_control<QLineEdit>(dialog.get(), kResultIterations)) it->setText(text_of(text.iterations));
  if (auto* chi = dialog_control<QLineEdit>(dialog.get(), kResultChiSquare)) chi->setText(text_of(text.chi_square));
  if (auto* precision = dialog_control<QLineEdit>(dialog.get(), kResultPrecision)) precision->setText(text_of(text.precision));
  // Said only of a fit weighted by the points' σ.
  if (auto* weighted = dialog_control<QLabel>(dialog.get(), kWeightedNote))
    weighted->setText(session_.fit_run.last.result.weighted ? text_of(catalogue_text(kWeightedFitText)) : QString());
  if (auto* print = dialog_control<QPushButton>(dialog.get(), kPrintButton))
    QObject::connect(print, &QPushButton::clicked, [&report] { print_fit_report(report); });
  if (auto* save = dialog_control<QPushButton>(dialog.get(), kSaveButton))
    QObject::connect(save, &QPushButton::clicked, [this, &report] { append_fit_report(report, session_.store); });
  dialog->exec();
}

void run_fit_with_windows(GraphSession& session, int iteration_limit) {
  QtFitRunUi ui(session);
  // A run that did not finish leaves the last finished fit as it was.
  const FitRunParts parts{session.store, session.axes, session.fit_model, session.fit_run};
  if (run_fit_command(parts, iteration_limit, ui) == FitRunEnd::plotted) session.fit_model.fit_exists = 1;
  refresh_menu_state();
}

void show_fit_information(App& app) {
  std::unique_ptr<TemplateDialog> dialog(build_dialog("FITINFO"));
  if (!dialog) return;
  const FitModel& model = app.session.fit_model;
  if (model.model_id != -1) {
    if (auto* name = dialog_control<QLineEdit>(dialog.get(), kModelName)) name->setText(text_of(model.model_name));
    if (auto* eq = dialog_control<QLineEdit>(dialog.get(), kModelEquation)) eq->setText(text_of(model.equation_text));
  }
  if (auto* step = dialog_control<QLineEdit>(dialog.get(), kStepSize)) step->setText(text_of(format_number(app.session.fit_run.fit_step, 3)));
  if (auto* res = dialog_control<QLineEdit>(dialog.get(), kResolution))
    res->setText(text_of(format_number(app.session.fit_run.output_resolution, 3)));
  dialog->exec();
}

void print_fit_report(const FitReportValues& report) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool sent = print_text_job("FIT DATA", format_printed_fit_report(report));
  QApplication::restoreOverrideCursor();
  if (sent) show_notice(20);
}

}  // namespace tessel
