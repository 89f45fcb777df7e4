// Printing, preview and export through the program's commands, against the
// private print server of the test environment (a PDF printer as the
// default destination): the printed PDFs are read back with poppler.
#include <cups/cups.h>
#include <sys/resource.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include "app/coordinates_window.h"
#include "app/curves_box.h"
#include "edit_gui_support.h"
#include "shell_test_support.h"
#include "graph/legend_editing.h"
#include "output/page_picture.h"
#include "ui/output/output_commands.h"
#include "adapters/page_render.h"
#include "ui/output/printing_box.h"
#include "adapters/text_job.h"
#include "test_app.h"

using namespace tessel;
using namespace tessel::edit_gui;

namespace {

// Every test starts in, and goes back to, the directory the program started in.
QString start_directory;

struct InDirectory {
  explicit InDirectory(const QString& path) { QDir::setCurrent(path); }
  ~InDirectory() { QDir::setCurrent(start_directory); }
};

QString pdf_dir() { return qEnvironmentVariable("TESSEL_CUPS_PDF_DIR"); }

// The printing cases stop queues and change the default destination, so they
// run only on a print server of their own (tests/scripts/output_print.sh
// starts one), never on the one other tests print to at the same time.
bool own_print_server() {
  return qEnvironmentVariable("TESSEL_OWN_PRINT_SERVER") == "1" && !pdf_dir().isEmpty();
}
#define REQUIRE_OWN_PRINT_SERVER() \
  if (!own_print_server()) QSKIP("runs in script_output_print, on a print server of its own")

QStringList pdfs() { return QDir(pdf_dir()).entryList({"*.pdf"}, QDir::Files, QDir::Time); }

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF that appeared since `before`, once poppler can read it whole.
QString wait_for_new_pdf(const QStringList& before) {
  for (int waited = 0; waited < 30000; waited += 100) {
    for (const QString& name : pdfs()) {
      if (before.contains(name)) continue;
      const QString path = QDir(pdf_dir()).filePath(name);
      if (run("pdfinfo", {path}).contains("Pages:")) return path;
    }
    QTest::qWait(100);
  }
  return {};
}

void type_and_accept(QDialog* d, const QString& name) {
  if (auto* edit = dialog_control<QLineEdit>(d, 1001)) edit->setText(name);
  if (auto* ok = dialog_control<QPushButton>(d, 1)) ok->click();
}

}  // namespace

