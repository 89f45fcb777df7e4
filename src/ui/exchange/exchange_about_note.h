#pragma once
// When the program cannot receive data from sibling programs, the About box
// says so in one extra line (message 129), with the reason as its tooltip.
namespace tessel {

struct App;

// Watches for the About box being shown; installed once at start-up.
void install_exchange_about_note(App&);

}  // namespace tessel
