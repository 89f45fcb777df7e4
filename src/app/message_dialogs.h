#pragma once
// The windows of the message catalogue: the notice box MENSAJES, the yes/no
// question YN, the one-line question ENTERDATA and the curve chooser QC.
#include <optional>
#include <string>

#include "app/app_settings.h"
#include "base/messages.h"
#include "data/curve_store.h"

class QDialog;

namespace tessel {

// The program's backend; the App owns one and app_main installs it (tests
// install it themselves).
class QtMessageBackend : public MessageBackend {
 public:
  // Beeps as `settings` say; the curve chooser names the sets of `store`. Both
  // outlive the backend.
  QtMessageBackend(const AppSettings& settings, const CurveStore& store) : settings_(settings), store_(store) {}
  bool sound_on() const override { return settings_.sound_on; }
  void beep() override;
  void notice(int n, const std::string& text) override;
  std::function<void(const std::string&)> open_notice(int n, const std::string& text,
                                                      std::function<void()> closed) override;
  bool yes_no(int n, const std::string& text) override;
  std::optional<std::string> text_question(int n, const std::string& prompt) override;
  std::optional<std::string> text_question_with(int n, const std::string& prompt, const std::string& initial) override;
  std::optional<std::string> curve_chooser(int set_count) override;

 private:
  const AppSettings& settings_;
  const CurveStore& store_;
};

}  // namespace tessel
