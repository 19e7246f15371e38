/*
 * Declares the continuation patterns as SwingPattern subclasses. The template count sets how many
 * of the latest swings judge receives. Each kWarmup is that count plus one, which matches
 * SwingPattern::warmup_period returning K + 1.
 */
#pragma once
// Continuation and range patterns over the latest swings: flags and pennants,
// triangles, wedges and rectangles.

#include <array>
#include <string_view>

#include "indicators/chart_patterns/swing_pattern.hpp"

namespace ostrel {

// Three swings: the pole runs from s[0] to s[1], and the flag runs from s[1] to s[2]. The kind of
// s[1] gives the direction.
class FlagPennant final : public SwingPattern<FlagPennant, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Flag or pennant: a pole followed by a flag retracing less than half of it";
  static constexpr std::string_view kWarmup = "4";
  static double judge(const std::array<SwingPoint, 3>& s);
};

// Four swings are enough to hold two highs and two lows for highs_and_lows.
class Triangle final : public SwingPattern<Triangle, 4> {
 public:
  static constexpr std::string_view kSummary =
      "Triangle: ascending, descending or symmetrical from the last two highs and lows";
  static constexpr std::string_view kWarmup = "5";
  static double judge(const std::array<SwingPoint, 4>& s);
};

// Only the sign and relative size of the change in highs and in lows decide the result, with no
// tolerance band.
class Wedge final : public SwingPattern<Wedge, 4> {
 public:
  static constexpr std::string_view kSummary =
      "Wedge: highs and lows moving the same way, converging, from the last four swings";
  static constexpr std::string_view kWarmup = "5";
  static double judge(const std::array<SwingPoint, 4>& s);
};

// Both pairs must pass approx; the newest swing then picks the sign.
class RectangleRange final : public SwingPattern<RectangleRange, 4> {
 public:
  static constexpr std::string_view kSummary =
      "Rectangle: alike highs and alike lows over the last four swings";
  static constexpr std::string_view kWarmup = "5";
  static double judge(const std::array<SwingPoint, 4>& s);
};

}  // namespace ostrel
