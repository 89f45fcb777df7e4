#pragma once
// The program's built-in settings: what it starts with; no command changes
// them.
namespace tessel {

struct AppSettings {
  bool sound_on = true;  // notices and questions beep
};

}  // namespace tessel
