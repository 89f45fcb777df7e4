#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/messages.h"
#include "data/curve_store.h"
#include "fit/fit_model.h"
#include "fit/fit_report.h"
#include "fit/fit_run.h"
#include "fit/models.h"
#include "graph/coordinates.h"
#include "scratch_directory.h"
#include "graph/curve_chooser.h"
#include "graph/set_removal.h"
#include "session/graph_session.h"

using namespace tessel;

namespace {

// Answers questions as a test script says: yes/no, chooser text.
class ScriptedMessages : public MessageBackend {
 public:
  bool yes = false;
  std::optional<std::string> chooser = std::string("1");
  int chooser_calls = 0;
  void beep() override {}
  void notice(int, const std::string&) override {}
  bool yes_no(int, const std::string&) override { return yes; }
  std::optional<std::string> text_question(int, const std::string&) override { return std::nullopt; }
  std::optional<std::string> curve_chooser(int) override {
    ++chooser_calls;
    return chooser;
  }
};

class ScriptedRun : public FitRunUi {
 public:
  ScriptedRun(GraphSession& graph, FitRun& run) : graph_(graph), run_(run) {}
  bool accept_initial = true;
  std::vector<std::string> initial{"0", "0"};
  std::vector<bool> fixed{false, false};
  int abort_after_polls = -1;  // -1: never
  int initial_calls = 0, opened = 0, closed = 0, refreshes = 0, polls = 0, results = 0, solves = 0;
  FitResult last;  // of the last solve

  bool ask_initial_values() override {
    ++initial_calls;
    return accept_initial &&
           take_initial_values(graph_.fit_model, run_, initial, fixed, "0.001") == InitialValuesAnswer::accepted;
  }
  void open_iterations_window() override { ++opened; }
  void progress(const FitProgress&) override { ++refreshes; }
  void close_iterations_window() override { ++closed; }
  bool abort_requested() override {
    ++polls;
    return abort_after_polls >= 0 && polls >= abort_after_polls;
  }
  FitResult solve(const FitProblem& problem) override {
    ++solves;
    last = FitRunUi::solve(problem);
    return last;
  }
  void show_fit_results() override { ++results; }

 protected:
  GraphSession& graph_;

 private:
  FitRun& run_;
};

void load_points(CurveStore& store, const std::vector<double>& xs, const std::vector<double>& ys,
                 const std::vector<double>& sigma = {}) {
  ASSERT_TRUE(reserve_points(store, static_cast<std::int64_t>(xs.size())));
  std::int64_t base = store.next_free_index();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    store.x_values[base + i] = xs[i];
    store.y_values[base + i] = ys[i];
  }
  store.sets[store.set_count].set_name = "data";
  add_curve(store, static_cast<std::int64_t>(xs.size()), sigma);
}

// y = 1.5 + 2x with a little alternating noise.
void load_line(CurveStore& store, int n = 11) {
  std::vector<double> xs, ys;
  for (int i = 0; i < n; ++i) {
    xs.push_back(i);
    ys.push_back(1.5 + 2 * i + (i % 2 ? 0.01 : -0.01));
  }
  load_points(store, xs, ys);
}

class FitRunTest : public ::testing::Test {
 protected:
  ScriptedMessages messages;
  GraphSession graph;
  CurveStore& store = graph.store;
  FitModel& fit_model = graph.fit_model;
  FitRun& run = graph.fit_run;
  ScriptedRun ui{graph, run};
  FitReportValues report;
  void SetUp() override {
    graph = GraphSession{};
    set_message_backend(&messages);
    notice_log().clear();
  }
  void TearDown() override { set_message_backend(nullptr); }
  void choose_linear() { ASSERT_TRUE(select_catalogue_model(fit_model, 7, "")); }  // list position 7 = "Linear"
  FitRunParts parts() { return {store, graph.axes, fit_model, run}; }
  void load_line(int n = 11) { ::load_line(store, n); }
  void load_points(const std::vector<double>& xs, const std::vector<double>& ys,
                   const std::vector<double>& sigma = {}) {
    ::load_points(store, xs, ys, sigma);
  }
  int last_notice() const { return notice_log().empty() ? 0 : notice_log().back().number; }
};

}  // namespace

