// The gate's calendar: the Beijing clock over the device's wall clock, the built-in special days
// and the weekend and work-day answers.
#include <gtest/gtest.h>

#include "ads/AdsWorld.h"

namespace zf::test {
namespace {

constexpr int kBeijing = 8 * 3600;

class CalendarTest : public AdsWorld {
 protected:
  AreaAdMgr& gate = world.createObject("Gate").addComponent<AreaAdMgr>();
};

TEST_F(CalendarTest, TheBuiltInTextGivesAllThirtyThreeDaysAsTabled) {
  gate.RequestSpecialDay();
  ASSERT_TRUE(gate.gotSpecialDayInfo);
  ASSERT_TRUE(AreaAdMgr::specialDayList);
  const auto& days = AreaAdMgr::specialDayList->specialDays;
  ASSERT_EQ(days.size(), 33u);
  EXPECT_EQ(days.front().date, "2025-01-01");
  EXPECT_EQ(days.back().date, "2025-10-11");

  struct Row {
    std::size_t index;
    const char* date;
    bool holiday;
    const char* name;
    int wage;
    bool after;
    int rest;
  };
  const Row rows[] = {
      {0, "2025-01-01", true, "元旦", 3, false, 6},
      {1, "2025-01-26", false, "春节前补班", 1, false, 23},
      {10, "2025-02-08", false, "春节后补班", 1, true, 1},
      {11, "2025-04-04", true, "清明节", 3, false, 56},
      {18, "2025-05-04", true, "劳动节", 3, false, 0},  // no "rest" in the text
      {29, "2025-10-06", true, "中秋节", 2, false, 0},
      {32, "2025-10-11", false, "国庆节后补班", 1, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.date);
    const SpecialDay& d = days.at(r.index);
    EXPECT_EQ(d.date, r.date);
    EXPECT_EQ(d.holiday, r.holiday);
    EXPECT_EQ(d.name, r.name);
    EXPECT_EQ(d.wage, r.wage);
    EXPECT_EQ(d.after, r.after);
    EXPECT_EQ(d.rest, r.rest);
  }
  // Every make-up work day falls on a weekend.
  int makeUp = 0;
  for (const SpecialDay& d : days) {
    if (d.holiday) continue;
    ++makeUp;
    const int y = std::stoi(d.date.substr(0, 4)), m = std::stoi(d.date.substr(5, 2)),
              day = std::stoi(d.date.substr(8, 2));
    EXPECT_TRUE(AreaAdMgr::IsWeekendIn(DateTime::civil(y, m, day))) << d.date;
  }
  EXPECT_EQ(makeUp, 5);
}

TEST_F(CalendarTest, TheCalendarIsParsedOncePerLaunch) {
  gate.RequestSpecialDay();
  AreaAdMgr::specialDayList->specialDays.clear();
  gate.RequestSpecialDay();
  EXPECT_TRUE(AreaAdMgr::specialDayList->specialDays.empty());
}

TEST_F(CalendarTest, FindInfoAsksForZeroPaddedMonthAndDay) {
  SpecialDayList list;
  list.specialDays = {{true, "unpadded", 0, false, "2025-5-5", 0},
                      {true, "padded", 0, false, "2025-05-05", 0}};
  const SpecialDay* found = list.FindInfo(DateTime::civil(2025, 5, 5, 13, 30));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, "padded");
  EXPECT_EQ(list.FindInfo(DateTime::civil(2025, 5, 6)), nullptr);
  // The timestamp form goes through the device's local time (here Beijing's).
  const std::int64_t may5 = parseInstant("2025-05-05T12:00:00+08:00")->unixTicks / 10'000'000;
  ASSERT_NE(list.FindInfo(may5, clock), nullptr);
  EXPECT_EQ(list.FindInfo(may5, clock)->name, "padded");
}

TEST_F(CalendarTest, WeekendAndWorkDayAnswers) {
  gate.RequestSpecialDay();
  struct Case {
    const char* now;
    int deviceOffset;
    bool weekend;
    bool workDay;
  };
  const Case cases[] = {
      {"2025-01-26T10:00:00+08:00", kBeijing, true, true},    // Sunday, make-up work day
      {"2025-10-06T10:00:00+08:00", kBeijing, false, false},  // Monday, holiday
      {"2025-03-15T10:00:00+08:00", kBeijing, true, false},   // a Saturday not in the list
      {"2025-03-17T10:00:00+08:00", kBeijing, false, true},   // a Monday not in the list
      {"2025-02-04T23:59:30+08:00", kBeijing, false, false},  // the end of a holiday
      {"2025-02-05T00:00:00+08:00", kBeijing, false, true},   // the next day
      // 2026 is not in the list: the weekday alone decides, holidays or not.
      {"2026-01-01T10:00:00+08:00", kBeijing, false, true},  // Thursday
      {"2026-10-01T10:00:00+08:00", kBeijing, false, true},  // Thursday
      {"2026-01-03T10:00:00+08:00", kBeijing, true, false},  // Saturday
      {"2026-01-04T10:00:00+08:00", kBeijing, true, false},  // Sunday
      // A device at UTC sees Beijing's 10:00 shifted back by eight hours: Saturday 18:00.
      {"2025-01-26T10:00:00+08:00", 0, true, false},
      // One at UTC+9 sees it an hour later: Monday 01:30, a plain work day.
      {"2025-01-26T23:30:00+08:00", 9 * 3600, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.now) + " on a device at " + std::to_string(c.deviceOffset));
    setNow(c.now, c.deviceOffset);
    EXPECT_EQ(gate.IsWeekend(), c.weekend);
    EXPECT_EQ(gate.InFreeTime(), c.weekend);
    EXPECT_EQ(gate.IsWorkDay(), c.workDay);
    EXPECT_FALSE(AreaAdMgr::IsFreeTime(gate.bjNow()));
    EXPECT_FALSE(AreaAdMgr::IsFreeTime(gate.GetDateTime(gate.bjNow())));
  }
}

