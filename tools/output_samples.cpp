// output_samples DATAFILE OUTDIR: a session as a user would have it before
// printing — the example decay data, a fit of a*exp(-b*x)+c with its fitted
// curve, titles and a legend — then every output of the program: the
// metafile export, the PDF, SVG and PNG pictures, the preview picture, the
// printed graph and the data listing sent to the default printer.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "base/numbers.h"
#include "app/app.h"
#include "app/main_window.h"
#include "data/curve_store.h"
#include "graph/file_curves.h"
#include "fit/fit_loop.h"
#include "fit/fit_model.h"
#include "fit/fitted_curve.h"
#include "fit/models.h"
#include "graph/legend.h"
#include "graph/graph_texts.h"
#include "adapters/painter_surface.h"
#include "graph/toolbar_faces.h"
#include "output/data_listing.h"
#include "output/page_picture.h"
#include "adapters/default_printer.h"
#include "ui/output/output_commands.h"
#include "adapters/page_render.h"
#include "adapters/text_job.h"

using namespace tessel;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: output_samples DATAFILE OUTDIR\n");
    return 2;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tessel::keep_c_numeric_locale();
  const QString out = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(out);
  App program;
  GraphSession& session = program.session;
  create_main_window(program);

  if (!load_file_path(session.store, session.axes, argv[1], "decay.dat")) return 1;
  FitModel& fit_model = session.fit_model;
  fit_model = FitModel{};
  fit_model.model_id = 0;
  fit_model.formula_text = "[a]*exp(-[b]*x)+[c]";
  if (!prepare_model_for_run(fit_model, true)) return 1;
  fit_model.params[0] = 1000;
  fit_model.params[1] = 0.5;
  fit_model.params[2] = 10;
  const Curve& data = session.store.curves[0];
  FitRange range{session.store.x_values.data(), session.store.y_values.data(), data.first_index, data.last_index, 1};
  const FitResult fit = tessel::fit(model_fit_problem(fit_model, range, 1e-6, 200));
  if (!fit.solved()) return 1;
  fit_model.params = fit.values;
  std::printf("fit: a=%g b=%g c=%g after %d iterations\n", fit_model.params[0], fit_model.params[1],
              fit_model.params[2], fit.iterations);
  session.store.selected_curve = 0;
  session.store.selected_first = data.first_index;
  session.store.selected_last = data.last_index;
  const double a = fit_model.params[0], b = fit_model.params[1], c = fit_model.params[2];
  add_fitted_curve(session.store, session.axes, [&](double x) { return a * std::exp(-b * x) + c; }, false, 300);
  session.store.curves[1].plot_style = 1;

  session.texts.graph_title = "Radioactive decay";
  session.texts.axis_titles[0] = "Counts";
  session.texts.axis_titles[1] = "Time (h)";
  session.legend.legend_count = 2;
  session.legend.legend_set = {0, 1};
  session.legend.legend_text[0] = "Measured";
  session.legend.legend_text[1] = "Fit";
  session.legend.legend_box_left = 380;
  session.legend.legend_box_top = 80;
  session.page.legend_on_output = 1;

  int failures = 0;
  for (const char* name : {"graph.wmf", "graph.pdf", "graph.svg", "graph.png"}) {
    QString error;
    if (!write_page_picture(session, QDir(out).filePath(name), &error)) {
      std::fprintf(stderr, "%s: %s\n", name, qPrintable(error));
      ++failures;
    }
  }
  // The preview: the window's empty frame, then the 640 x 450 page played on it.
  {
    OwnedImageSurface window(640, 480);
    draw_empty_frame(window);
    const SurfaceRecording picture = record_page(session, kPreviewWidth, kPreviewHeight, 1.0f, 640, 480);
    picture.play(window);
    window.end();
    if (!window.owned_image().save(QDir(out).filePath("preview.png"))) ++failures;
  }
  if (!default_printer_name().empty()) {
    if (!print_graph(session, program.kept_printer_setup)) ++failures;
    if (send_text_job("DATA", data_listing_text(session.store, 0)) != TextJobResult::Sent) ++failures;
    std::printf("printed on %s\n", default_printer_name().c_str());
  } else {
    std::printf("no default printer: nothing printed\n");
  }
  return failures == 0 ? 0 : 1;
}