TEST_F(FitRunTest, GuardsRefuseInOrder) {
  EXPECT_EQ(run_fit_command(parts(), -2, ui), FitRunEnd::refused);
  EXPECT_EQ(last_notice(), 30);
  load_line();
  EXPECT_EQ(run_fit_command(parts(), -2, ui), FitRunEnd::refused);
  EXPECT_EQ(last_notice(), 78);  // "Select a model first"
  EXPECT_TRUE(continues_last_run(run, fit_model));  // whatever the outcome
}

TEST_F(FitRunTest, AutomaticFitConvergesAndPlots) {
  load_line();
  choose_linear();
  EXPECT_EQ(run_fit_command(parts(), -2, ui), FitRunEnd::plotted);
  EXPECT_NEAR(fit_model.params[0], 1.5, 0.02);
  EXPECT_NEAR(fit_model.params[1], 2.0, 0.01);
  EXPECT_EQ(ui.initial_calls, 1);
  EXPECT_EQ(ui.opened, 1);
  EXPECT_EQ(ui.closed, 1);
  EXPECT_EQ(ui.results, 1);
  EXPECT_EQ(store.curve_count, 2);
  EXPECT_EQ(store.sets[1].set_name, "Fit");
}

TEST_F(FitRunTest, OneIterationMakesTheStartingCallOneMoreAndTheFinalCall) {
  load_line();
  choose_linear();
  run_fit_command(parts(), 1, ui);
  EXPECT_EQ(ui.solves, 1);
  EXPECT_EQ(ui.last.ended, FitEnd::iteration_limit);
  EXPECT_EQ(ui.last.iterations, 1);
  EXPECT_EQ(ui.polls, 1);
  EXPECT_TRUE(ui.last.solved());  // the final call formed the covariance
  EXPECT_EQ(run.last.result.iterations, 1);
  EXPECT_EQ(ui.refreshes, 0);  // the window is refreshed every fourth iteration only
}

TEST_F(FitRunTest, ContinuedFitSkipsChooserAndInitialValuesWhileKeepingValues) {
  load_line();
  load_line();  // two curves, so a new fit asks for one
  choose_linear();
  run_fit_command(parts(), 1, ui);
  EXPECT_EQ(messages.chooser_calls, 1);
  EXPECT_EQ(ui.initial_calls, 1);
  run_fit_command(parts(), 1, ui);
  EXPECT_EQ(messages.chooser_calls, 1);
  EXPECT_EQ(ui.initial_calls, 1);
  run.keep_fit_values = 0;
  run_fit_command(parts(), 1, ui);
  EXPECT_EQ(messages.chooser_calls, 1);
  EXPECT_EQ(ui.initial_calls, 2);
}

TEST_F(FitRunTest, AllParametersFixedOrTooFewPointsAreRefused) {
  load_points({0, 1, 2}, {1, 2, 3});
  choose_linear();
  EXPECT_EQ(run_fit_command(parts(), -2, ui), FitRunEnd::refused);
  EXPECT_EQ(last_notice(), 33);  // 3 points allow at most one parameter

  store = make_curve_store();
  run.run_selection = -1;
  load_line();
  ui.fixed = {true, true};
  EXPECT_EQ(run_fit_command(parts(), -2, ui), FitRunEnd::refused);
  EXPECT_EQ(last_notice(), 82);
}

TEST_F(FitRunTest, RefusedFormulaIsShownOnceAndNoInitialValuesAreAsked) {
  struct Case {
    const char* formula;
    int number;
    const char* text;
  } cases[] = {
      {"[a]*x;", 110, "Equation contains illegal characters"},
      {"[a]*(x+", 125, "Syntax error detected\nat character 8"},
      {"[a][b][c][d][e][f][g][h][i][j][k]x", 126, "Too many fitting parameters (at most 10)"},
  };
  load_line();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    ASSERT_TRUE(select_user_model(fit_model, c.formula));
    notice_log().clear();
    EXPECT_EQ(run_fit_command(parts(), -2, ui), FitRunEnd::refused);
    ASSERT_EQ(notice_log().size(), 1u);
    EXPECT_EQ(notice_log()[0].number, c.number);
    EXPECT_EQ(notice_log()[0].text, c.text);
    EXPECT_EQ(ui.initial_calls, 0);
  }
}

