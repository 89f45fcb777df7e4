#pragma once
// Files dropped on the main window load as Load file loads them.
namespace tessel {

// Lets the main window take dropped files (start-up; tests call it).
void install_file_drop();

}  // namespace tessel
