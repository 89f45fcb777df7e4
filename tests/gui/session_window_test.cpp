// File > Save session / Open session: the graph comes back as it was drawn,
// loaded curves are replaced only when the user agrees, and a refused file
// leaves the graph on screen as it was.
#include <QtTest>

#include "base/frontend.h"
#include "data/curve_store.h"
#include "data_gui_support.h"
#include "fit/fit_model.h"
#include "graph/annotations.h"
#include "graph/coordinates.h"
#include "graph/curve_painter.h"
#include "graph/graph_texts.h"
#include "graph/legend.h"
#include "ui/graph/graph_window.h"
#include "adapters/window_picture.h"
#include "graph/toolbar_faces.h"
#include "adapters/session_io.h"
#include "ui/session/session_commands.h"
#include "test_app.h"
#include "graph/set_removal.h"

using namespace tessel;
using namespace tessel::testing;
using tessel::test_support::DrawingFrontend;

namespace {

void add_points(const std::vector<double>& xs, const std::vector<double>& ys, const char* name) {
  CurveStore& store = test_app().session.store;
  QVERIFY(reserve_points(store, static_cast<std::int64_t>(xs.size())));
  const std::int64_t first = store.next_free_index();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    store.x_values[first + i] = xs[i];
    store.y_values[first + i] = ys[i];
  }
  store.sets[store.set_count].set_name = name;
  add_curve(store, static_cast<std::int64_t>(xs.size()));
}

// A graph with something of every kind that shows on the window.
void build_graph() {
  CurveStore& store = test_app().session.store;
  AxisState& axes = test_app().session.axes;
  std::vector<double> xs, ys, ys2;
  for (int i = 1; i <= 120; ++i) {
    xs.push_back(i * 0.25);
    ys.push_back(1000 * std::exp(-0.05 * i) + (i % 5));
    ys2.push_back(std::sin(i * 0.1) * 3 + 0.1 * i);
  }
  add_points(xs, ys, "decay.dat");
  store.current_axis = 1;
  add_points(xs, ys2, "second");
  store.curves[1].plot_style = 2;
  store.curves[0].symbol = 5;
  store.curves[1].colour = 0x00008040;
  test_app().session.texts.graph_title = "Decay \xaa\xb3";
  test_app().session.texts.axis_titles = {"Counts", "Time / s", "Signal"};
  test_app().session.texts.font_face = "Courier New";
  test_app().session.texts.item_sizes = {12, 14, 16, 10, 22};
  axes.y_log[0] = 1;
  axes.x_fixed = 1;
  axes.fixed_x_min = 0.1;
  axes.fixed_x_max = 31.7;
  axes.grid_on = 0;
  test_app().session.legend.legend_count = 1;
  test_app().session.legend.legend_set[0] = 0;
  test_app().session.legend.legend_text[0] = "measured";
  test_app().session.annotations.annotation_count = 1;
  test_app().session.annotations.annotation_text[0] = "peak";
  test_app().session.annotations.annotation_x[0] = 3;
  test_app().session.annotations.annotation_y[0] = 900;
  test_app().session.fit_model.model_id = 0;
  test_app().session.fit_model.formula_text = "[a]*exp(-[b]*x)";
}

void clear_everything() {
  clear_graph(graph_parts(test_app().session));
  test_app().session.texts = GraphTexts{};
  reset_app_axes();
  test_app().session.legend = Legend{};
  test_app().session.annotations = Annotations{};
  test_app().session.fit_model = FitModel{};
}

std::string graph_bytes() { return encode_session(test_app().session); }

}  // namespace