TEST_F(FitRunTest, SingularMatrixAtTheStartAsksForInitialValuesNextTime) {
  // Arrhenius a*exp(b/x) at b = 0 on points where every x is equal gives a singular curvature matrix.
  load_points({2, 2, 2, 2, 2}, {1, 1, 1, 1, 1});
  ASSERT_TRUE(select_catalogue_model(fit_model, 0, ""));  // Arrhenius
  ui.initial = {"0", "0"};
  EXPECT_EQ(run_fit_command(parts(), -2, ui), FitRunEnd::cannot_solve);
  EXPECT_EQ(last_notice(), 124);
  EXPECT_EQ(run.needs_initial_values, 1);
  EXPECT_EQ(ui.closed, 1);
  run_fit_command(parts(), -2, ui);
  EXPECT_EQ(ui.initial_calls, 2);  // asked again despite keep_fit_values
}

TEST_F(FitRunTest, AbortAnsweredNoKeepsTheStoreAndYesPlots) {
  std::vector<double> xs, ys;
  for (int i = 1; i <= 30; ++i) {
    xs.push_back(i);
    ys.push_back(5 * std::exp(-0.2 * i) + (i % 3) * 0.01);
  }
  load_points(xs, ys);
  ASSERT_TRUE(select_catalogue_model(fit_model, 1, ""));  // a*exp(b*x)
  ui.initial = {"1", "0"};
  ui.abort_after_polls = 1;
  messages.yes = false;
  EXPECT_EQ(run_fit_command(parts(), -2, ui), FitRunEnd::aborted_no_plot);
  EXPECT_EQ(store.curve_count, 1);
  EXPECT_EQ(ui.results, 0);

  ui.polls = 0;
  messages.yes = true;
  run.keep_fit_values = 0;
  EXPECT_EQ(run_fit_command(parts(), -2, ui), FitRunEnd::plotted);
  EXPECT_EQ(store.curve_count, 2);
  EXPECT_EQ(ui.results, 1);
}

TEST_F(FitRunTest, InitialValuesDialogRules) {
  load_line();
  choose_linear();
  ASSERT_TRUE(prepare_model_for_run(fit_model, true));
  using Answer = InitialValuesAnswer;
  EXPECT_EQ(take_initial_values(fit_model, run, {"2", ""}, {false, false}, "0.001"), Answer::cancelled);  // empty field
  EXPECT_EQ(fit_model.params[0], 2.0);                                                    // the lower one was taken
  // Refused fields keep the dialog open, name the field and take nothing.
  struct Case {
    std::vector<std::string> values;
    const char* precision;
    const char* notice;
  } refused[] = {
      {{"1", "1"}, "0", "Non valid parameter\nin the field \"Precision (o/o)\""},
      {{"1", "1"}, "", "Non valid parameter\nin the field \"Precision (o/o)\""},
      {{"1", "1"}, "1e-3x", "Non valid parameter\nin the field \"Precision (o/o)\""},
      {{"3abc", "1"}, "0.001", "Non valid parameter\nin the field \"a\""},
      {{"1", "1e999"}, "0.001", "Non valid parameter\nin the field \"b\""},
      {{"", "abc"}, "0.001", "Non valid parameter\nin the field \"b\""},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.notice);
    notice_log().clear();
    fit_model.params[0] = 7;
    run.precision = 0.5f;
    EXPECT_EQ(take_initial_values(fit_model, run, c.values, {false, true}, c.precision), Answer::kept_open);
    ASSERT_EQ(notice_log().size(), 1u);
    EXPECT_EQ(notice_log()[0].number, 47);
    EXPECT_EQ(notice_log()[0].text, c.notice);
    EXPECT_EQ(fit_model.params[0], 7.0);
    EXPECT_FLOAT_EQ(run.precision, 0.5f);
  }
  EXPECT_EQ(take_initial_values(fit_model, run, {" 3 ", "-2.5e1"}, {false, true}, "1e-6"), Answer::accepted);
  EXPECT_EQ(fit_model.params[0], 3.0);
  EXPECT_EQ(fit_model.params[1], -25.0);
  EXPECT_EQ(fit_model.param_fixed[1], 1);
  EXPECT_DOUBLE_EQ(run.precision, 1e-6);
}

