/*
 * Checks how millisecond time stamps plus a minute offset become local day numbers, and how those
 * become civil dates and weekdays. It covers known instants, a day-by-day walk over centuries of
 * month and leap-year changes, and the most extreme inputs.
 */
#include <gtest/gtest.h>

#include "kernels/civil_calendar.hpp"

namespace ostrel {
namespace {

TEST(CivilCalendar, DatesOfKnownTimeStamps) {
  struct Case {
    int64_t time_ms;
    int32_t offset;
    CivilDate date;
    uint32_t weekday;  // 0 = Monday
  };
  // Offsets are minutes east of UTC, so -1440 moves 2023-11-14 back one whole day, to a Monday.
  const Case cases[] = {
      {0, 0, {1970, 1, 1}, 3},
      {-1, 0, {1969, 12, 31}, 2},                 // floor, not truncation
      {-86'400'000, 0, {1969, 12, 31}, 2},
      {-86'400'001, 0, {1969, 12, 30}, 1},
      {951'782'400'000, 0, {2000, 2, 29}, 1},     // a leap day of a year divisible by 400
      {1'700'000'000'000, 0, {2023, 11, 14}, 1},
      {1'700'000'000'000, -1440, {2023, 11, 13}, 0},
      {82'800'000, 60, {1970, 1, 2}, 4},           // 23:00 UTC is midnight one hour east
      {-62'135'596'800'000, 0, {1, 1, 1}, 0},
      {-62'167'219'200'000, 0, {0, 1, 1}, 5},
  };
  for (const Case& c : cases) {
    const int64_t d = local_day(c.time_ms, c.offset);
    EXPECT_EQ(civil_from_days(d), c.date) << c.time_ms;
    EXPECT_EQ(weekday(d), c.weekday) << c.time_ms;
  }
}

TEST(CivilCalendar, ConsecutiveDaysWalkTheCalendar) {
  // From 1600-03-01 for 900 years, each day number is the day after the last.
  int64_t d = -135080;
  CivilDate expected = civil_from_days(d);
  ASSERT_EQ(expected, (CivilDate{1600, 3, 1}));
  // 900 × 366 steps run a little past 900 years. The walk therefore crosses 1700, 1800 and 1900,
  // which have 28-day Februaries, and 2000 and 2400, which have 29.
  for (int i = 0; i < 900 * 366; ++i) {
    ++expected.day;
    if (expected.day > days_in_month(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
    ASSERT_EQ(civil_from_days(++d), expected) << d;
  }
}

TEST(CivilCalendar, ExtremeTimesStayInRange) {
  // The most extreme time and offset must not overflow the day computation. The resulting years
  // lie beyond ±290 million, because 2^63 ms is about 292 million years.
  const int64_t lo = local_day(INT64_MIN, INT32_MIN);
  const int64_t hi = local_day(INT64_MAX, INT32_MAX);
  EXPECT_LT(civil_from_days(lo).year, -290'000'000);
  EXPECT_GT(civil_from_days(hi).year, 290'000'000);
  EXPECT_EQ(days_in_month(1900, 2), 28u);
  EXPECT_EQ(days_in_month(2024, 2), 29u);
}

}  // namespace
}  // namespace ostrel
