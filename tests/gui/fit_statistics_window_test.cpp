// The Regression commands Fit statistics and Residuals: greyed until a fit has
// finished, the window's text, Copy and Print, and the Residuals curve.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "data_gui_support.h"
#include "fit/fit_loop.h"
#include "fit/fit_model.h"
#include "fit/models.h"
#include "ui/fit/fit_run_window.h"
#include "ui/fit/fit_statistics_window.h"
#include "fit/solver.h"
#include "session/graph_session.h"
#include "print_jobs.h"
#include "test_app.h"

using namespace tessel;
using namespace tessel::testing;

namespace {

const std::vector<double> kX = {1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<double> kY = {3.1, 4.9, 7.2, 8.8, 11.1, 13.0, 14.8, 17.2};

void run_command(int id) {
  const CommandEntry* entry = test_app().commands.find(id);
  QVERIFY(entry != nullptr);
  entry->handler(test_app());
}

void load_points() {
  CurveStore& store = test_app().session.store;
  reserve_points(store, static_cast<std::int64_t>(kX.size()));
  const std::int64_t first = store.next_free_index();
  for (std::size_t i = 0; i < kX.size(); ++i) {
    store.x_values[first + i] = kX[i];
    store.y_values[first + i] = kY[i];
  }
  store.sets[store.set_count].set_name = "line";
  add_curve(store, static_cast<std::int64_t>(kX.size()));
}

const std::vector<double> kSigma = {0.2, 0.4, 0.1, 0.3, 0.2, 0.5, 0.2, 0.3};

// A straight-line fit of curve 0 as Automatic fit leaves it, weighted by
// sigma when given.
void fit_line(const double* sigma = nullptr) {
  CurveStore& store = test_app().session.store;
  QVERIFY(select_user_model(test_app().session.fit_model, "[a]+[b]*x"));
  QVERIFY(prepare_model_for_run(test_app().session.fit_model, true));
  test_app().session.fit_model.params = {1, 1};
  auto snapshot = std::make_shared<const FitSnapshot>(
      test_app().session.fit_model,
      FitRange{store.x_values.data(), store.y_values.data(), 0, store.curves[0].last_index, 1, sigma});
  FitProblem problem = model_fit_problem(test_app().session.fit_model, snapshot->range(), 1e-10);
  problem.model = snapshot->model();
  const FitResult result = fit(problem);
  QVERIFY(result.solved());
  test_app().session.fit_model.params = result.values;
  test_app().session.fit_run.last = LastFit{snapshot, result, true};
  test_app().session.fit_model.fit_exists = 1;
  refresh_menu_state();
}

// The statistics text of the window's last fit.
QString statistics_text() {
  const GraphSession& graph = test_app().session;
  return QString::fromStdString(last_fit_statistics_text(graph.fit_run.last, graph.fit_model));
}

}  // namespace

class FitStatisticsWindowTest : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

 private:
  ScriptedBackend backend_;

 private slots:
  void initTestCase() {
    create_main_window(test_app());
    set_message_backend(&backend_);
  }
  void cleanupTestCase() {
    set_message_backend(nullptr);
    destroy_main_window();
  }
  void init() {
    reset_app_curves();
    clear_fit(test_app().session.fit_model);
    test_app().session.fit_run.last = LastFit{};
    backend_.notices.clear();
    refresh_menu_state();
  }

  void items_wait_for_a_finished_fit() {
    QVERIFY(!menu_enabled(4310) && !menu_enabled(4311));
    load_points();
    QVERIFY(select_user_model(test_app().session.fit_model, "[a]+[b]*x"));
    refresh_menu_state();
    QVERIFY(menu_enabled(225));
    QVERIFY(!menu_enabled(4310) && !menu_enabled(4311));
    fit_line();
    QVERIFY(menu_enabled(4310) && menu_enabled(4311));
    // A new model makes the fit another model's.
    QVERIFY(select_user_model(test_app().session.fit_model, "[a]*x"));
    refresh_menu_state();
    QVERIFY(!menu_enabled(4310));
    run_command(4310);
    QCOMPARE(backend_.notices.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(backend_.notices[0].text), QString("There is no finished fit"));
  }