TEST_F(FitRunTest, FitStepAnswers) {
  struct Case { std::optional<std::string> answer; int expected; bool refused; };
  class Answer : public ScriptedMessages {
   public:
    std::optional<std::string> text;
    std::optional<std::string> text_question(int, const std::string&) override { return text; }
  } answers;
  set_message_backend(&answers);
  const Case cases[] = {{std::string("5"), 5, false}, {std::string("0"), 1, false}, {std::nullopt, 1, false},
                        {std::string("7"), 7, false}, {std::string("-3"), 7, true}, {std::string(""), 1, false}};
  for (const auto& c : cases) {
    answers.text = c.answer;
    notice_log().clear();
    set_fit_step(run);
    EXPECT_EQ(run.fit_step, c.expected);
    EXPECT_EQ(!notice_log().empty() && notice_log().back().number == 47, c.refused);
  }
}

TEST_F(FitRunTest, ResultsTextFormats) {
  load_line();
  choose_linear();
  ASSERT_EQ(run_fit_command(parts(), -2, ui), FitRunEnd::plotted);
  FitResultsText text = format_fit_results(fit_model, run);
  ASSERT_EQ(text.parameter_fields.size(), 2u);
  EXPECT_NE(text.parameter_fields[0].find("  Stdev= "), std::string::npos);
  EXPECT_EQ(text.precision, "0.001");
  store_report_values(fit_model, run, report);
  EXPECT_EQ(report.values.size(), 2u);
  EXPECT_EQ(report.model_name, "Linear");
}

