#pragma once
// Commands 3906 (enter annotation) and 3904 (delete annotation) on the
// window: the placing pointer "TEXT" with the mouse captured, the press that
// places or drops the pending text, the choice dialog TEXTO and the erase.
#include <QCursor>

namespace tessel {

struct Annotations;
struct GraphSession;

struct App;

QCursor text_cursor();
void install_annotation_editing(App&);

// What the front end asks of the window while annotations are entered and
// deleted.
void start_placement_on_window(App&);  // the "TEXT" pointer, the mouse captured
void end_placement_on_window(App&);    // released, the arrow again
void draw_annotations_on_window(const GraphSession& graph);  // over the current picture
void erase_annotation_on_window(const GraphSession& graph, int slot);
// TEXTO: the number of the selected line from 1, 0 with none, -1 cancelled.
int choose_annotation_dialog(const Annotations& annotations);

}  // namespace tessel