  void window_shows_copies_and_prints_the_statistics() {
    load_points();
    fit_line();
    const QString expected = statistics_text();
    QVERIFY(expected.contains("Degrees of freedom        6\n"));
    QVERIFY(expected.contains("Correlation matrix\n"));
    const bool printer = !qEnvironmentVariable("TESSEL_CUPS_PDF_DIR").isEmpty();
    const int jobs_before = tessel::testing::newest_print_job();
    QString shown;
    QApplication::clipboard()->clear();
    auto ran = when_dialog("Fit statistics", [&](QDialog* d) {
      shown = dialog_control<QPlainTextEdit>(d, 1000)->toPlainText();
      QVERIFY(dialog_control<QPlainTextEdit>(d, 1000)->isReadOnly());
      dialog_control<QPushButton>(d, 207)->click();
      if (printer) dialog_control<QPushButton>(d, 206)->click();
      dialog_control<QPushButton>(d, 1)->click();
    });
    run_command(4310);
    QVERIFY(*ran);
    QCOMPARE(shown, expected);
    QCOMPARE(QApplication::clipboard()->text(), expected);
    if (printer) {
      QVERIFY(tessel::testing::newest_print_job() != jobs_before);
      QCOMPARE(QString::fromStdString(backend_.notices.back().text), QString("Fit report sent to the printer"));
    }
  }

  void residuals_curve_on_the_second_axis_as_symbols() {
    load_points();
    fit_line();
    const double a = test_app().session.fit_model.params[0], b = test_app().session.fit_model.params[1];
    run_command(4311);
    QCOMPARE(store.curve_count, 2);
    const Curve& c = store.curves[1];
    QCOMPARE(QString::fromStdString(store.sets[1].set_name), QString("Residuals"));
    QCOMPARE(c.y_axis, 1);
    QCOMPARE(c.plot_style, 0);
    QCOMPARE(store.point_count(1), std::int64_t(kX.size()));
    double sum = 0;
    for (std::size_t i = 0; i < kX.size(); ++i) {
      QCOMPARE(store.x_values[c.first_index + i], kX[i]);
      QVERIFY(std::fabs(store.y_values[c.first_index + i] - (kY[i] - (a + b * kX[i]))) < 1e-12);
      sum += store.y_values[c.first_index + i];
    }
    QVERIFY(std::fabs(sum) < 1e-9);  // least squares with an intercept
    QCOMPARE(store.current_axis, 0);  // later curves still join axis 1
  }

  // A fit weighted by the points' σ says so in the results, in the
  // statistics, and divides the residuals by σ.
  void weighted_fit_says_so() {
    load_points();
    QString weighted_note[2];
    for (int weighted = 0; weighted < 2; ++weighted) {
      fit_line(weighted ? kSigma.data() : nullptr);
      auto ran = when_dialog("Results", [&](QDialog* d) {
        weighted_note[weighted] = dialog_control<QLabel>(d, 105)->text();
        dialog_control<QPushButton>(d, 1)->click();
      });
      QtFitRunUi(test_app().session).show_fit_results();
      QVERIFY(*ran);
    }
    QCOMPARE(weighted_note[0], QString());
    QCOMPARE(weighted_note[1], QString("Weighted fit (1/sigma^2)"));
    const QString text = statistics_text();
    QVERIFY2(text.contains("Weighted                  yes (1/sigma^2)\n"), qPrintable(text));
    QVERIFY(text.contains("Chi-square (weighted)"));
    const double a = test_app().session.fit_model.params[0], b = test_app().session.fit_model.params[1];
    run_command(4311);
    const Curve& c = store.curves[1];
    for (std::size_t i = 0; i < kX.size(); ++i)
      QVERIFY(std::fabs(store.y_values[c.first_index + i] - (kY[i] - (a + b * kX[i])) / kSigma[i]) < 1e-12);
  }
};

QTEST_MAIN(FitStatisticsWindowTest)
#include "fit_statistics_window_test.moc"
