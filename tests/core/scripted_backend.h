#pragma once
// A message backend for tests that answers questions from queues: typed
// answers and curve-chooser answers in order (nullopt: cancelled), "No" to
// every yes/no question; it counts beeps and records the questions asked.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/messages.h"

namespace tessel::test_support {

class ScriptedBackend : public MessageBackend {
 public:
  std::deque<std::optional<std::string>> text_answers;
  std::deque<std::optional<std::string>> chooser_answers;
  bool sound = true;  // what sound_on answers
  int beeps = 0;
  std::vector<int> questions;
  std::vector<std::string> initial_texts;  // what the answer field held as each question opened
  bool sound_on() const override { return sound; }
  void beep() override { ++beeps; }
  void notice(int, const std::string&) override {}
  bool yes_no(int, const std::string&) override { return false; }
  std::optional<std::string> text_question(int n, const std::string& prompt) override {
    return text_question_with(n, prompt, std::string());
  }
  std::optional<std::string> text_question_with(int n, const std::string&, const std::string& initial) override {
    questions.push_back(n);
    initial_texts.push_back(initial);
    if (text_answers.empty()) return std::nullopt;
    auto a = text_answers.front();
    text_answers.pop_front();
    return a;
  }
  std::optional<std::string> curve_chooser(int) override {
    if (chooser_answers.empty()) return std::nullopt;
    auto a = chooser_answers.front();
    chooser_answers.pop_front();
    return a;
  }
};

}  // namespace tessel::test_support
