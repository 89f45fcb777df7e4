#pragma once
// Commands 3906 (enter annotation) and 3904 (delete annotation) on the
// window: the placing pointer "TEXT" with the mouse captured, the press that
// places or drops the pending text, the choice dialog TEXTO and the erase.
#include <QCursor>

namespace tessel {

struct App;

QCursor text_cursor();
// True while the placing pointer is shown.
bool placement_cursor_shown();
void install_annotation_editing(App&);

}  // namespace tessel
