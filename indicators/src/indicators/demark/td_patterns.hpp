/*
 * Declares seven pattern types, each a final CandlePattern given itself and the number of candles
 * its static score reads. Each carries only a summary, a warmup text equal to that candle count,
 * and score, defined in the matching source.
 */
#pragma once
// One- and two-bar price patterns over the previous candles (c1 the oldest,
// the last argument the current candle), answering +1, -1 or 0 once they hold
// the candles they compare with.

#include <string_view>

#include "indicators/candlesticks/candle_pattern.hpp"

namespace ostrel {

// Three candles, because p must sit strictly within q before c's close is judged.
class TdTrap final : public CandlePattern<TdTrap, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Trap: a close beyond the previous bar when that bar was inside the one before";
  static constexpr std::string_view kWarmup = "3";
  // q is two bars back, p the previous bar, c the current one.
  static double score(const CandleShape& q, const CandleShape& p, const CandleShape& c);
};

// Needs three candles because p's pressures use q's close as their previous close.
class TdDifferential final : public CandlePattern<TdDifferential, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Differential: three closes in a row with buying and selling pressure diverging";
  static constexpr std::string_view kWarmup = "3";
  static double score(const CandleShape& q, const CandleShape& p, const CandleShape& c);
};

// Two candles: only the previous close and extremes are compared.
class TdPropulsion final : public CandlePattern<TdPropulsion, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Propulsion: an open beyond the previous close and a close beyond the previous extreme";
  static constexpr std::string_view kWarmup = "2";
  static double score(const CandleShape& p, const CandleShape& c);
};

// Compares the current open and extreme against the previous low or high.
class TdOpen final : public CandlePattern<TdOpen, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Open: a gap beyond the previous extreme that trades back across it";
  static constexpr std::string_view kWarmup = "2";
  static double score(const CandleShape& p, const CandleShape& c);
};

// The open and close must each lie beyond both the previous open and close.
class TdClop final : public CandlePattern<TdClop, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Clop: open beyond both the previous open and close, close beyond both the other way";
  static constexpr std::string_view kWarmup = "2";
  static double score(const CandleShape& p, const CandleShape& c);
};

// Uses the previous open-close span, not its high-low range.
class TdClopwin final : public CandlePattern<TdClopwin, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Clopwin: open and close within the previous open-close span, signed by the body";
  static constexpr std::string_view kWarmup = "2";
  static double score(const CandleShape& p, const CandleShape& c);
};

// Compares the previous close and extremes with the current close, body direction and extremes.
class TdCamouflage final : public CandlePattern<TdCamouflage, 2> {
 public:
  static constexpr std::string_view kSummary =
      "Camouflage: a close against the previous close, a body the other way, a new extreme";
  static constexpr std::string_view kWarmup = "2";
  static double score(const CandleShape& p, const CandleShape& c);
};

}  // namespace ostrel