// A continued run works on the points chosen when the fit began. When those
// points are gone (their curve deleted, the graph cleared, or never chosen
// because the chooser was cancelled), the indices kept from before now name
// other data: the run must ask for the curve again instead of fitting them.
TEST_F(FitRunTest, ContinuedFitAsksForTheCurveAgainWhenItsPointsAreGone) {
  struct Case {
    const char* what;
    int fitted;                  // 1-based set chosen for the first run
    std::optional<std::string> first_answer;  // what the first chooser is told
    void (*change)(GraphSession&);  // done to the graph between the runs
    double slope_after;          // slope of the curve the second run is given
  };
  auto delete_first = [](GraphSession& g) {
    g.store.selected_set = g.store.selected_curve = 0;
    delete_chosen_set(graph_parts(g));
  };
  auto clear_and_load_steep = [](GraphSession& g) {
    clear_graph(graph_parts(g));
    std::vector<double> xs, ys;
    for (int i = 0; i < 11; ++i) xs.push_back(i), ys.push_back(4 - 7.0 * i);
    ::load_points(g.store, xs, ys);
    std::vector<double> xs2{0, 1, 2}, ys2{0, 0, 0};
    ::load_points(g.store, xs2, ys2);
  };
  const Case cases[] = {
      {"fitted curve deleted, a later one moved into its place", 1, std::string("1"), delete_first, -3},
      {"an earlier curve deleted, the fitted one moved down", 2, std::string("2"), delete_first, -3},
      {"graph cleared and other data loaded", 1, std::string("1"), clear_and_load_steep, -7},
      {"first chooser cancelled", 1, std::nullopt, [](GraphSession&) {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    load_line();  // y = 1.5 + 2x
    std::vector<double> xs, ys;
    for (int i = 0; i < 11; ++i) xs.push_back(i), ys.push_back(10 - 3.0 * i);
    load_points(xs, ys);  // y = 10 - 3x
    choose_linear();
    messages.chooser = c.first_answer;
    messages.chooser_calls = 0;
    ui.initial_calls = 0;
    run_fit_command(parts(), -2, ui);
    c.change(graph);
    // The second run is told the first set, which now holds the curve of slope_after.
    messages.chooser = std::string("1");
    const int chooser_before = messages.chooser_calls;
    EXPECT_EQ(run_fit_command(parts(), -2, ui), FitRunEnd::plotted);
    EXPECT_EQ(messages.chooser_calls, chooser_before + 1);
    EXPECT_NEAR(fit_model.params[1], c.slope_after, 1e-3);
  }
}

// The results file is headed by the fitted curve's name, also when the
// chooser picked another curve for another command between the runs.
TEST_F(FitRunTest, ResultsFileNamesTheFittedCurveAfterTheChooserWasUsedElsewhere) {
  load_line();
  load_line();
  store.sets[0].set_name = "first.dat";
  store.sets[1].set_name = "second.dat";
  choose_linear();
  messages.chooser = std::string("2");
  ASSERT_EQ(run_fit_command(parts(), 1, ui), FitRunEnd::plotted);
  messages.chooser = std::string("1");
  ASSERT_TRUE(choose_curve(store, 2));  // e.g. Select color on the first curve
  ASSERT_EQ(run_fit_command(parts(), 1, ui), FitRunEnd::plotted);
  EXPECT_EQ(messages.chooser_calls, 2);  // the continued run did not ask
  store_report_values(fit_model, run, report);

  const tessel::testing::ScratchDirectory dir;
  {
    const tessel::testing::CurrentDirectory inside(dir.path());
    append_fit_report(report, store);
  }
  std::ifstream in(dir.file("default.fpf"));
  std::string first_line;
  std::getline(in, first_line);
  EXPECT_EQ(first_line, "Curve name: second.dat");
}

// The solver sees the σ of the chosen curve in the order of its copied points
// (the curve was stored reversed), and none for a curve without σ.
TEST_F(FitRunTest, SolverGetsTheSigmaOfTheChosenCurve) {
  class SigmaSeen : public ScriptedRun {
   public:
    using ScriptedRun::ScriptedRun;
    std::vector<double> seen_x, seen_sigma;
    bool had_sigma = false;
    FitResult solve(const FitProblem& problem) override {
      const FitRange& r = problem.range;
      had_sigma = r.sigma != nullptr;
      seen_x.assign(r.x, r.x + r.last + 1);
      if (had_sigma) seen_sigma.assign(r.sigma, r.sigma + r.last + 1);
      return ScriptedRun::solve(problem);
    }
  } seeing{graph, run};
  load_points({4, 3, 2, 1, 0}, {9, 7, 5, 3, 1}, {0.4, 0.3, 0.2, 0.1, 0.05});
  load_line(5);
  choose_linear();
  messages.chooser = "1";
  run_fit_command(parts(), -2, seeing);
  EXPECT_TRUE(seeing.had_sigma);
  EXPECT_EQ(seeing.seen_x, (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(seeing.seen_sigma, (std::vector<double>{0.05, 0.1, 0.2, 0.3, 0.4}));

  run.run_selection = -1;
  messages.chooser = "2";
  run_fit_command(parts(), -2, seeing);
  EXPECT_FALSE(seeing.had_sigma);
}

// The run fits a copy of the chosen points: a curve added while the loop runs
// (data received from another program) moves the store's arrays, and the
// fit must give the same numbers as without it.
TEST_F(FitRunTest, DataArrivingDuringTheRunLeaveTheFitAlone) {
  class DataArrive : public ScriptedRun {
   public:
    using ScriptedRun::ScriptedRun;
    FitResult solve(const FitProblem& problem) override {
      const double* before = graph_.store.x_values.data();
      std::vector<double> xs(200000), ys(200000, 7.0);
      for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
      ::load_points(graph_.store, xs, ys);
      moved = graph_.store.x_values.data() != before;
      return ScriptedRun::solve(problem);
    }
    bool moved = false;
  };
  load_line();
  choose_linear();
  ASSERT_EQ(run_fit_command(parts(), -2, ui), FitRunEnd::plotted);
  const FitResult quiet = ui.last;

  store = make_curve_store();
  load_line();
  FitRun other;
  DataArrive arriving(graph, other);
  ASSERT_EQ(run_fit_command({store, graph.axes, fit_model, other}, -2, arriving), FitRunEnd::plotted);
  EXPECT_TRUE(arriving.moved);
  EXPECT_EQ(arriving.last.values, quiet.values);
  EXPECT_EQ(arriving.last.deviations, quiet.deviations);
  EXPECT_EQ(arriving.last.chi_square, quiet.chi_square);
  EXPECT_EQ(fit_model.params[1], quiet.values[1]);
}
