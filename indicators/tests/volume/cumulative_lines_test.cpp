// The running lines and per-bar measures of the volume family against plain
// recomputations of their definitions, and the session rules of SessionVwap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "volume_testing.hpp"

namespace ostrel::testing {
namespace {

using Candles = std::vector<Candle>;

double typical(const Candle& c) { return (c.high + c.low + c.close) / 3.0; }

// Volume is added on a higher close and subtracted on a lower one; an equal close or the first bar
// adds nothing. Closes 10, 11, 11, 9 with volumes 5 to 8 give 0, 6, 6, -2.
Series reference_obv(const Candles& cs) {
  Series out;
  double total = 0.0;
  for (size_t i = 0; i < cs.size(); ++i) {
    if (i > 0 && cs[i].close > cs[i - 1].close) total += cs[i].volume;
    if (i > 0 && cs[i].close < cs[i - 1].close) total -= cs[i].volume;
    out.push_back(total);
  }
  return out;
}

Series reference_adl(const Candles& cs) {
  Series out;
  double line = 0.0;
  for (const Candle& c : cs) {
    // The multiplier runs from -1 at the low to +1 at the high, and a bar without range counts 0.
    // High 3, low 1, close 2.5 gives (1.5 − 0.5) / 2 = 0.5, which times volume 4 adds 2.
    const double m =
        c.high == c.low ? 0.0 : ((c.close - c.low) - (c.high - c.close)) / (c.high - c.low);
    line += c.volume * m;
    out.push_back(line);
  }
  return out;
}

// Cumulative volume-weighted typical price; none while no volume has traded.
Series reference_vwap(const Candles& cs) {
  Series out;
  double pv = 0.0, v = 0.0;
  for (const Candle& c : cs) {
    pv += c.volume * typical(c);
    v += c.volume;
    // Rows stay absent while the total volume is 0. After two bars without volume, a bar of
    // typical price (6 + 3 + 6) / 3 = 5 gives 5.
    out.push_back(v == 0.0 ? std::nullopt : std::optional<double>(pv / v));
  }
  return out;
}

std::function<Series(const Candles&)> reference_session_vwap(int64_t offset_minutes) {
  return [offset_minutes](const Candles& cs) {
    Series out;
    double pv = 0.0, v = 0.0;
    std::optional<int64_t> session;
    for (const Candle& c : cs) {
      // Times are in milliseconds. Flooring, not truncating, keeps negative times on the earlier
      // day: -1 ms becomes -1 s and then day -1. The offset in minutes shifts the day boundary; at
      // -300, local midnight falls at 05:00 UTC.
      const auto seconds = static_cast<int64_t>(std::floor(static_cast<double>(c.time) / 1000.0));
      const auto day = static_cast<int64_t>(
          std::floor(static_cast<double>(seconds + offset_minutes * 60) / 86400.0));
      // session starts empty, so the first bar always opens a session. A new day number clears
      // both sums before the bar is added.
      if (session != day) pv = v = 0.0;
      session = day;
      pv += c.volume * typical(c);
      v += c.volume;
      // While the session has no volume, the row is the current bar's own typical price, not a
      // running mean.
      out.push_back(v > 0.0 ? pv / v : typical(c));
    }
    return out;
  };
}

// Nvi (falling volume) and Pvi (rising volume).
std::function<Series(const Candles&)> reference_volume_index(bool on_falling_volume) {
  // The index starts at 1000. It moves only when volume falls (Nvi) or rises (Pvi) and the
  // previous close is non-zero. Closes 10, 11, 11, 22 with volumes 5, 6, 4, 3 leave Nvi at 1000
  // until the last bar doubles it to 2000.
  return [on_falling_volume](const Candles& cs) {
    Series out;
    double index = 1000.0;
    for (size_t i = 0; i < cs.size(); ++i) {
      if (i > 0 && cs[i - 1].close != 0.0) {
        const bool moves =
            on_falling_volume ? cs[i].volume < cs[i - 1].volume : cs[i].volume > cs[i - 1].volume;
        const double pc = cs[i - 1].close;
        // The update is written as index plus change times index, not index times (1 + change).
        // With zero tolerance, the two forms can round differently.
        if (moves) index = index + ((cs[i].close - pc) / pc) * index;
      }
      out.push_back(index);
    }
    return out;
  };
}

Series reference_vpt(const Candles& cs) {
  Series out;
  double total = 0.0;
  for (size_t i = 0; i < cs.size(); ++i) {
    if (i > 0 && cs[i - 1].close != 0.0) {
      // Each bar adds its volume times the fractional change of the close. A previous close of 0
      // adds nothing, so there is no division by zero.
      total += cs[i].volume * (cs[i].close - cs[i - 1].close) / cs[i - 1].close;
    }
    out.push_back(total);
  }
  return out;
}

// The Williams accumulation line from the second bar on.
std::vector<double> williams_line(const Candles& cs) {
  // The line starts at bar 1, so line[k] belongs to bar k + 1. A rising close adds the close minus
  // the lower of the previous close and the bar's low. A falling close adds the close minus the
  // higher of the previous close and the bar's high, which is negative. An unchanged close adds
  // nothing.
  std::vector<double> line;
  double total = 0.0;
  for (size_t i = 1; i < cs.size(); ++i) {
    const double pc = cs[i - 1].close, c = cs[i].close;
    if (c > pc) total += c - std::min(pc, cs[i].low);
    if (c < pc) total += c - std::max(pc, cs[i].high);
    line.push_back(total);
  }
  return line;
}

Series reference_wad(const Candles& cs) {
  // The leading absent row lines bar 0 up with the line, which begins on bar 1.
  Series out{std::nullopt};
  for (double x : williams_line(cs)) out.push_back(x);
  return out;
}

Series reference_ad_oscillator(const Candles& cs) {
  const std::vector<double> line = williams_line(cs);
  Series out{std::nullopt};
  for (size_t k = 0; k < line.size(); ++k) {
    // The first value comes at k = 12, which is bar 13, once 13 line values exist. Its comparison
    // uses tolerance 1e-12 rather than exact bits.
    out.push_back(k + 1 < 13 ? std::nullopt
                             : std::optional<double>(line[k] - mean_back(line, k, 13)));
  }
  return out;
}

std::function<Series(const Candles&)> reference_tvi(double tick) {
  return [tick](const Candles& cs) {
    Series out{std::nullopt};
    // direction starts at 0, so volume counts for nothing until the first move beyond the tick.
    // Moves within the tick keep the last direction. With tick 0.5, closes 10, 11, 11.25, 10 and
    // volumes 2, 3, 4 give 2, 5 and 1.
    double index = 0.0, direction = 0.0;
    for (size_t i = 1; i < cs.size(); ++i) {
      const double change = cs[i].close - cs[i - 1].close;
      if (change > tick) direction = 1.0;
      if (change < -tick) direction = -1.0;
      index += cs[i].volume * direction;
      out.push_back(index);
    }
    return out;
  };
}

Series reference_intraday_intensity(const Candles& cs) {
  Series out;
  for (const Candle& c : cs) {
    const double r = c.high - c.low;
    // The bar's volume is weighted by where the close sits in its range, from -1 to +1. A range
    // that is not positive gives 0.
    out.push_back(r > 0.0 ? c.volume * (2.0 * c.close - c.high - c.low) / r : 0.0);
  }
  return out;
}

Series reference_mfi_index(const Candles& cs) {
  Series out;
  for (const Candle& c : cs) {
    // This is range per unit of volume, absent when volume is 0. A bar with range 3 and volume 2
    // gives 1.5.
    out.push_back(c.volume == 0.0 ? std::nullopt
                                  : std::optional<double>((c.high - c.low) / c.volume));
  }
  return out;
}

struct ReferenceCase {
  const char* type;
  std::vector<double> params;
  std::function<Series(const Candles&)> reference;
  double tolerance;  // 0 where the test keeps the stated order of operations
};

TEST(VolumeLines, MatchPlainRecomputations) {
  const std::vector<ReferenceCase> cases = {
      {"Obv", {}, reference_obv, 0.0},
      {"Adl", {}, reference_adl, 0.0},
      {"Vwap", {}, reference_vwap, 0.0},
      {"AnchoredVwap", {}, reference_vwap, 0.0},
      {"SessionVwap", {0}, reference_session_vwap(0), 0.0},
      {"SessionVwap", {-300}, reference_session_vwap(-300), 0.0},
      {"SessionVwap", {330}, reference_session_vwap(330), 0.0},
      {"Nvi", {}, reference_volume_index(true), 0.0},
      {"Pvi", {}, reference_volume_index(false), 0.0},
      {"VolumePriceTrend", {}, reference_vpt, 0.0},
      {"Wad", {}, reference_wad, 0.0},
      {"AdOscillator", {}, reference_ad_oscillator, 1e-12},
      {"TradeVolumeIndex", {0}, reference_tvi(0), 0.0},
      {"TradeVolumeIndex", {0.5}, reference_tvi(0.5), 0.0},
      {"IntradayIntensity", {}, reference_intraday_intensity, 0.0},
      {"MarketFacilitationIndex", {}, reference_mfi_index, 0.0},
  };
  // Every case runs on every series from reference_markets(), and a failure names both the type
  // and the market index.
  const std::vector<Candles> markets = reference_markets();
  for (const ReferenceCase& c : cases) {
    for (size_t m = 0; m < markets.size(); ++m) {
      SCOPED_TRACE(std::string(c.type) + " on market " + std::to_string(m));
      expect_series_near(run_candles(*make(c.type, c.params), markets[m]), c.reference(markets[m]),
                         c.tolerance);
    }
  }
}

TEST(VolumeLines, SmallExamples) {
  const Candles closes = {candle(10, 10, 10, 10, 5), candle(11, 11, 11, 11, 6),
                          candle(11, 11, 11, 11, 7), candle(9, 9, 9, 9, 8)};
  EXPECT_EQ(values(run_candles(*make("Obv", {}), closes)), (std::vector<double>{0, 6, 6, -2}));
  // A bar without range adds nothing to the line.
  EXPECT_EQ(run_candles(*make("Adl", {}), {candle(1, 3, 1, 2.5, 4), candle(5, 5, 5, 5, 100)}),
            (Series{2.0, 2.0}));
  // Nvi holds at 1000 until the volume falls on a changed close.
  EXPECT_EQ(
      values(run_candles(*make("Nvi", {}), {candle(10, 10, 10, 10, 5), candle(11, 11, 11, 11, 6),
                                            candle(11, 11, 11, 11, 4), candle(22, 22, 22, 22, 3)})),
      (std::vector<double>{1000, 1000, 1000, 2000}));
  // Leading bars without volume have no average price yet.
  const Candles quiet_start = {candle(1, 2, 1, 1.5, 0), candle(1, 2, 1, 1.5, 0),
                               candle(3, 6, 3, 6, 2)};
  for (const char* type : {"Vwap", "AnchoredVwap"}) {
    EXPECT_EQ(run_candles(*make(type, {}), quiet_start), (Series{{}, {}, 5.0})) << type;
  }
  EXPECT_EQ(run_candles(*make("MarketFacilitationIndex", {}), quiet_start), (Series{{}, {}, 1.5}));
  // Moves within the tick keep the last direction.
  EXPECT_EQ(run_candles(*make("TradeVolumeIndex", {0.5}),
                        {candle(10, 10, 10, 10, 1), candle(11, 11, 11, 11, 2),
                         candle(11.25, 11.25, 11.25, 11.25, 3), candle(10, 10, 10, 10, 4)}),
            (Series{{}, 2.0, 5.0, 1.0}));
}

// In each pair, the second bar's row is 5 when both bars share a session, (3·1 + 6·2) / 3, and 6
// when the second bar opens a new one. The two bars 365 days apart differ in day number, so they
// fall in different sessions.
TEST(VolumeLines, SessionVwapRestartsOnEachLocalCalendarDay) {
  constexpr int64_t kDay = 86400000;
  constexpr int64_t kHour = 3600000;
  // Bars of typical price 3 (volume 1) and 6 (volume 2) at the given times;
  // a bar that opens a session answers its own typical price.
  const auto pair_at = [](int64_t first, int64_t second) {
    return Candles{candle(3, 3, 3, 3, 1, first), candle(6, 6, 6, 6, 2, second)};
  };
  struct Case {
    int32_t offset;
    int64_t first, second;
    double expected;  // the second bar's value
  };
  const Case cases[] = {
      {0, 19 * kDay - 1, 19 * kDay, 6.0},  // 23:59:59.999 and midnight UTC
      {0, 19 * kDay, 20 * kDay - 1, 5.0},  // the same UTC day
      {0, -kDay, -1, 5.0},                 // -1 ms is still 1969-12-31
      {0, -1, 0, 6.0},
      {60, 19 * kDay - kHour - 1, 19 * kDay - kHour, 6.0},  // one hour east: days turn at 23:00
      {60, 19 * kDay - kHour, 19 * kDay + 1, 5.0},
      {-300, 19 * kDay + 5 * kHour - 1, 19 * kDay + 5 * kHour, 6.0},
      {0, 59 * kDay + 100, 365 * kDay + 59 * kDay + 100, 6.0},  // same day and month, next year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.first) + " " +
                 std::to_string(c.second));
    EXPECT_EQ(run_candles(*make("SessionVwap", {static_cast<double>(c.offset)}),
                          pair_at(c.first, c.second)),
              (Series{3.0, c.expected}));
  }
  // A session opened by a bar without volume answers the typical price until
  // volume trades.
  EXPECT_EQ(run_candles(*make("SessionVwap", {0}),
                        {candle(9, 9, 9, 9, 5, 0), candle(3, 3, 3, 3, 0, kDay),
                         candle(6, 6, 6, 6, 0, kDay + 1), candle(12, 12, 12, 12, 1, kDay + 2)}),
            (Series{9.0, 3.0, 6.0, 12.0}));
}

}  // namespace
}  // namespace ostrel::testing
