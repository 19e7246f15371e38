/*
 * Declares the two-candle pattern classes, each a final CandlePattern with itself and the count 2
 * as template arguments, carrying a kSummary line, a kWarmup string of "2" and a static score
 * defined in the matching source.
 */
#pragma once
// Two-candle patterns over the previous candle (c1) and the current one (c2).

#include <string_view>

#include "indicators/candlesticks/candle_pattern.hpp"

namespace ostrel {

class Engulfing final : public CandlePattern<Engulfing, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Engulfing: a body larger than the previous one, of the other colour, covering it";
  static constexpr std::string_view kWarmup = "2";
  // Signed result; equal body sizes or a zero previous body give kNoPattern.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class Harami final : public CandlePattern<Harami, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Harami: a smaller body of the other colour inside the previous body";
  static constexpr std::string_view kWarmup = "2";
  // Both bodies must be nonzero, the current one strictly smaller.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class HaramiCross final : public CandlePattern<HaramiCross, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Harami cross: a doji inside the previous candle's body";
  static constexpr std::string_view kWarmup = "2";
  // The sign comes from c1's colour alone.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class DojiStar final : public CandlePattern<DojiStar, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Doji star: a doji beyond the close of a long candle";
  static constexpr std::string_view kWarmup = "2";
  // c1 needs a body of half its range, c2 a body of at most a tenth.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class HomingPigeon final : public CandlePattern<HomingPigeon, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Homing pigeon: a black body inside a larger previous black body";
  static constexpr std::string_view kWarmup = "2";
  // Bullish only.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class MatchingLow final : public CandlePattern<MatchingLow, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Matching low: two black candles closing at about the same price";
  static constexpr std::string_view kWarmup = "2";
  // Bullish only; no test on body length.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class InNeck final : public CandlePattern<InNeck, 2> {
 public:
  static constexpr std::string_view kSummary =
      "In-neck: a white candle opening below a long black one and closing just into its body";
  static constexpr std::string_view kWarmup = "2";
  // Bearish only; shares its opening test with OnNeck and Thrusting.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class OnNeck final : public CandlePattern<OnNeck, 2> {
 public:
  static constexpr std::string_view kSummary =
      "On-neck: a white candle opening below a long black one and closing near its low";
  static constexpr std::string_view kWarmup = "2";
  // Bearish only; c2's close is measured against c1's low, not its close.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class Thrusting final : public CandlePattern<Thrusting, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Thrusting: a white candle opening below a long black one and closing below its middle";
  static constexpr std::string_view kWarmup = "2";
  // Bearish only; c2 closes above the in-neck band but below the body's middle.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class PiercingDarkCloud final : public CandlePattern<PiercingDarkCloud, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Piercing line or dark cloud cover: a gap open reversing past the previous body's middle";
  static constexpr std::string_view kWarmup = "2";
  // Piercing line scores kBullish, dark cloud cover kBearish.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class Kicking final : public CandlePattern<Kicking, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Kicking: two marubozu of opposite colours separated by a gap";
  static constexpr std::string_view kWarmup = "2";
  // Returns the shared kicking direction unchanged, signed by the second candle.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class KickingByLength final : public CandlePattern<KickingByLength, 2> {
 public:
  static constexpr std::string_view kSummary = "Kicking signed by the longer of the two marubozu";
  static constexpr std::string_view kWarmup = "2";
  // Same test as Kicking, but flipped to the first candle's direction unless c2's body is strictly
  // longer.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class SeparatingLines final : public CandlePattern<SeparatingLines, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Separating lines: a candle opening where the previous one of the other colour opened";
  static constexpr std::string_view kWarmup = "2";
  // c2's body must cover half its range, with a shadow at its open of at most 5 % of that range.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class Counterattack final : public CandlePattern<Counterattack, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Counterattack: two long candles of opposite colours closing at about the same price";
  static constexpr std::string_view kWarmup = "2";
  // The sign follows c2's colour; the two closes must nearly meet.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

class Tweezer final : public CandlePattern<Tweezer, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Tweezer: two candles with matching lows (bottom) or matching highs (top)";
  static constexpr std::string_view kWarmup = "2";
  // Returns kBullish when the highs also match, because the lows are tested first.
  static double score(const CandleShape& c1, const CandleShape& c2);
};

}  // namespace ostrel
