#include "ui/fit/estimate_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "app/dialog_builder.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "data/curve_store.h"
#include "fit/estimate_start.h"
#include "fit/fit_model.h"
#include "ui/fit/fit_dialog_controls.h"
#include "ui/fit/fit_run_window.h"

namespace tessel {

namespace {

using namespace fit_controls;

constexpr int kSearchingMessage = 170;  // "Searching"

// The best values of a running search, handed from its thread to the window.
struct SearchProgress {
  std::mutex lock;
  double params[kMaxParams] = {};
  double ssr = 0.0;
  bool fresh = false;
};

void show_progress(SearchProgress& progress, int param_count) {
  QWidget* window = QApplication::activeModalWidget();
  if (!window || !dialog_control<QLabel>(window, kIterationCount)) return;
  std::lock_guard<std::mutex> hold(progress.lock);
  if (!progress.fresh) return;
  progress.fresh = false;
  char text[64];
  for (int k = 0; k < param_count; ++k)
    if (auto* value = dialog_control<QLabel>(window, kIterationValue + k)) {
      std::snprintf(text, sizeof text, "%f", progress.params[k]);
      value->setText(text);
    }
  if (auto* chi = dialog_control<QLabel>(window, kIterationChiSquare)) {
    std::snprintf(text, sizeof text, "%f", progress.ssr * kPointWeight);
    chi->setText(text);
  }
}

// The search on a worker thread, the interface thread showing its progress
// in the iterations window and passing on the stopping click.
void search_with_window(const FitModel& model, const FitRange& range, double* params, const ParameterMask& held) {
  IterationsWindow window(model);
  window.open();
  if (QWidget* window = QApplication::activeModalWidget())
    if (auto* it = dialog_control<QLabel>(window, kIterationCount))
      it->setText(QString::fromStdString(catalogue_text(kSearchingMessage)));
  SearchProgress progress;
  std::atomic<bool> stop{false};
  SearchControl control;
  control.deadline = std::chrono::steady_clock::now() + kSearchTimeBudget;
  control.stop = [&stop] { return stop.load(); };
  control.improved = [&progress](const double* p, const EstimateScore& score) {
    std::lock_guard<std::mutex> hold(progress.lock);
    std::copy(p, p + kMaxParams, progress.params);
    progress.ssr = score.ssr;
    progress.fresh = true;
  };
  QEventLoop loop;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    stop = window.abort_requested();
    show_progress(progress, model.param_count);
  });
  tick.start(10);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    estimate_starting_values(model, range, params, held, control);
    done = true;
    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
  });
  if (!done) loop.exec();
  worker.join();
  tick.stop();
  window.close();
}

void estimate_into_fields(QWidget* dialog, const CurveStore& store, const FitModel& model, int fit_step) {
  if (model.param_count <= 0) return;
  double params[kMaxParams] = {};
  ParameterMask held{};
  for (int k = 0; k < model.param_count; ++k) {
    auto* box = dialog_control<QCheckBox>(dialog, kFixedBox + k);
    auto* field = dialog_control<QLineEdit>(dialog, kInitialValueField + k);
    held[k] = box && box->isChecked();
    if (held[k] && field) params[k] = read_number(field->text().toStdString());
  }
  // The points of the curve being fitted, copied: data may arrive meanwhile.
  const std::int64_t first = std::min(store.selected_first, store.selected_last);
  const std::int64_t last = std::max(store.selected_first, store.selected_last);
  if (first < 0 || last >= store.next_free_index()) return;
  const std::vector<double> x(store.x_values.begin() + first, store.x_values.begin() + last + 1);
  const std::vector<double> y(store.y_values.begin() + first, store.y_values.begin() + last + 1);
  const FitRange range{x.data(), y.data(), store.selected_first - first, store.selected_last - first,
                       fit_step};
  if (model.model_id == 0) {
    search_with_window(model, range, params, held);
  } else {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    estimate_starting_values(model, range, params, held);
    QApplication::restoreOverrideCursor();
  }
  for (int k = 0; k < model.param_count; ++k)
    if (auto* field = dialog_control<QLineEdit>(dialog, kInitialValueField + k); field && !held[k])
      field->setText(QString::fromStdString(format_number(params[k], 10)));
}

}  // namespace

void connect_estimate_button(QWidget* dialog, const CurveStore& store, const FitModel& model, int fit_step) {
  auto* button = dialog_control<QPushButton>(dialog, fit_controls::kEstimateButton);
  if (!button) return;
  QObject::connect(button, &QPushButton::clicked, dialog,
                   [dialog, &store, &model, fit_step] { estimate_into_fields(dialog, store, model, fit_step); });
}

}  // namespace tessel
