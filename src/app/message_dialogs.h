#pragma once
// The windows of the message catalogue: the notice box MENSAJES, the yes/no
// question YN, the one-line question ENTERDATA and the curve chooser QC.
#include <optional>
#include <string>

#include "base/messages.h"

class QDialog;

namespace tessel {

class QtMessageBackend : public MessageBackend {
 public:
  void beep() override;
  void notice(int n, const std::string& text) override;
  std::function<void(const std::string&)> open_notice(int n, const std::string& text,
                                                      std::function<void()> closed) override;
  bool yes_no(int n, const std::string& text) override;
  std::optional<std::string> text_question(int n, const std::string& prompt) override;
  std::optional<std::string> text_question_with(int n, const std::string& prompt, const std::string& initial) override;
  std::optional<std::string> curve_chooser(int set_count) override;
};

// The program's backend (installed by app_main; tests install it themselves).
QtMessageBackend& qt_message_backend();

}  // namespace tessel
