#include <cups/cups.h>

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "base/frontend.h"
#include "adapters/painter_surface.h"
#include "output/page_picture.h"
#include "adapters/default_printer.h"
#include "ui/output/output_commands.h"
#include "adapters/page_render.h"
#include "ui/output/printing_box.h"
#include "ui/legend_window.h"

namespace tessel {

namespace {

const QString kDocumentName = QStringLiteral("Gráfica de Tessel");

// The default printer, read afresh; a different one drops the kept setup.
QString read_default_printer(KeptPrinterSetup& setup) {
  const std::string name = default_printer_name();
  if (name.empty()) return {};
  if (name != setup.device) {
    setup.valid = false;
    setup.device = name;
  }
  return QString::fromStdString(name);
}

// The printer for the default destination: the kept setup when there is
// one, else a fresh printer held in `fresh`; nullptr when the print system
// offers no such printer (Qt would fall back to writing a PDF file).
QPrinter* create_printer(const QString& name, const KeptPrinterSetup& setup, std::unique_ptr<QPrinter>& fresh) {
  QPrinter* printer = nullptr;
  if (setup.kept() && setup.printer->printerName() == name) {
    printer = setup.printer.get();
  } else {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) return nullptr;
    fresh = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer = fresh.get();
  }
  if (printer->outputFormat() != QPrinter::NativeFormat || printer->printerName().isEmpty()) return nullptr;
  return printer;
}

// The message for a job that could not start, as far as Qt tells why.
void report_failed_start(const QPrinter& printer) {
  show_notice(printer.printerState() == QPrinter::Aborted ? 122 : 119);
}

}  // namespace

KeptPrinterSetup::KeptPrinterSetup() = default;
KeptPrinterSetup::~KeptPrinterSetup() = default;

bool print_graph(const GraphSession& graph, KeptPrinterSetup& setup) {
  frontend().end_busy();
  open_printing_box();
  const QString name = read_default_printer(setup);
  std::unique_ptr<QPrinter> fresh;
  QPrinter* printer = name.isEmpty() ? nullptr : create_printer(name, setup, fresh);
  if (!printer) {
    close_printing_box();
    show_notice(128);
    return false;
  }
  printer->setDocName(kDocumentName);
  printer->setFullPage(false);

  // The full printable width, three quarters of it high, corrected for
  // printers whose pixels are not square.
  const float aspect = static_cast<float>(printer->logicalDpiY()) / static_cast<float>(printer->logicalDpiX());
  const PageParameters page = printer_page(graph.page, printer->width(), aspect);
  const SurfaceRecording picture = record_page(graph, page.device_ext_x, page.device_ext_y, page.device_aspect);

  frontend().begin_busy();
  PainterSurface surface(printer);
  if (!surface.painter().isActive()) {  // the job did not start
    close_printing_box();
    frontend().end_busy();
    report_failed_start(*printer);
    return false;
  }
  picture.play(surface);
  const bool played = surface.painter().isActive();
  // Ending the painting hands the job to the spooler (cupsPrintFile is the
  // print system's last call), so its status tells whether the job was taken.
  surface.end();
  const bool spooled = cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
  close_printing_box();
  frontend().end_busy();
  if (!played || printer->printerState() == QPrinter::Error) {
    show_notice(86);
    return false;
  }
  if (!spooled) {
    show_notice(119);
    return false;
  }
  return true;
}

void print_graph_command(App& app) {
  if (!require_curves(app.session.store)) return;
  app.session.page.legend_on_output = legend_window_open() ? 1 : 0;
  print_graph(app.session, app.kept_printer_setup);
}

void printer_setup(App& app) {
  KeptPrinterSetup& setup = app.kept_printer_setup;
  const QString name = read_default_printer(setup);
  if (name.isEmpty()) return;
  if (!setup.kept()) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) return;
    setup.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  }
  QPageSetupDialog dialog(setup.printer.get(), main_window());
  dialog.exec();
  // Kept whatever button closed the dialog.
  setup.valid = true;
}

std::string check_default_printer(KeptPrinterSetup& setup) { return read_default_printer(setup).toStdString(); }

namespace {
constexpr CommandEntry kCommands[] = {
    {Command::print_graph, true, &print_graph_command, Usable::with_curves},
    {Command::printer_setup, false, &printer_setup},
};
}  // namespace

CommandList print_graph_commands() { return kCommands; }

}  // namespace tessel
