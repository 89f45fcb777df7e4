#pragma once
// File > Save session... and Open session...
#include "app/command_registry.h"

namespace tessel {

struct App;

constexpr int kSaveSessionCommand = 4320;
constexpr int kOpenSessionCommand = 4321;
constexpr int kReplaceCurvesQuestion = 199;
void save_session_command(App& app);
void open_session_command(App& app);

CommandList session_commands();

}  // namespace tessel
