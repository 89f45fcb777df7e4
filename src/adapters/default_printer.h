#pragma once
// The default printer is the print system's default destination (what
// `lpstat -d` reports). It is read again at every printer access, so that a
// default changed while the program runs is seen by the next printout.
#include <string>

namespace tessel {

// Name of the default destination, "" when there is none or no print server
// can be reached.
std::string default_printer_name();

}  // namespace tessel
