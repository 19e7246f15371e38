// The calendar-aware members (OvernightGap, OvernightIntradayReturn,
// TurnOfMonth) against recomputations over the bars grouped by local date.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <random>

#include "volatility/volatility_testing.hpp"

namespace ostrel::testing {
namespace {

using namespace std::chrono;

constexpr int64_t kHourMs = 3'600'000;
constexpr int64_t kDayMs = 24 * kHourMs;

// The local calendar date of a millisecond time at an offset in minutes.
year_month_day local_date(int64_t time_ms, int32_t offset) {
  const sys_seconds s = floor<seconds>(sys_time<milliseconds>(milliseconds(time_ms))) +
                        minutes(offset);
  return year_month_day(floor<days>(s));
}

// Valid candles from start_ms on, 1 to 30 hours apart, so that days hold
// several bars or none.
std::vector<Candle> dated_candles(int64_t start_ms, size_t n, uint64_t seed) {
  std::vector<Candle> c = random_candles(n, seed);
  std::mt19937_64 gen(seed);
  std::uniform_int_distribution<int64_t> gap(kHourMs, 30 * kHourMs);
  int64_t t = start_ms;
  for (Candle& k : c) {
    k.time = t;
    t += gap(gen);
  }
  return c;
}

// Bars grouped into runs of one local date: the index of each bar's day.
std::vector<size_t> day_index(const std::vector<Candle>& c, int32_t offset) {
  std::vector<size_t> day;
  for (size_t i = 0; i < c.size(); ++i) {
    const bool same = i > 0 && local_date(c[i].time, offset) == local_date(c[i - 1].time, offset);
    day.push_back(i == 0 ? 0 : day.back() + (same ? 0 : 1));
  }
  return day;
}

double plain_return(double x, double base) { return base == 0 ? 0.0 : x / base - 1.0; }

struct Calendar {
  int64_t start_ms;
  int32_t offset;
};

const Calendar kCalendars[] = {
    {1'703'030'400'000, 0},    // 2023-12-20, through the leap February of 2024
    {1'703'030'400'000, 330},  // the same bars half a day further east
    {-20 * kDayMs, -300},      // before and across 1970-01-01
};

TEST(CalendarFeatures, GapsAndReturnsOfEachLocalDay) {
  for (const Calendar& cal : kCalendars) {
    SCOPED_TRACE(cal.offset);
    const std::vector<Candle> c = dated_candles(cal.start_ms, 700, 31);
    const std::vector<size_t> day = day_index(c, cal.offset);
    // Each day's first open, and the close of the bar before the day starts.
    std::vector<double> day_open, close_before;
    for (size_t i = 0; i < c.size(); ++i) {
      if (i > 0 && day[i] == day[i - 1]) continue;
      day_open.push_back(c[i].open);
      close_before.push_back(i == 0 ? NAN : c[i - 1].close);
    }
    const double offset = cal.offset;
    expect_rows_near(run_rows(*make("OvernightGap", {offset}), c),
                     reference_rows(c, [&](size_t i) -> Row {
                       const size_t d = day[i];
                       if (d == 0) return std::nullopt;
                       return std::vector<double>{plain_return(day_open[d], close_before[d])};
                     }),
                     0.0);
    expect_rows_near(run_rows(*make("OvernightIntradayReturn", {offset}), c),
                     reference_rows(c, [&](size_t i) -> Row {
                       const size_t d = day[i];
                       if (d == 0) return std::nullopt;
                       return std::vector<double>{plain_return(day_open[d], close_before[d]),
                                                  plain_return(c[i].close, day_open[d])};
                     }),
                     0.0);
  }
}

TEST(CalendarFeatures, TurnOfMonthAveragesTheFinishedTurnDays) {
  const struct {
    uint32_t first, last;
  } turns[] = {{1, 1}, {3, 0}, {0, 2}, {5, 5}, {0, 40}};
  for (const Calendar& cal : kCalendars) {
    const std::vector<Candle> c = dated_candles(cal.start_ms, 700, 37);
    const std::vector<size_t> day = day_index(c, cal.offset);
    std::vector<double> last_close;
    std::vector<year_month_day> date;
    for (size_t i = 0; i < c.size(); ++i) {
      if (i + 1 < c.size() && day[i + 1] == day[i]) continue;
      last_close.push_back(c[i].close);
      date.push_back(local_date(c[i].time, cal.offset));
    }
    for (const auto& turn : turns) {
      SCOPED_TRACE(::testing::Message() << cal.offset << " " << turn.first << "/" << turn.last);
      const auto counted = [&](size_t d) {
        const unsigned dom = static_cast<unsigned>(date[d].day());
        const unsigned length = static_cast<unsigned>(
            year_month_day_last(date[d].year(), month_day_last(date[d].month())).day());
        return dom <= turn.first || dom + turn.last > length;
      };
      expect_rows_near(
          run_rows(*make("TurnOfMonth", {double(turn.first), double(turn.last), double(cal.offset)}),
                   c),
          reference_rows(c, [&](size_t i) -> Row {
            // Days 1 .. day[i] - 1 are finished and have a day before them.
            double sum = 0.0;
            size_t count = 0;
            for (size_t d = 1; d < day[i]; ++d) {
              if (!counted(d)) continue;
              sum += plain_return(last_close[d], last_close[d - 1]);
              ++count;
            }
            if (count == 0) return std::nullopt;
            return std::vector<double>{sum / static_cast<double>(count)};
          }),
          0.0);
    }
  }
}

TEST(CalendarFeatures, TurnOfMonthCountsOnlyTheFirstAndLastDays) {
  // One bar a day from 2024-01-29 to 2024-03-02 at noon UTC; every close is
  // 100 except on the days named below.
  const int64_t jan29 = 19751 * kDayMs + 12 * kHourMs;
  auto tom = make("TurnOfMonth", {1, 1, 0});
  const std::map<int, double> closes = {
      {2, 110},                        // Jan 31: +10 %, the last day of January
      {3, 110},                        // Feb 1: 0 %, the first day of February
      {17, 200},  {18, 100},           // Feb 15 and 16: mid-month, not counted
      {31, 120},                       // Feb 29: +20 %, the last day of a leap February
      {32, 120},                       // Mar 1: 0 %
  };
  std::optional<double> value;
  for (int k = 0; k <= 33; ++k) {
    const auto it = closes.find(k);
    const double x = it == closes.end() ? 100.0 : it->second;
    value = update(*tom, candle(x, x, x, x, 0, jan29 + k * kDayMs));
    // Jan 31 is counted once Feb 1 starts, Feb 1 once Feb 2 starts.
    if (k <= 2) {
      EXPECT_FALSE(value) << k;
    } else if (k == 3) {
      EXPECT_EQ(value, 110.0 / 100.0 - 1.0);
    } else if (k == 4 || k == 31) {
      EXPECT_EQ(value, ((110.0 / 100.0 - 1.0) + 0.0) / 2.0) << k;
    }
  }
  EXPECT_EQ(value, ((110.0 / 100.0 - 1.0) + 0.0 + (120.0 / 100.0 - 1.0) + 0.0) / 4.0);
}

TEST(CalendarFeatures, DaysFollowTheOffsetAndTimesBefore1970) {
  // 22:30 and 23:30 UTC of one day: one day at offset 0, two at offset 60.
  const std::vector<Candle> c = {candle(10, 10, 10, 10, 0, 22 * kHourMs + kHourMs / 2),
                                 candle(11, 11, 11, 11, 0, 23 * kHourMs + kHourMs / 2)};
  EXPECT_FALSE(run_candles(*make("OvernightGap", {0}), c)[1]);
  EXPECT_EQ(run_candles(*make("OvernightGap", {60}), c)[1], 11.0 / 10.0 - 1.0);
  // -1 ms is 1969-12-31, 0 is 1970-01-01.
  auto gap = make("OvernightGap", {0});
  EXPECT_FALSE(update(*gap, candle(4, 4, 4, 4, 0, -1)));
  EXPECT_EQ(update(*gap, candle(5, 5, 5, 5, 0, 0)), 0.25);
}

}  // namespace
}  // namespace ostrel::testing
