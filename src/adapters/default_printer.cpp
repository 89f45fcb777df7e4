#include "adapters/default_printer.h"

#include <cups/cups.h>

namespace tessel {

std::string default_printer_name() {
  // cupsGetNamedDest with a null name asks the server (or lpoptions) for the
  // default; it does not walk every destination as cupsGetDests would.
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (!dest) return {};
  std::string name = dest->name ? dest->name : "";
  cupsFreeDests(1, dest);
  return name;
}

}  // namespace tessel
