/*
 * Declares the three-candle pattern classes, each deriving from CandlePattern with itself and the
 * candle count 3 as template arguments. Each carries a one-line kSummary, a kWarmup string of "3"
 * and a static score taking c1, c2 and c3 by const reference, defined in the matching source.
 */
#pragma once
// Three-candle patterns over candles c1 (oldest), c2 and c3 (current).

#include <string_view>

#include "indicators/candlesticks/candle_pattern.hpp"

namespace ostrel {

class MorningEveningStar final : public CandlePattern<MorningEveningStar, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Morning or evening star: a small body beyond a long one, then a reversal into it";
  static constexpr std::string_view kWarmup = "3";
  // kBullish for the morning form, kBearish for the evening form, else kNoPattern; both outer
  // bodies must be at least twice the middle one.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class MorningDojiStar final : public CandlePattern<MorningDojiStar, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Morning doji star: a doji below a long black candle, then a white reversal";
  static constexpr std::string_view kWarmup = "3";
  // Bullish only; never returns kBearish.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class EveningDojiStar final : public CandlePattern<EveningDojiStar, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Evening doji star: a doji above a long white candle, then a black reversal";
  static constexpr std::string_view kWarmup = "3";
  // Bearish only; c3 must gap below the doji's body.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class AbandonedBaby final : public CandlePattern<AbandonedBaby, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Abandoned baby: a doji gapped away from the candles on both sides";
  static constexpr std::string_view kWarmup = "3";
  // The doji is judged by a body of at most 0.1 % of its price; the gaps use highs and lows on
  // both sides.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class Tristar final : public CandlePattern<Tristar, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Tristar: three dojis, the middle one gapped above or below the others";
  static constexpr std::string_view kWarmup = "3";
  // Tests bearish before bullish; every candle needs a body of at most a tenth of its positive
  // range.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class ThreeInside final : public CandlePattern<ThreeInside, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Three inside up or down: a harami confirmed by a third candle";
  static constexpr std::string_view kWarmup = "3";
  // Requires a nonzero middle body strictly smaller than the first; c3 confirms beyond c1's open.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class ThreeOutside final : public CandlePattern<ThreeOutside, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Three outside up or down: an engulfing confirmed by a third candle";
  static constexpr std::string_view kWarmup = "3";
  // c3 must close beyond c2's close in the signal direction.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class ThreeSoldiersOrCrows final : public CandlePattern<ThreeSoldiersOrCrows, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Three white soldiers or three black crows: three steady candles of one colour";
  static constexpr std::string_view kWarmup = "3";
  // Bullish for three rising white candles, bearish for three falling black ones.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class IdenticalThreeCrows final : public CandlePattern<IdenticalThreeCrows, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Identical three crows: three falling black candles, each opening at the last close";
  static constexpr std::string_view kWarmup = "3";
  // Bearish only; each open must equal the prior close within 0.1 %.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class ThreeStarsInSouth final : public CandlePattern<ThreeStarsInSouth, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Three stars in the south: three shrinking black candles with rising lows";
  static constexpr std::string_view kWarmup = "3";
  // Bullish only; c3 needs near-zero shadows below its close and above its open.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class TwoCrows final : public CandlePattern<TwoCrows, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Two crows: two black candles after a white one, the second closing into its body";
  static constexpr std::string_view kWarmup = "3";
  // Bearish only; c3 closes strictly inside c1's body.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class UpsideGapTwoCrows final : public CandlePattern<UpsideGapTwoCrows, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Upside gap two crows: two black candles gapped above a white one";
  static constexpr std::string_view kWarmup = "3";
  // Bearish only; c3's close stays above c1's close.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class UniqueThreeRiver final : public CandlePattern<UniqueThreeRiver, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Unique three river: a black harami with a new low, then a small white candle";
  static constexpr std::string_view kWarmup = "3";
  // Bullish only; c3's high may not exceed c2's close.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class UpsideGapThreeMethods final : public CandlePattern<UpsideGapThreeMethods, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Upside gap three methods: a black candle filling the gap between two white ones";
  static constexpr std::string_view kWarmup = "3";
  // Bullish only; c3 closes inside c1's body.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class DownsideGapThreeMethods final : public CandlePattern<DownsideGapThreeMethods, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Downside gap three methods: a white candle filling the gap between two black ones";
  static constexpr std::string_view kWarmup = "3";
  // Bearish only; c3 closes inside c1's black body.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class TasukiGap final : public CandlePattern<TasukiGap, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Tasuki gap: a gap between two candles of one colour, partly filled by a third";
  static constexpr std::string_view kWarmup = "3";
  // The sign follows the gap direction; c3 must leave part of the gap open.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class GapSideBySideWhite final : public CandlePattern<GapSideBySideWhite, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Side-by-side white lines: two similar white candles gapped from the first";
  static constexpr std::string_view kWarmup = "3";
  // The sign follows the gap between c1 and c2, although c2 and c3 are white in both directions.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class StickSandwich final : public CandlePattern<StickSandwich, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Stick sandwich: a white candle between two black ones closing at the same level";
  static constexpr std::string_view kWarmup = "3";
  // Bullish only; c2's low stays above c1's close.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class StalledPattern final : public CandlePattern<StalledPattern, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Stalled pattern: two long white candles, then a short one near the second's close";
  static constexpr std::string_view kWarmup = "3";
  // Bearish only; all three candles need a positive range.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class AdvanceBlock final : public CandlePattern<AdvanceBlock, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Advance block: three rising white candles with shrinking bodies and a growing wick";
  static constexpr std::string_view kWarmup = "3";
  // Bearish only; c3's upper shadow must be positive.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class Hikkake final : public CandlePattern<Hikkake, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Hikkake: an inside bar followed by a false breakout";
  static constexpr std::string_view kWarmup = "3";
  // The sign is opposite to the side on which c3 breaks out of c2.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

class TowerTopBottom final : public CandlePattern<TowerTopBottom, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Tower top or bottom: a long candle, a small one, then a long one of the other colour";
  static constexpr std::string_view kWarmup = "3";
  // The first candle's colour decides: a white c1 gives kBearish, a black or flat c1 kBullish.
  static double score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3);
};

}  // namespace ostrel
