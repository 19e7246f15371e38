/*
 * Declares the four- to six-candle patterns, each a final CandlePattern subclass with a static
 * score that takes its candles oldest first. The base class buffers the earlier candles and
 * returns nothing until it holds them, so a pattern of K candles first answers on its K-th push.
 */
#pragma once
// Patterns of four and five candles, c1 the oldest, and the two lines scored
// against the mean range of the five candles before them.

#include <string_view>

#include "indicators/candlesticks/candle_pattern.hpp"

namespace ostrel {

// Reads four candles: the first three pushes answer nothing, then each push scores the new candle
// with the three before it.
class HikkakeModified final : public CandlePattern<HikkakeModified, 4> {
 public:
  static constexpr std::string_view kSummary =
      "Modified hikkake: two nested inside bars, then a false breakout";
  static constexpr std::string_view kWarmup = "4";
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                      const CandleShape& c4);
};

// Only ever +1 or 0; the bearish value is never returned.
class ConcealingBabySwallow final : public CandlePattern<ConcealingBabySwallow, 4> {
 public:
  static constexpr std::string_view kSummary =
      "Concealing baby swallow: two black marubozu, then a black candle engulfing a gap";
  static constexpr std::string_view kWarmup = "4";
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                      const CandleShape& c4);
};

// Four candles; either direction can fire, +1 after three white candles and -1 after three black.
class ThreeLineStrike final : public CandlePattern<ThreeLineStrike, 4> {
 public:
  static constexpr std::string_view kSummary =
      "Three-line strike: three steady candles of one colour struck by a fourth";
  static constexpr std::string_view kWarmup = "4";
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                      const CandleShape& c4);
};

// Five candles: four pushes answer nothing before the first score, which can be +1 or -1.
class Breakaway final : public CandlePattern<Breakaway, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Breakaway: a gap, a run of three candles, then a close back inside the gap";
  static constexpr std::string_view kWarmup = "5";
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                      const CandleShape& c4, const CandleShape& c5);
};

// Five candles; only +1 or 0, with FallingThreeMethods as its mirror.
class RisingThreeMethods final : public CandlePattern<RisingThreeMethods, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Rising three methods: three small black candles held inside a long white pair";
  static constexpr std::string_view kWarmup = "5";
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                      const CandleShape& c4, const CandleShape& c5);
};

// Five candles; only -1 or 0.
class FallingThreeMethods final : public CandlePattern<FallingThreeMethods, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Falling three methods: three small white candles held inside a long black pair";
  static constexpr std::string_view kWarmup = "5";
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                      const CandleShape& c4, const CandleShape& c5);
};

// Five candles; only +1 or 0, with no bearish mirror.
class MatHold final : public CandlePattern<MatHold, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Mat hold: a long white candle, three small held candles, then a white breakout";
  static constexpr std::string_view kWarmup = "5";
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                      const CandleShape& c4, const CandleShape& c5);
};

// Five candles; only +1 or 0.
class LadderBottom final : public CandlePattern<LadderBottom, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Ladder bottom: three falling black candles, a black one with an upper wick, a white gap";
  static constexpr std::string_view kWarmup = "5";
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                      const CandleShape& c4, const CandleShape& c5);
};

// The base holds six candles, the five whose mean range is the yardstick plus the current one,
// while the third template argument sets warmup_period to 5.
class LongLine final : public CandlePattern<LongLine, 6, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Long line: a range above the mean of the last five with a body of half of it";
  static constexpr std::string_view kWarmup = "5";
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                      const CandleShape& c4, const CandleShape& c5, const CandleShape& c6);
};

// Same six-candle buffer and stated warm-up of 5 as LongLine; only the comparison with the mean is
// reversed.
class ShortLine final : public CandlePattern<ShortLine, 6, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Short line: a range below the mean of the last five with a body of half of it";
  static constexpr std::string_view kWarmup = "5";
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                      const CandleShape& c4, const CandleShape& c5, const CandleShape& c6);
};

}  // namespace ostrel
