// A fit run as the user sees it: the initial values, the iterations window
// with its abort click, the "Plot anyway?" question, the results with their
// formats, and the results file saved from the results dialog.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/dialog_builder.h"
#include "app/main_window.h"
#include "app/message_dialogs.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "fit/fit_model.h"
#include "fit/fit_report.h"
#include "fit/fit_run.h"
#include "session/graph_session.h"
#include "fit/models.h"
#include "ui/fit/fit_dialog_controls.h"
#include "ui/fit/fit_run_window.h"
#include "fit/solver.h"
#include "test_app.h"

using namespace tessel;

namespace {

// Acts on each modal window in turn, matched by its caption.
class DialogScript {
 public:
  struct Step {
    QString caption;
    std::function<void(QWidget*)> action;
  };
  explicit DialogScript(std::deque<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(20);
  }
  bool finished() const { return steps_.empty(); }
  QStringList seen;

 private:
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || steps_.empty() || modal == last_) return;
    if (modal->windowTitle() != steps_.front().caption) return;
    last_ = modal;
    seen << modal->windowTitle();
    auto step = steps_.front();
    steps_.pop_front();
    step.action(modal);
  }
  std::deque<Step> steps_;
  QTimer timer_;
  QPointer<QWidget> last_;
};

void click(QWidget* dialog, int id) {
  auto* button = dialog_control<QPushButton>(dialog, id);
  QVERIFY2(button, qPrintable(QString("no button %1").arg(id)));
  // Queued, so that a dialog the click opens does not run inside the script's timer.
  QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

// Presses the left button on button 2 of the window with `caption` once it
// is shown (queued, so the press lands in the event loop that follows).
class ClickWhenShown : public QObject {
 public:
  explicit ClickWhenShown(QString caption) : caption_(std::move(caption)) {}
  bool clicked = false;
  QString button_text;
  QString iterations_text;  // what the "It" field showed
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && widget && widget->isWindow() && widget->windowTitle() == caption_ &&
        !clicked) {
      clicked = true;
      QPointer<QWidget> window = widget;
      QTimer::singleShot(0, [this, window] {
        if (!window) return;
        auto* button = dialog_control<QPushButton>(window, 2);
        if (!button) return;
        button_text = button->text();
        if (auto* it = dialog_control<QLabel>(window, 20011)) iterations_text = it->text();
        QTest::mousePress(button, Qt::LeftButton);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QString caption_;
};

// The value fields of the initial-values dialog as numbers.
std::vector<double> field_values(QWidget* dialog) {
  std::vector<double> values;
  for (int k = 0; k < test_app().session.fit_model.param_count; ++k) {
    bool ok = false;
    values.push_back(dialog_control<QLineEdit>(dialog, 1000 + k)->text().toDouble(&ok));
    if (!ok) values.back() = NAN;
  }
  return values;
}

void press_estimate(QWidget* dialog) {
  auto* button = dialog_control<QPushButton>(dialog, 105);
  QVERIFY(button && button->isVisible());
  QCOMPARE(button->text(), QString("Estimate"));
  button->click();  // returns once the fields are filled
}

void load_decay(int n) {
  CurveStore& store = test_app().session.store;
  reset_app_curves();
  QVERIFY(reserve_points(store, n));
  for (int i = 0; i < n; ++i) {
    double x = 1 + 29.0 * i / (n - 1);
    store.x_values[i] = x;
    store.y_values[i] = 5 * std::exp(-0.2 * x) + ((i % 3) - 1) * 0.002;
  }
  store.sets[0].set_name = "decay.dat";
  add_curve(store, n);
}

}  // namespace

class FitRunWindowsTest : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

 private slots:
  void initTestCase() {
    set_message_backend(&test_app().messages);
    create_main_window(test_app())->show();
  }

  void init() {
    test_app().session.fit_model = FitModel{};
    test_app().session.fit_run = FitRun{};
    QVERIFY(select_catalogue_model(test_app().session.fit_model, 1, ""));  // a*exp(b*x)
  }

  void automaticFitShowsResultsAndSavesTheReport() {
    load_decay(200);
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QString parameter_text, chi_text, precision_text;
    DialogScript script({
        {"Enter initial values",
         [](QWidget* d) {
           QCOMPARE(dialog_control<QLineEdit>(d, 1000)->text(), QString("0"));
           QCOMPARE(dialog_control<QLineEdit>(d, 10000)->text(), QString("0.001"));
           QCOMPARE(dialog_control<QLabel>(d, 2100)->text(), QString("a"));
           QVERIFY(!dialog_control<QLineEdit>(d, 1002)->isVisible());
           dialog_control<QLineEdit>(d, 1000)->setText("1");
           dialog_control<QLineEdit>(d, 10000)->setText("1e-9");
           click(d, 1);
         }},
        {"Results",
         [&](QWidget* d) {
           parameter_text = dialog_control<QLineEdit>(d, 1000)->text();
           chi_text = dialog_control<QLineEdit>(d, 1010)->text();
           precision_text = dialog_control<QLineEdit>(d, 1011)->text();
           click(d, 212);
         }},
        {"Message", [](QWidget* d) { click(d, 1); }},
    });
    // The results dialog stays open after Save; close it once the notice is gone.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (!script.finished()) return;
      if (auto* modal = QApplication::activeModalWidget(); modal && modal->windowTitle() == "Results") click(modal, 1);
    });
    closer.start(50);
    run_fit_with_windows(test_app().session, -2);
    QDir::setCurrent(previous);
    QVERIFY(script.finished());
    QVERIFY2(parameter_text.contains("  Stdev= "), qPrintable(parameter_text));
    QVERIFY(std::fabs(parameter_text.section(' ', 0, 0).toDouble() - 5.0) < 0.01);
    QCOMPARE(precision_text, QString("1e-09"));
    QVERIFY(!chi_text.isEmpty());
    QCOMPARE(store.curve_count, 2);
    QCOMPARE(QString::fromStdString(store.sets[1].set_name), QString("Fit"));
    QFile results(dir.filePath("default.fpf"));
    QVERIFY(results.open(QIODevice::ReadOnly));
    QByteArray text = results.readAll();
    QVERIFY(text.startsWith("Curve name: decay.dat\n\nModel:  Exponential(2 param.)\n"));
    QVERIFY(text.endsWith("**************************\n\n"));
  }

  void estimateFillsTheFieldsThatAreNotFixed() {
    load_decay(200);
    std::vector<double> free_values, held_values;
    DialogScript script({{"Enter initial values", [&](QWidget* d) {
                            press_estimate(d);
                            free_values = field_values(d);
                            // a typed and ticked: only b is estimated, to suit a = 7.
                            dialog_control<QLineEdit>(d, 1000)->setText("7");
                            dialog_control<QCheckBox>(d, 2000)->setChecked(true);
                            press_estimate(d);
                            held_values = field_values(d);
                            QCOMPARE(dialog_control<QLineEdit>(d, 1000)->text(), QString("7"));
                            click(d, 2);
                          }}});
    run_fit_with_windows(test_app().session, -2);
    QVERIFY(script.finished());
    QCOMPARE(free_values.size(), size_t(2));
    QVERIFY(std::fabs(free_values[0] - 5.0) < 0.01);
    QVERIFY(std::fabs(free_values[1] + 0.2) < 0.001);
    QCOMPARE(held_values[0], 7.0);
    QVERIFY(held_values[1] < 0 && std::fabs(held_values[1] - free_values[1]) > 0.001);
  }

  void estimateSearchesAUsersFormula() {
    load_decay(200);
    QVERIFY(select_user_model(test_app().session.fit_model, "[a]*exp(-[b]*x)+[c]"));
    std::vector<double> values;
    DialogScript script({{"Enter initial values", [&](QWidget* d) {
                            press_estimate(d);
                            values = field_values(d);
                            click(d, 2);
                          }}});
    run_fit_with_windows(test_app().session, -2);
    QVERIFY(script.finished());
    QCOMPARE(values.size(), size_t(3));
    QVERIFY(std::fabs(values[0] - 5.0) < 0.02);
    QVERIFY(std::fabs(values[1] - 0.2) < 0.002);
    QVERIFY(std::fabs(values[2]) < 0.01);
  }

  // The iterations window shows that the search runs; a click stops it and
  // the best values found until then fill the fields.
  void clickStopsTheSearch() {
    load_decay(200);
    QVERIFY(select_user_model(test_app().session.fit_model, "[a]*exp(-[b]*x)+[c]*exp(-[d]*x)+[e]*x"));
    ClickWhenShown clicker("Iterations");
    qApp->installEventFilter(&clicker);
    std::vector<double> values;
    QString after;  // the window on top once the search has ended
    DialogScript script({{"Enter initial values", [&](QWidget* d) {
                            press_estimate(d);
                            values = field_values(d);
                            if (QWidget* top = QApplication::activeModalWidget()) after = top->windowTitle();
                            click(d, 2);
                          }}});
    run_fit_with_windows(test_app().session, -2);
    qApp->removeEventFilter(&clicker);
    QVERIFY(script.finished());
    QVERIFY(clicker.clicked);
    QCOMPARE(clicker.iterations_text, QString("Searching"));
    QCOMPARE(after, QString("Enter initial values"));  // the iterations window is gone
    QCOMPARE(values.size(), size_t(5));
    for (double v : values) QVERIFY(std::isfinite(v));
  }

  // A value that is not a number is refused naming its field; the dialog
  // stays with all that was typed.
  void initialValuesRefusalKeepsWhatWasTyped() {
    load_decay(50);
    QString notice, kept;
    DialogScript script({
        {"Enter initial values",
         [](QWidget* d) {
           dialog_control<QLineEdit>(d, 1000)->setText("1.5");
           dialog_control<QLineEdit>(d, 1001)->setText("2x");
           dialog_control<QLineEdit>(d, 10000)->setText("1e-6");
           click(d, 1);
         }},
        {"Message",
         [&](QWidget* d) {
           notice = dialog_control<QLabel>(d, 1000)->text();
           click(d, 1);
         }},
        {"Enter initial values",
         [&](QWidget* d) {
           kept = dialog_control<QLineEdit>(d, 1000)->text() + " " + dialog_control<QLineEdit>(d, 1001)->text() + " " +
                  dialog_control<QLineEdit>(d, 10000)->text();
           click(d, 2);
         }},
    });
    run_fit_with_windows(test_app().session, -2);
    QVERIFY(script.finished());
    QCOMPARE(notice, QString("Non valid parameter\nin the field \"b\""));
    QCOMPARE(kept, QString("1.5 2x 1e-6"));
    QCOMPARE(test_app().session.fit_model.params[0], 0.0);
    QCOMPARE(store.curve_count, 1);
  }

  void clickDuringALargeFitAbortsAndNoKeepsTheStore() {
    load_decay(1'000'000);
    // The click is posted as soon as the iterations window shows, so it
    // arrives while the first solver call runs, however fast the machine is.
    ClickWhenShown clicker("Iterations");
    qApp->installEventFilter(&clicker);
    DialogScript script({
        {"Enter initial values",
         [](QWidget* d) {
           dialog_control<QLineEdit>(d, 1000)->setText("1");
           dialog_control<QLineEdit>(d, 1001)->setText("0");
           click(d, 1);
         }},
        {"Question", [](QWidget* d) { click(d, 7); }},  // "Plot anyway?" No
    });
    run_fit_with_windows(test_app().session, -2);
    qApp->removeEventFilter(&clicker);
    QVERIFY(clicker.clicked);
    QCOMPARE(clicker.button_text, QString("Cancel"));
    QVERIFY(script.finished());
    QCOMPARE(store.curve_count, 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  // The iterations window holds the mouse for its abort click; the
  // "Singular matrix" box shown during the run must get the mouse instead,
  // or its OK cannot be clicked.
  void singularMatrixBoxGetsTheMouse() {
    load_decay(20);  // a*exp(b*x) from a = 0: no curvature in b, singular at the start
    QWidget* grabber_in_box = main_window();
    bool box_seen = false;
    DialogScript script({
        {"Enter initial values", [](QWidget* d) { click(d, 1); }},
        {"",
         [&](QWidget* d) {
           auto* box = qobject_cast<QMessageBox*>(d);
           box_seen = box != nullptr;
           grabber_in_box = QWidget::mouseGrabber();
           if (box) QMetaObject::invokeMethod(box->buttons().value(0), "click", Qt::QueuedConnection);
         }},
        {"Message", [](QWidget* d) { click(d, 1); }},
    });
    run_fit_with_windows(test_app().session, -2);
    QVERIFY(script.finished());
    QVERIFY(box_seen);
    QVERIFY(grabber_in_box == nullptr);
    QVERIFY(QWidget::mouseGrabber() == nullptr);
  }

  // Any box during the run (here a notice, as data received meanwhile may
  // show) gets the mouse, and the abort click has it again afterwards.
  void noticeDuringTheRunGetsTheMouse() {
    QtFitRunUi ui(test_app().session);
    ui.open_iterations_window();
    QWidget* window = QApplication::activeModalWidget();
    QVERIFY(window);
    QWidget* button = dialog_control<QPushButton>(window, 2);
    QCOMPARE(QWidget::mouseGrabber(), button);
    QWidget* grabber_in_notice = button;
    DialogScript script({{"Message", [&](QWidget* d) {
                            grabber_in_notice = QWidget::mouseGrabber();
                            click(d, 1);
                          }}});
    show_notice(21);
    QVERIFY(script.finished());
    QVERIFY(grabber_in_notice == nullptr);
    QCOMPARE(QWidget::mouseGrabber(), button);
    ui.close_iterations_window();
    QVERIFY(QWidget::mouseGrabber() == nullptr);
  }

  // Six decimals with a decimal point, also under a comma-decimal locale.
  void iterationsWindowShowsSixDecimals() {
    QtFitRunUi ui(test_app().session);
    ui.open_iterations_window();
    QWidget* window = QApplication::activeModalWidget();
    QVERIFY(window);
    ui.progress(FitProgress{4, {2.5, -0.125}, 1234.5});
    QCOMPARE(dialog_control<QLabel>(window, 10000)->text(), QString("2.500000"));
    QCOMPARE(dialog_control<QLabel>(window, 10001)->text(), QString("-0.125000"));
    QCOMPARE(dialog_control<QLabel>(window, 20010)->text(), QString("1234.500000"));
    ui.close_iterations_window();
  }

  // The names the fit's windows use for their controls are the templates' own.
  void namedControlsAreInTheirTemplates() {
    using namespace fit_controls;
    enum Kind { edit, label, check, button, frame };
    const std::pair<int, Kind> row_controls[] = {
        {kParameterFrame, frame}, {kFixedBox, check}, {kFixedBox + 9, check},
        {kParameterName, label},  {kParameterName + 9, label},
    };
    struct Case {
      const char* dialog;
      std::vector<std::pair<int, Kind>> controls;
      bool parameter_rows;
    } cases[] = {
        {"INITIALVALUES",
         {{kInitialValueField, edit}, {kInitialValueField + 9, edit}, {kPrecisionLabel, label},
          {kPrecisionField, edit}, {kEstimateButton, button}},
         true},
        {"ITERATIONS",
         {{kIterationValue, label}, {kIterationValue + 9, label}, {kIterationChiSquare, label},
          {kIterationCount, label}, {kCancelButton, button}},
         true},
        {"FITRESULTS",
         {{kResultField, edit}, {kResultField + 9, edit}, {kResultChiSquare, edit}, {kResultPrecision, edit},
          {kResultIterations, edit}, {kWeightedNote, label}, {kPrintButton, button}, {kSaveButton, button}},
         true},
        {"FITINFO", {{kModelName, edit}, {kModelEquation, edit}, {kStepSize, edit}, {kResolution, edit}}, false},
    };
    for (Case& c : cases) {
      std::unique_ptr<TemplateDialog> dialog(build_dialog(c.dialog));
      QVERIFY2(dialog, c.dialog);
      if (c.parameter_rows) c.controls.insert(c.controls.end(), std::begin(row_controls), std::end(row_controls));
      for (const auto& [id, kind] : c.controls) {
        const QByteArray where = QByteArray(c.dialog) + " id " + QByteArray::number(id);
        QWidget* control = dialog_control<QWidget>(dialog.get(), id);
        QVERIFY2(control, where.constData());
        const bool right = kind == edit     ? qobject_cast<QLineEdit*>(control) != nullptr
                           : kind == label  ? qobject_cast<QLabel*>(control) != nullptr
                           : kind == check  ? qobject_cast<QCheckBox*>(control) != nullptr
                           : kind == button ? qobject_cast<QPushButton*>(control) != nullptr
                                            : true;
        QVERIFY2(right, where.constData());
      }
    }
  }

  void fitInformationShowsModelStepAndResolution() {
    DialogScript script({{"Information", [](QWidget* d) {
                            QCOMPARE(dialog_control<QLineEdit>(d, 1000)->text(), QString("Exponential(2 param.)"));
                            QCOMPARE(dialog_control<QLineEdit>(d, 1001)->text(), QString("y=Aexp(Bx)"));
                            QCOMPARE(dialog_control<QLineEdit>(d, 1002)->text(), QString("1"));
                            QCOMPARE(dialog_control<QLineEdit>(d, 1003)->text(), QString("300"));
                            click(d, 1);
                          }}});
    show_fit_information(test_app());
    QVERIFY(script.finished());
  }
};

QTEST_MAIN(FitRunWindowsTest)
#include "fitrun_windows_test.moc"
