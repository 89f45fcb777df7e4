// The one-line questions that take a number: Fit step and Output resolution
// open with the value in use, refuse what is not a whole number (asking again
// with the typed text) and keep their described range rules.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "fit/fit_run.h"
#include "fit/fitted_curve.h"
#include "scripted_backend.h"
#include "store_test_support.h"

namespace tessel {
namespace {


struct Case {
  std::vector<std::optional<std::string>> answers;
  int expected;
  std::vector<int> notices;
};

void run_cases(const std::function<void()>& command, int& value, int start, const std::string& shown,
               const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    test_support::ScriptedBackend prompts;
    for (const auto& a : c.answers) prompts.text_answers.push_back(a);
    set_message_backend(&prompts);
    notice_log().clear();
    value = start;
    command();
    set_message_backend(nullptr);
    const std::string first = c.answers.empty() || !c.answers[0] ? "-" : *c.answers[0];
    EXPECT_EQ(value, c.expected) << first;
    EXPECT_EQ(test_support::notice_numbers(), c.notices) << first;
    ASSERT_FALSE(prompts.initial_texts.empty());
    EXPECT_EQ(prompts.initial_texts[0], shown) << first;
    // A refused text is what the next question holds.
    for (std::size_t i = 1; i < prompts.initial_texts.size(); ++i)
      EXPECT_EQ(prompts.initial_texts[i], c.answers[i - 1].value_or("")) << first;
    EXPECT_TRUE(prompts.text_answers.empty()) << first;
  }
  notice_log().clear();
}

TEST(NumberPrompts, FitStep) {
  FitRun run;
  run_cases([&run] { set_fit_step(run); }, run.fit_step, 7, "7",
            {
                {{std::string("5")}, 5, {}},
                {{std::string(" 3 ")}, 3, {}},
                {{std::string("0")}, 1, {}},
                {{std::string("")}, 1, {}},
                {{std::nullopt}, 1, {}},
                {{std::string("-3")}, 7, {47}},
                {{std::string("abc"), std::string("4")}, 4, {47}},
                {{std::string("2x"), std::string("2.5"), std::nullopt}, 1, {47, 47}},
                {{std::string("1e12"), std::string("9")}, 9, {47}},
            });
}

TEST(NumberPrompts, OutputResolution) {
  int resolution = kDefaultOutputResolution;
  run_cases([&resolution] { set_output_resolution(resolution); }, resolution, 300, "300",
            {
                {{std::string("10")}, 10, {}},
                {{std::string("5000")}, 5000, {}},
                {{std::string("9")}, 300, {113}},
                {{std::string("5001")}, 300, {113}},
                {{std::string("")}, 300, {}},
                {{std::string("28abc"), std::string("28")}, 28, {47}},
                {{std::string("1e400"), std::nullopt}, 300, {47}},
            });
}

}  // namespace
}  // namespace tessel