TEST_F(CalendarTest, BeijingClock) {
  // GetTimeStamp counts from 1970-01-01 08:00 and rounds an exact half to the even neighbour.
  const DateTime epoch = DateTime::civil(1970, 1, 1, 8);
  struct Case {
    double offset;
    std::int32_t stamp;
  };
  for (const Case& c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{2.4, 2}, Case{2.6, 3},
                        Case{-0.5, 0}, Case{-1.5, -2}, Case{-2.5, -2}}) {
    EXPECT_EQ(AreaAdMgr::GetTimeStamp(epoch.addSeconds(c.offset)), c.stamp) << c.offset;
  }
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(DateTime::civil(2025, 1, 26, 10)), 1737856800);

  // On a device at UTC+8, bjNow is the Unix time; elsewhere it is shifted by the offset - 8 h.
  setNow("2025-01-26T10:00:00+08:00", kBeijing);
  const std::int64_t unix = 1737856800;
  EXPECT_NEAR(static_cast<double>(gate.bjNow()), unix, 2);
  setNow("2025-01-26T10:00:00+08:00", 0);
  EXPECT_NEAR(static_cast<double>(gate.bjNow()), unix - 8 * 3600, 2);

  // GetDateTime: the Unix epoch in local time plus the seconds; the text form reads ticks.
  setNow("2025-01-26T10:00:00+08:00", kBeijing);
  EXPECT_EQ(gate.GetDateTime(unix), DateTime::civil(2025, 1, 26, 10));
  EXPECT_EQ(gate.GetDateTime(std::string("1737856800")), DateTime::civil(2025, 1, 26, 10));
  setNow("2025-01-26T10:00:00+08:00", -5 * 3600);
  EXPECT_EQ(gate.GetDateTime(unix), DateTime::civil(2025, 1, 25, 21));
  for (const char* bad : {"", "12a", "99999999999999999999", "1.5"})
    EXPECT_THROW(gate.GetDateTime(std::string(bad)), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace zf::test