class SessionWindow : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;
  AxisState& axes = test_app().session.axes;

 private:
  QTemporaryDir dir_;
  QString start_;
  ScriptedBackend backend_;
  GraphWindow* window_ = nullptr;
  DrawingFrontend drawing_;
  Frontend* previous_frontend_ = nullptr;

  QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

  QImage shown() {
    frontend().redraw_graph();
    QCoreApplication::processEvents();
    return window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  void save_as(const QString& name) {
    when_dialog("Save file", [name](QDialog* d) { type_and_ok(d, name); });
    save_session_command(test_app());
  }
  void open(const QString& name) {
    when_dialog("Load File", [name](QDialog* d) { type_and_ok(d, name); });
    open_session_command(test_app());
  }
  std::vector<int> notice_numbers() const { return backend_.notice_numbers(); }

 private slots:
  void initTestCase() {
    start_ = QDir::currentPath();
    QVERIFY(dir_.isValid());
    window_ = new GraphWindow;
    window_->show_curves_of(store);
    previous_frontend_ = set_frontend(&drawing_);
    drawing_.on_redraw = [this] {
      draw_empty_frame(window_->surface());
      if (store.curve_count > 0) paint_graph(window_->surface(), window_graph(test_app().session), window_layout(store, axes));
      window_->update();
    };
    window_->resize(800, 600);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QTRY_COMPARE(window_->backing_image().size(), QSize(800, 600));
  }
  void cleanupTestCase() {
    set_frontend(previous_frontend_);
    delete window_;
  }
  void init() {
    QVERIFY(QDir::setCurrent(dir_.path()));
    reset_app_curves();
    clear_everything();
    backend_ = ScriptedBackend();
    set_message_backend(&backend_);
  }
  void cleanup() {
    set_message_backend(nullptr);
    QDir::setCurrent(start_);
  }

  void opened_session_draws_the_same_picture_and_saves_the_same_file() {
    build_graph();
    const QImage before = shown();
    save_as("graph");
    QVERIFY(QFile::exists(path("graph.tessel")));

    clear_everything();
    QVERIFY(shown() != before);

    open("graph.tessel");
    QVERIFY(backend_.questions.empty());  // nothing was loaded, nothing to ask about
    QCOMPARE(store.curve_count, 2);
    const QImage after = shown();
    QCOMPARE(after.size(), before.size());
    QVERIFY(after == before);
    QCOMPARE(render_window_picture(test_app().session, 800, 600), before);

    save_as("again");
    QCOMPARE(read_bytes(path("again.tessel")), read_bytes(path("graph.tessel")));
    QVERIFY(backend_.notices.empty());
  }

  void opening_over_loaded_curves_asks_first() {
    build_graph();
    save_as("two");
    clear_everything();
    add_points({1, 2, 3}, {3, 2, 1}, "other");
    const std::string other = graph_bytes();

    backend_.answers = {false};
    open("two.tessel");
    QCOMPARE(backend_.questions.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(backend_.questions[0]),
             QString::fromStdString(catalogue_text(kReplaceCurvesQuestion)));
    QVERIFY(graph_bytes() == other);

    backend_.answers = {true};
    open("two.tessel");
    QCOMPARE(backend_.questions.size(), std::size_t{2});
    QCOMPARE(store.curve_count, 2);
    QCOMPARE(QByteArray::fromStdString(graph_bytes()), read_bytes(path("two.tessel")));
  }

  void refused_files_leave_the_graph_as_it_was() {
    build_graph();
    save_as("good");
    const QByteArray good = read_bytes(path("good.tessel"));
    QByteArray damaged = good;
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x10);
    write_bytes(path("damaged.tessel"), damaged);
    write_bytes(path("cut.tessel"), good.left(good.size() - 100));
    QByteArray newer = good;
    newer.replace("version=2", "version=9");
    write_bytes(path("newer.tessel"), newer);
    write_bytes(path("data.tessel"), "1 2\n3 4\n");

    clear_everything();
    add_points({1, 2, 3}, {3, 2, 1}, "kept");
    const std::string kept = graph_bytes();
    const QImage picture = shown();
    const struct {
      const char* name;
      int notice;
    } cases[] = {{"damaged.tessel", 198}, {"cut.tessel", 197}, {"newer.tessel", 196}, {"data.tessel", 195}};
    for (const auto& c : cases) {
      backend_.notices.clear();
      open(c.name);
      QCOMPARE(notice_numbers(), std::vector<int>{c.notice});
      QVERIFY2(graph_bytes() == kept, c.name);
      QVERIFY2(shown() == picture, c.name);
    }
    QVERIFY(backend_.questions.empty());  // refused before anything was asked
  }
};

QTEST_MAIN(SessionWindow)
#include "session_window_test.moc"
