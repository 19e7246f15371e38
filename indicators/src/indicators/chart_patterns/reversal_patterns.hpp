/*
 * Declares the reversal patterns as SwingPattern subclasses. Each fixes how many swings judge sees
 * and a warmup one bar longer, which matches SwingPattern::warmup_period returning K + 1.
 */
#pragma once
// Reversal chart patterns over the latest swings: double and triple tops and
// bottoms, head and shoulders, and cup and handle.

#include <array>
#include <string_view>

#include "indicators/chart_patterns/swing_pattern.hpp"

namespace ostrel {

class DoubleTopBottom final : public SwingPattern<DoubleTopBottom, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Double top or bottom: two alike extremes around one swing between them";
  static constexpr std::string_view kWarmup = "4";
  // Only s[0] and s[2] are compared. Two alike lows give +1, and two alike highs give -1.
  static double judge(const std::array<SwingPoint, 3>& s);
};

class TripleTopBottom final : public SwingPattern<TripleTopBottom, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Triple top or bottom: three alike extremes separated by two swings";
  static constexpr std::string_view kWarmup = "6";
  // s[0], s[2] and s[4] must pass approx pairwise in turn. The two swings between them are not
  // checked.
  static double judge(const std::array<SwingPoint, 5>& s);
};

class HeadAndShoulders final : public SwingPattern<HeadAndShoulders, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Head and shoulders: a head beyond two alike shoulders over a level neckline";
  static constexpr std::string_view kWarmup = "6";
  // The swings run shoulder, neckline, head, neckline, shoulder. The kind of s[4] decides whether
  // a top or a bottom can match.
  static double judge(const std::array<SwingPoint, 5>& s);
};

class CupAndHandle final : public SwingPattern<CupAndHandle, 4> {
 public:
  static constexpr std::string_view kSummary =
      "Cup and handle: alike rims around a cup and a shallow handle inside the cup";
  static constexpr std::string_view kWarmup = "5";
  // The swings run rim, cup, rim, handle. The kind of the handle picks the bullish or the bearish
  // case.
  static double judge(const std::array<SwingPoint, 4>& s);
};

}  // namespace ostrel
