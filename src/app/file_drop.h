#pragma once
// Files dropped on the main window load as Load file loads them.
namespace tessel {

struct App;

// Lets the main window take dropped files (start-up; tests call it).
void install_file_drop(App&);

}  // namespace tessel
