// Numbers typed into dialog fields: the whole text must be one finite number.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/number_field.h"
#include "scripted_backend.h"

namespace tessel {
namespace {

TEST(NumberField, WholeTextMustBeOneFiniteNumber) {
  struct Case {
    const char* text;
    std::optional<double> number;
    std::optional<int> integer;
  } cases[] = {
      {"28", 28, 28},
      {"  -2.5e3\t", -2500, -2500},
      {"+.5", 0.5, std::nullopt},
      {"7.", 7, 7},
      {"1e3", 1000, 1000},
      {"28abc", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"   ", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {"1,5", std::nullopt, std::nullopt},
      {"1e400", std::nullopt, std::nullopt},
      {"-1e999", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"3000000000", 3e9, std::nullopt},
      {"-2147483648", -2147483648.0, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(field_number(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(field_integer(c.text), c.integer) << '"' << c.text << '"';
  }
}

TEST(NumberField, RefusalNamesTheFieldUnderTheDescribedNotice) {
  notice_log().clear();
  refuse_field("Minimum value:");
  refuse_field(" Precision (o/o)");
  refuse_field("Step size?");
  ASSERT_EQ(notice_log().size(), 3u);
  EXPECT_EQ(notice_log()[0].number, 47);
  EXPECT_EQ(notice_log()[0].text, "Non valid parameter\nin the field \"Minimum value\"");
  EXPECT_EQ(notice_log()[1].text, "Non valid parameter\nin the field \"Precision (o/o)\"");
  EXPECT_EQ(notice_log()[2].text, "Non valid parameter\nin the field \"Step size\"");
  notice_log().clear();
}

TEST(NumberField, QuestionIsAskedAgainHoldingTheRefusedText) {
  test_support::ScriptedBackend backend;
  set_message_backend(&backend);
  notice_log().clear();
  backend.text_answers = {std::string("12x"), std::string("1.5"), std::string(" 12 ")};
  EXPECT_EQ(ask_number_text(87, "3", true), " 12 ");
  EXPECT_EQ(backend.initial_texts, (std::vector<std::string>{"3", "12x", "1.5"}));
  ASSERT_EQ(notice_log().size(), 2u);
  EXPECT_EQ(notice_log()[0].text, "Non valid parameter\nin the field \"Step size\"");

  // Cancel, or an empty answer, ends the asking with "".
  backend.text_answers = {std::string("abc"), std::nullopt};
  EXPECT_EQ(ask_number_text(26, "300", true), "");
  backend.text_answers = {std::string("")};
  EXPECT_EQ(ask_number_text(26, "300", false), "");
  // Numbers that are not whole pass where no integer is asked for.
  backend.text_answers = {std::string("2.5")};
  EXPECT_EQ(ask_number_text(26, "", false), "2.5");
  set_message_backend(nullptr);
  notice_log().clear();
}

}  // namespace
}  // namespace tessel
