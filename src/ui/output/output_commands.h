#pragma once
#include <QPoint>
// The output commands of the File menu: Windows metafile (750), Export
// picture (760), Print data (800), Graph preview (810), Print graph (900)
// and Printer setup (910).
#include <string>

#include "app/command_registry.h"
#include "session/graph_session.h"

namespace tessel {

struct App;
struct KeptPrinterSetup;

constexpr int kExportPictureCommand = number(Command::export_picture);

// Writes the page picture as a placeable metafile under the adjusted name
// (metafile_name) in the current directory and shows "File saved"; on a
// failed write shows notice 131 and leaves any old file as it was.
bool export_metafile(const GraphSession& graph, const std::string& chosen_name);
void export_metafile_command(App&);
void export_picture_command(App&);

void print_data_listing(App&);

void preview_graph(App&);
// Draws the preview into the window; false when there were no curves.
bool render_preview(const GraphSession& graph);
// Where the preview page's top-left corner sits in a client area of this size.
QPoint preview_page_origin(int width, int height);

void print_graph_command(App&);
// True when the job was sent.
bool print_graph(const GraphSession& graph, KeptPrinterSetup& setup);
void printer_setup(App&);
// Reads the default printer as every printer access does (a different one
// than at the last access drops the kept setup); "" when there is none.
std::string check_default_printer(KeptPrinterSetup& setup);

CommandList metafile_export_commands();  // 750, 760
CommandList print_data_commands();       // 800
CommandList preview_commands();          // 810
CommandList print_graph_commands();      // 900, 910

}  // namespace tessel
