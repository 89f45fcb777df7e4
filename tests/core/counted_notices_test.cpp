#include <gtest/gtest.h>

#include "base/counted_notices.h"
#include "base/messages.h"

using namespace tessel;

TEST(CountedNotices, RepeatsAreCountedIntoTheOpenNoticeAndOthersWaitOnceEach) {
  CountedNotices q;
  EXPECT_FALSE(q.open_next());
  EXPECT_FALSE(q.post(111));
  EXPECT_FALSE(q.post(111));  // still waiting: counted into its waiting entry
  EXPECT_EQ(q.open_next(), 111);
  EXPECT_EQ(q.open_text(), "Received data refused (2 times)");
  EXPECT_FALSE(q.open_next());  // one open at a time
  EXPECT_TRUE(q.post(111));
  EXPECT_EQ(q.open_text(), "Received data refused (3 times)");
  // Other notices wait their turn, each number once, in order of arrival.
  for (int k = 0; k < 1000; ++k) {
    EXPECT_FALSE(q.post(115));
    EXPECT_FALSE(q.post(85));
  }
  EXPECT_EQ(q.waiting(), 2u);
  q.close_open();
  EXPECT_FALSE(q.is_open());
  EXPECT_EQ(q.open_next(), 115);
  EXPECT_EQ(q.open_text(), "There is no place for more curves (1000 times)");
  q.close_open();
  // A number that comes again after its notice was closed opens anew.
  EXPECT_FALSE(q.post(111));
  EXPECT_EQ(q.open_next(), 85);
  q.close_open();
  EXPECT_EQ(q.open_next(), 111);
  EXPECT_EQ(q.open_text(), "Received data refused");
  q.close_open();
  EXPECT_FALSE(q.open_next());
  EXPECT_EQ(q.open_text(), "");
}

TEST(NoticeLog, KeepsTheLatestNoticesOnly) {
  notice_log().clear();
  const std::size_t shown = kNoticeLogLimit + 250;
  for (std::size_t k = 0; k < shown; ++k) show_notice(k % 2 ? 30 : 111);
  ASSERT_EQ(notice_log().size(), kNoticeLogLimit);
  EXPECT_EQ(notice_log().back().number, 30);
  EXPECT_EQ(notice_log().front().number, 111);  // notice 250 of the run, an even one
  notice_log().clear();
}

TEST(NoticeLog, ANoticeOpenedWithoutWindowsIsLoggedAndClosesAtOnce) {
  notice_log().clear();
  bool closed = false;
  auto retext = open_notice(111, "Received data refused (2 times)", [&] { closed = true; });
  EXPECT_TRUE(closed);
  EXPECT_FALSE(retext);
  ASSERT_EQ(notice_log().size(), 1u);
  EXPECT_EQ(notice_log()[0].number, 111);
  EXPECT_EQ(notice_log()[0].text, "Received data refused (2 times)");
  notice_log().clear();
}
