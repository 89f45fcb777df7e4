#pragma once
// What Printer setup chose, kept for the run while the default printer stays
// the same; every printout of the graph on that printer uses it.
#include <memory>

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
};

}  // namespace tessel