class OutputPrint : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

 private slots:
  void initTestCase() {
    start_directory = QDir::currentPath();
    start_program();
  }
  void init() {
    reset_program_state();
    test_app().session.page.legend_on_output = 0;
  }

  void print_graph_with_legend_box_reaches_the_printer() {
    REQUIRE_OWN_PRINT_SERVER();
    add_values({0, 1, 2, 3, 4}, {0, 1, 4, 9, 16});
    test_app().session.texts.graph_title = "Squares";
    test_app().session.texts.axis_titles[1] = "Time";
    QVERIFY(legend_enter(test_app().session.legend, store, 0, "Measured"));
    toggle_legend_box(test_app());
    QVERIFY(legend_window_open());
    const QStringList before = pdfs();
    bool box_seen = false;
    // The PRINTING box is up while the job is drawn and sent.
    QTimer::singleShot(0, [&] { box_seen = box_seen || printing_box() != nullptr; });
    dispatch_command(test_app(), 900);
    QCOMPARE(notice_numbers(), std::vector<int>{});
    QVERIFY(box_seen);
    QVERIFY(printing_box() == nullptr);
    QCOMPARE(test_app().session.page.legend_on_output, 1);
    const QString pdf = wait_for_new_pdf(before);
    QVERIFY2(!pdf.isEmpty(), "no PDF came out of the print server");
    const QString info = run("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
    // The job name is sent as UTF-8; cups-pdf's title shows its bytes as Latin-1.
    QVERIFY2(info.contains(QRegularExpression(QString::fromUtf8("Title:\\s+\\(?Gr(á|Ã¡)fica de Tessel\\)?\\n"))),
             qPrintable(info));
    const QString text = run("pdftotext", {pdf, "-"});
    for (const char* word : {"Squares", "Time", "Measured", "16"})
      QVERIFY2(text.contains(word), qPrintable(QString("%1 missing in: %2").arg(word, text)));

    // Closed legend window: the next printout has no legend box.
    close_legend_box();
    const QStringList second = pdfs();
    dispatch_command(test_app(), 900);
    QCOMPARE(test_app().session.page.legend_on_output, 0);
    const QString pdf2 = wait_for_new_pdf(second);
    QVERIFY(!pdf2.isEmpty());
    QVERIFY(!run("pdftotext", {pdf2, "-"}).contains("Measured"));
  }

  void data_listing_reaches_the_printer() {
    REQUIRE_OWN_PRINT_SERVER();
    add_values({7, 8, 9}, {7, 8, 9});
    add_values({1.5, 3}, {2, -0.25});
    backend().chooser_answers = {std::string("2")};
    const QStringList before = pdfs();
    dispatch_command(test_app(), 800);
    QCOMPARE(notice_numbers(), std::vector<int>{});
    QVERIFY(backend().chooser_answers.empty());
    const QString pdf = wait_for_new_pdf(before);
    QVERIFY2(!pdf.isEmpty(), "no PDF came out of the print server");
    QVERIFY(run("pdfinfo", {pdf}).contains(QRegularExpression("Title:\\s+\\(?DATA\\)?\\n")));
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    QVERIFY2(text.contains(QRegularExpression("Data #\\s+X-axis\\s+Y-axis")), qPrintable(text));
    QVERIFY(!text.contains("7.000000"));
    QVERIFY2(text.contains(QRegularExpression("1\\s+1\\.500000\\s+2\\.000000\\s*\\n\\s*2\\s+3\\.000000\\s+-0\\.250000")),
             qPrintable(text));
  }

  void cancelled_curve_choice_prints_nothing() {
    REQUIRE_OWN_PRINT_SERVER();
    add_values({1, 2}, {3, 4});
    add_values({1, 2}, {5, 6});
    const QStringList before = pdfs();
    dispatch_command(test_app(), 800);  // the chooser is cancelled
    QTest::qWait(500);
    QCOMPARE(pdfs(), before);
    QCOMPARE(notice_numbers(), std::vector<int>{});
  }

  void text_jobs_carry_their_names() {
    REQUIRE_OWN_PRINT_SERVER();
    struct Job {
      const char* name;
      const char* text;
    };
    for (const Job& job : {Job{"FIT DATA", "CURVE FITTING RESULTS\n\nModel:  Linear\n\f"},
                           Job{"Norvale data", "1 2\n3 4\n\f"}}) {
      const QStringList before = pdfs();
      QVERIFY(print_text_job(job.name, with_crlf(job.text)));
      const QString pdf = wait_for_new_pdf(before);
      QVERIFY2(!pdf.isEmpty(), job.name);
      const QString info = run("pdfinfo", {pdf});
      QVERIFY2(info.contains(QRegularExpression(QString("Title:\\s+\\(?%1\\)?\\n").arg(job.name))), qPrintable(info));
      const QString first_line = QString(job.text).section('\n', 0, 0);
      QVERIFY2(run("pdftotext", {pdf, "-"}).contains(first_line), job.name);
    }
    QCOMPARE(notice_numbers(), std::vector<int>{});
  }

  void refused_jobs_say_error_printing_job() {
    REQUIRE_OWN_PRINT_SERVER();
    add_values({1, 2}, {3, 4});
    add_values({1, 2}, {5, 6});
    QCOMPARE(QProcess::execute("cupsreject", {"TesselPDF"}), 0);
    backend().chooser_answers = {std::string("1")};
    dispatch_command(test_app(), 800);
    const bool report = print_text_job("FIT DATA", "x\f");
    const bool graph = print_graph(test_app().session, test_app().kept_printer_setup);
    QProcess::execute("cupsaccept", {"TesselPDF"});
    QVERIFY(!report);
    QVERIFY(!graph);
    // The graph's job refused by the spooler: "A general error occurred during the graphics print."
    QCOMPARE(notice_numbers(), (std::vector<int>{116, 116, 119}));
  }

  void printer_setup_is_kept_until_the_default_changes() {
    REQUIRE_OWN_PRINT_SERVER();
    QCOMPARE(QString::fromStdString(check_default_printer(test_app().kept_printer_setup)), QString("TesselPDF"));
    // Cancelling the setup dialog still keeps a setup.
    auto closed = tessel::testing::when_modal([](QDialog* d) { d->reject(); });
    printer_setup(test_app());
    QVERIFY(*closed);
    QVERIFY(test_app().kept_printer_setup.kept());
    QCOMPARE(QString::fromStdString(check_default_printer(test_app().kept_printer_setup)), QString("TesselPDF"));
    QVERIFY(test_app().kept_printer_setup.kept());

    // Another default destination drops it.
    const QString device = run("lpstat", {"-v", "TesselPDF"}).section(": ", 1).trimmed();
    QVERIFY2(device.startsWith("cups-pdf:/"), qPrintable(device));
    QCOMPARE(QProcess::execute("lpadmin", {"-p", "TesselOther", "-E", "-v", device, "-m",
                                           "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"}), 0);
    QCOMPARE(QProcess::execute("lpadmin", {"-d", "TesselOther"}), 0);
    // A text job printed on the new default first does not hide the change.
    const bool text_sent = print_text_job("FIT DATA", "x\f");
    const QString other = QString::fromStdString(check_default_printer(test_app().kept_printer_setup));
    QProcess::execute("lpadmin", {"-d", "TesselPDF"});
    QProcess::execute("lpadmin", {"-x", "TesselOther"});
    QVERIFY(text_sent);
    QCOMPARE(other, QString("TesselOther"));
    QVERIFY(!test_app().kept_printer_setup.kept());
  }

  // Also run by tests/scripts with CUPS_SERVER naming a socket nobody listens on.
  void without_default_printer() {
    cupsSetServer("/nonexistent/tessel-cups.sock");
    // The listing says there is no printer, with or without curves, before
    // asking for a curve.
    backend().chooser_answers = {std::string("1")};
    dispatch_command(test_app(), 800);
    add_values({1, 2}, {3, 4});
    dispatch_command(test_app(), 800);
    QCOMPARE(notice_numbers(), (std::vector<int>{128, 128}));
    QCOMPARE(backend().chooser_answers.size(), std::size_t(1));  // never asked
    // The graph and the text jobs say there is no printer.
    dispatch_command(test_app(), 900);
    QVERIFY(printing_box() == nullptr);
    QVERIFY(!print_text_job("FIT DATA", "x\f"));
    QCOMPARE(send_text_job("DATA", "x"), TextJobResult::NoPrinter);
    // Printer setup does nothing.
    auto dialog = tessel::testing::when_modal([](QDialog* d) { d->reject(); }, 500);
    printer_setup(test_app());
    QTest::qWait(600);
    QVERIFY(!*dialog);
    cupsSetServer(nullptr);
    QCOMPARE(notice_numbers(), (std::vector<int>{128, 128, 128, 128}));
  }

  void metafile_export_writes_the_adjusted_name() {
    QTemporaryDir dir;
    InDirectory here(dir.path());
    add_values({0, 1, 2}, {0, 1, 4});
    QVERIFY(legend_enter(test_app().session.legend, store, 0, "Legend text"));
    struct Case {
      const char* typed;
      const char* written;
      bool legend_open;
    };
    for (const Case& c : {Case{"GRAPH", "graph.wmf", false}, Case{"Data.TXT", "data.wmf", true},
                          Case{"plot.WMF", "plot.wmf", false}}) {
      notice_log().clear();
      if (c.legend_open != legend_window_open()) toggle_legend_box(test_app());
      auto saved = tessel::testing::when_modal([&](QDialog* d) { type_and_accept(d, c.typed); });
      dispatch_command(test_app(), 750);
      QVERIFY2(*saved, c.typed);
      QCOMPARE(notice_numbers(), std::vector<int>{50});
      QFile file(c.written);
      QVERIFY2(file.open(QIODevice::ReadOnly), c.written);
      const QByteArray bytes = file.readAll();
      QCOMPARE(bytes.left(22).toHex(' '), QByteArray("d7 cd c6 9a 00 00 00 00 00 00 12 17 4d 11 e8 03 00 00 00 00 a6 52"));
      QCOMPARE(bytes.contains("Legend text"), c.legend_open);
      QCOMPARE(test_app().session.page.legend_on_output, 0);
      QCOMPARE(test_app().session.page.metafile_output, 0);
    }
    // No temporary file is left beside the targets.
    QCOMPARE(QDir().entryList(QDir::Files), (QStringList{"data.wmf", "graph.wmf", "plot.wmf"}));
  }

  void failed_export_says_so_and_writes_nothing() {
    QTemporaryDir dir;
    add_values({0, 1}, {0, 1});
    QVERIFY(QDir(dir.path()).mkdir("taken.wmf"));  // a directory where the file would go
    InDirectory here(dir.path());
    QVERIFY(!export_metafile(test_app().session, "TAKEN"));
    QCOMPARE(notice_numbers(), std::vector<int>{131});
    QCOMPARE(QDir().entryList(QDir::Files), QStringList());
  }

  void export_that_cannot_be_written_keeps_the_old_file() {
    QTemporaryDir dir;
    InDirectory here(dir.path());
    add_values({0, 1, 2, 3, 4, 5}, {0, 1, 4, 9, 16, 25});
    for (const char* name : {"old.wmf", "old.pdf"}) {
      notice_log().clear();
      {
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old picture");
      }
      // Files may grow to 1000 bytes only: the picture (several kilobytes)
      // cannot be written completely.
      rlimit saved{};
      QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
      const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
      rlimit small = saved;
      small.rlim_cur = 1000;
      QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
      const bool written = QString(name).endsWith(".wmf") ? export_metafile(test_app().session, "OLD")
                                                          : write_page_picture(test_app().session, name);
      setrlimit(RLIMIT_FSIZE, &saved);
      std::signal(SIGXFSZ, old_handler);
      QVERIFY2(!written, name);
      if (QString(name).endsWith(".wmf")) QCOMPARE(notice_numbers(), std::vector<int>{131});
      QFile old(name);
      QVERIFY(old.open(QIODevice::ReadOnly));
      QCOMPARE(old.readAll(), QByteArray("the old picture"));
    }
    // No temporary file is left behind.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), (QStringList{"old.pdf", "old.wmf"}));
  }

  void export_picture_by_extension() {
    QTemporaryDir dir;
    InDirectory here(dir.path());
    add_values({0, 1, 2}, {0, 1, 4});
    struct Typed {
      const char* typed;
      const char* name;
      const char* magic;
    };
    for (const Typed& c : {Typed{"pic.pdf", "pic.pdf", "%PDF"}, Typed{"pic.svg", "pic.svg", "<?xml"},
                           Typed{"pic.png", "pic.png", "\x89PNG"}, Typed{"pic.wmf", "pic.wmf", "\xd7\xcd\xc6\x9a"},
                           Typed{"plain", "plain.pdf", "%PDF"}}) {
      notice_log().clear();
      auto saved = tessel::testing::when_modal([&](QDialog* d) { type_and_accept(d, c.typed); });
      dispatch_command(test_app(), kExportPictureCommand);
      QVERIFY(*saved);
      QCOMPARE(notice_numbers(), std::vector<int>{50});
      QFile file(c.name);
      QVERIFY2(file.open(QIODevice::ReadOnly), c.name);
      QVERIFY2(file.read(8).startsWith(c.magic), c.name);
    }
    notice_log().clear();
    auto saved = tessel::testing::when_modal([&](QDialog* d) { type_and_accept(d, "pic.xyz"); });
    dispatch_command(test_app(), kExportPictureCommand);
    QCOMPARE(notice_numbers(), std::vector<int>{132});
    QVERIFY(!QFile::exists("pic.xyz"));
  }

  void preview_hides_the_tool_windows_and_brings_them_back() {
    add_values({0, 1, 2}, {0, 1, 4});
    QVERIFY(legend_enter(test_app().session.legend, store, 0, "Shown"));
    toggle_legend_box(test_app());
    toggle_coordinates_window(test_app());
    redraw_graph();  // shows the Curves box, which is wanted from the start
    QVERIFY(legend_window_open());
    QVERIFY(coordinates_window() != nullptr);
    QVERIFY(curves_box(test_app()) != nullptr);
    bool hidden = false, frame_black = false, right_white = false, box_up = false;
    auto pressed = tessel::testing::when_modal([&](QDialog* d) {
      box_up = d == preview_box();
      hidden = !legend_window_open() && coordinates_window() == nullptr && curves_box(test_app()) == nullptr;
      const QImage& image = graph_window()->backing_image();
      // The page frame of the 640 x 450 preview: left edge at x = 95 from y = 37.
      frame_black = qGray(image.pixel(95, 200)) < 64 && qGray(image.pixel(300, 37)) < 64;
      right_white = qGray(image.pixel(600, 440)) > 200;
      if (auto* ok = dialog_control<QPushButton>(d, 1)) ok->click();
    });
    dispatch_command(test_app(), 810);
    QVERIFY(*pressed);
    QVERIFY(box_up);
    QVERIFY(hidden);
    QVERIFY(frame_black);
    QVERIFY(right_white);
    QVERIFY(legend_window_open());
    QVERIFY(coordinates_window() != nullptr);
    QVERIFY(curves_box(test_app()) != nullptr);
    QCOMPARE(test_app().session.page.legend_on_output, 1);
    close_legend_box();
    close_coordinates_window();
  }

  // In a larger window the page sits centred, whole, with the box's button
  // below it rather than over the axis labels.
  void preview_page_is_centred_with_the_button_below() {
    add_values({0, 1, 2}, {0, 1, 4});
    QWidget* top = graph_window()->window();
    const QSize before = top->size();
    top->resize(before + QSize(360, 320));
    QTRY_VERIFY(graph_window()->width() >= 1000 && graph_window()->height() >= 800);
    QTest::qWait(100);  // the repaint of the larger window comes first
    const QPoint at = preview_page_origin(graph_window()->width(), graph_window()->height());
    bool frame_black = false, left_white = false, below = false, centred = false;
    auto pressed = tessel::testing::when_modal([&](QDialog* d) {
      const QImage& image = graph_window()->backing_image();
      frame_black = qGray(image.pixel(at.x() + 95, at.y() + 200)) < 64;
      left_white = qGray(image.pixel(at.x() / 2, at.y() + 200)) > 200;
      const QRect box(graph_window()->mapFromGlobal(d->pos()), d->size());
      below = box.top() >= at.y() + 450 && box.bottom() < graph_window()->height();
      centred = std::abs(box.center().x() - (at.x() + 320)) <= 2;
      if (auto* ok = dialog_control<QPushButton>(d, 1)) ok->click();
    });
    dispatch_command(test_app(), 810);
    top->resize(before);
    QVERIFY(*pressed);
    QVERIFY(at.x() >= 180 && at.y() > 0);
    QVERIFY(frame_black);
    QVERIFY(left_white);
    QVERIFY(below);
    QVERIFY(centred);
  }

  void output_commands_need_curves() {
    for (int command : {750, 810, 900, kExportPictureCommand}) {
      notice_log().clear();
      dispatch_command(test_app(), command);
      QCOMPARE(notice_numbers(), std::vector<int>{30});
    }
  }
};

QTEST_MAIN(OutputPrint)
#include "output_print_test.moc"
