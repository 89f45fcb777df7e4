#pragma once
// The program's one top-level window and the menu state every command keeps
// up to date. Dialogs are owned by `main_window()`.
#include <QMainWindow>
#include <functional>
#include <vector>

#include "base/command_ids.h"

class QAction;

namespace tessel {

struct App;
struct CurveStore;

// The main window; nullptr until create_main_window has run.
QMainWindow* main_window();

// Builds the main window "Tessel 1.8" with the menu "MenuEnglish", the initial
// check marks and the menu state, and installs the front end of `app`. The window
// is not shown. Calling it again returns the existing window.
QMainWindow* create_main_window(App& app);
// Deletes the main window (tests and the end of the program).
void destroy_main_window();

void set_menu_check(int id, bool on);
void set_menu_enabled(int id, bool on);
bool menu_checked(int id);
bool menu_enabled(int id);
QAction* menu_action(int id);  // nullptr when the menu has no such item
inline void set_menu_check(Command id, bool on) { set_menu_check(number(id), on); }
inline bool menu_checked(Command id) { return menu_checked(number(id)); }

// Greys or enables every item by the rule of its command (`Usable`).
void refresh_menu_state();
// The command numbers the menu items and the toolbar buttons send.
std::vector<int> sent_command_numbers();
// The empty frame with the toolbar, then the axes, curves, titles and
// annotations, through the front end in use.
void redraw_graph();

// True when curves are loaded; otherwise notice 30 "No curves loaded".
bool require_curves(const CurveStore& store);

}  // namespace tessel
