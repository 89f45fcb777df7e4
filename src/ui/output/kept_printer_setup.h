#pragma once
// What Printer setup chose, kept for the run while the default printer stays
// the same; every printout of the graph on that printer uses it.
#include <memory>
#include <string>

class QPrinter;

namespace tessel {

struct KeptPrinterSetup {
  KeptPrinterSetup();
  ~KeptPrinterSetup();
  KeptPrinterSetup(const KeptPrinterSetup&) = delete;
  KeptPrinterSetup& operator=(const KeptPrinterSetup&) = delete;

  // Settings are kept for the current default printer.
  bool kept() const { return valid && printer != nullptr; }

  std::unique_ptr<QPrinter> printer;
  bool valid = false;  // dropped when the default printer changes
  // The default printer when the graph was last printed or set up. Text jobs
  // leave it alone: a change they meet must still drop the kept setup.
  std::string device;
};

}  // namespace tessel
