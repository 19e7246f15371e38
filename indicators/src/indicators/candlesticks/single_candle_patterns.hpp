/*
 * Declares the single-candle patterns as final CandlePattern subclasses with K = 1, so the base
 * keeps no earlier candles and scores from the very first push. Each class supplies only a
 * summary, its warm-up text and a static score.
 */
#pragma once
// Single-candle patterns: each reads the current candle only; a candle without
// range answers 0.

#include <string_view>

#include "indicators/candlesticks/candle_pattern.hpp"

namespace ostrel {

// Returns +1 for any qualifying candle and never -1.
class Doji final : public CandlePattern<Doji, 1> {
 public:
  static constexpr std::string_view kSummary = "Doji: a body of at most a tenth of the range";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Scores +1 or 0; the long shadow must lie below the body.
class DragonflyDoji final : public CandlePattern<DragonflyDoji, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Dragonfly doji: a doji with a long lower shadow and almost no upper shadow";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Scores -1 or 0, as the mirror of DragonflyDoji.
class GravestoneDoji final : public CandlePattern<GravestoneDoji, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Gravestone doji: a doji with a long upper shadow and almost no lower shadow";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Scores +1 or 0; both shadows need 30 %, so a dragonfly with a short upper shadow fails.
class LongLeggedDoji final : public CandlePattern<LongLeggedDoji, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Long-legged doji: a doji whose shadows are both at least 30 % of the range";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Adds a position test to the long-legged shape: the body's place in the range must fall within
// 0.4 to 0.6.
class RickshawMan final : public CandlePattern<RickshawMan, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Rickshaw man: a long-legged doji whose body sits in the middle fifth of the range";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Scores +1 or 0 from the shared hammer shape, which rejects a zero body.
class Hammer final : public CandlePattern<Hammer, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Hammer: a small body atop a lower shadow of at least twice its size";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Scores -1 or 0 for exactly the candles Hammer marks +1.
class HangingMan final : public CandlePattern<HangingMan, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Hanging man: the hammer's shape, read as a bearish warning";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Scores +1 or 0 from the inverted hammer shape, with the long shadow above.
class InvertedHammer final : public CandlePattern<InvertedHammer, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Inverted hammer: a small body below an upper shadow of at least twice its size";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Scores -1 or 0 for exactly the candles InvertedHammer marks +1.
class ShootingStar final : public CandlePattern<ShootingStar, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Shooting star: the inverted hammer's shape, read as a bearish warning";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Stricter than DragonflyDoji: a lower shadow of 70 % instead of 50 % and an upper one of 5 %
// instead of 10 %.
class Takuri final : public CandlePattern<Takuri, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Takuri: a doji with a lower shadow of at least 70 % of the range and hardly an upper one";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Scores +1 or 0 and sets no direct limit on the body.
class HighWave final : public CandlePattern<HighWave, 1> {
 public:
  static constexpr std::string_view kSummary = "High wave: both shadows at least 40 % of the range";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Unlike the doji family it is signed: +1 when white, -1 when black.
class SpinningTop final : public CandlePattern<SpinningTop, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Spinning top: a small body between shadows of at least twice its size, signed by colour";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Signed by colour; a zero body scores 0.
class Marubozu final : public CandlePattern<Marubozu, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Marubozu: a body with hardly any shadow, signed by colour";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Scores +1 for a white candle closing at its high and -1 for a black one closing at its low, each
// within 5 % of R.
class ClosingMarubozu final : public CandlePattern<ClosingMarubozu, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Closing marubozu: a long body without shadow on its closing side";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Same 70 % body, but the tested side is the open: near the low when white, near the high when
// black.
class OpeningMarubozu final : public CandlePattern<OpeningMarubozu, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Opening marubozu: a long body without shadow on its opening side";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

// Checks the same opening side as OpeningMarubozu with a looser body floor of 50 %.
class BeltHold final : public CandlePattern<BeltHold, 1> {
 public:
  static constexpr std::string_view kSummary =
      "Belt hold: a body of at least half the range that opens at the candle's extreme";
  static constexpr std::string_view kWarmup = "1";
  static double score(const CandleShape& c);
};

}  // namespace ostrel
