#pragma once
// File > Save session... and Open session...
#include "app/command_registry.h"

namespace tessel {

struct App;

constexpr int kSaveSessionCommand = number(Command::save_session);
constexpr int kOpenSessionCommand = number(Command::open_session);
constexpr int kReplaceCurvesQuestion = 199;
void save_session_command(App& app);
void open_session_command(App& app);

CommandList session_commands();

}  // namespace tessel
