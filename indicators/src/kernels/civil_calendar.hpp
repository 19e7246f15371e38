#pragma once
// Calendar arithmetic on millisecond time stamps, all in 64-bit integers:
// local seconds and day numbers (floor divisions, so times before 1970 fall on
// the right day), the proleptic Gregorian date of a day number, the weekday and
// the length of a month. The session- and calendar-aware types read candle
// times through these.

#include <cstdint>

namespace ostrel {

// Division rounding toward negative infinity (b > 0).
constexpr int64_t floor_div(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The non-negative remainder of floor_div (b > 0).
constexpr int64_t floor_mod(int64_t a, int64_t b) { return a - floor_div(a, b) * b; }

inline constexpr int64_t kSecondsPerDay = 86400;

// floor(time_ms / 1000) + offset_minutes * 60.
constexpr int64_t local_seconds(int64_t time_ms, int32_t offset_minutes) {
  return floor_div(time_ms, 1000) + static_cast<int64_t>(offset_minutes) * 60;
}

// Days since 1970-01-01 of a count of local seconds.
constexpr int64_t day_number(int64_t local_secs) { return floor_div(local_secs, kSecondsPerDay); }

// Days since 1970-01-01 of a millisecond time stamp at an offset in minutes.
constexpr int64_t local_day(int64_t time_ms, int32_t offset_minutes) {
  return day_number(local_seconds(time_ms, offset_minutes));
}

struct CivilDate {
  int64_t year;
  uint32_t month;  // 1..12
  uint32_t day;    // 1..31
  friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The proleptic Gregorian date of day number d: 400-year eras of 146097 days,
// years counted from March, 719468 days from 0000-03-01 to 1970-01-01.
constexpr CivilDate civil_from_days(int64_t d) {
  const int64_t z = d + 719468;
  const int64_t era = floor_div(z, 146097);
  const int64_t doe = z - era * 146097;                                        // 0..146096
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;   // 0..399
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                 // 0..365
  const int64_t mp = (5 * doy + 2) / 153;                                      // 0..11, March first
  const auto day = static_cast<uint32_t>(doy - (153 * mp + 2) / 5 + 1);
  const auto month = static_cast<uint32_t>(mp < 10 ? mp + 3 : mp - 9);
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

// 0 = Monday .. 6 = Sunday; 1970-01-01 was a Thursday.
constexpr uint32_t weekday(int64_t d) { return static_cast<uint32_t>(floor_mod(d + 3, 7)); }

constexpr bool is_leap_year(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr uint32_t days_in_month(int64_t year, uint32_t month) {
  constexpr uint32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

}  // namespace ostrel
