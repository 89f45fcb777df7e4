#include "app/command_registry.h"
#include "app/app.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "output/data_listing.h"
#include "adapters/default_printer.h"
#include "ui/output/output_commands.h"
#include "adapters/text_job.h"
#include "graph/curve_chooser.h"

namespace tessel {

void print_data_listing(App& app) {
  CurveStore& store = app.session.store;
  // Without a default printer the same notice as Print graph.
  if (default_printer_name().empty()) {
    show_notice(128);
    return;
  }
  if (!require_curves(store)) return;
  if (!choose_curve(store, 2)) return;
  switch (send_text_job("DATA", data_listing_text(store, store.selected_curve))) {
    case TextJobResult::Sent:
      break;
    case TextJobResult::NoPrinter:  // the printer went away meanwhile
      show_notice(128);
      break;
    case TextJobResult::FileError:
    case TextJobResult::Refused:
      show_notice(116);
      break;
  }
}

namespace {
constexpr CommandEntry kCommands[] = {
    {Command::print_data, false, &print_data_listing, Usable::with_curves},
};
}  // namespace

CommandList print_data_commands() { return kCommands; }

}  // namespace tessel
