#pragma once
// The commands of the editing dialogs (axes, titles, legends, styles, fonts,
// annotations, the Y axis of a curve), each list next to its handlers.
#include "app/command_registry.h"

namespace tessel {

CommandList axis_commands();           // Scale: Lin/Log, automatic and fixed scales
CommandList title_commands();          // graph and axis titles
CommandList legend_dialog_commands();  // Edit legends
CommandList legend_window_commands();  // the legend box on and off
CommandList style_commands();          // colours, symbols, line and symbol styles
CommandList font_commands();           // fonts and item sizes
CommandList annotation_commands();     // enter and delete annotations
CommandList curve_axis_commands();     // Preferences > Y axis of curve...

}  // namespace tessel
