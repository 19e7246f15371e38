#pragma once
// Harmonic and measured-move patterns over the latest swings: the five-point
// patterns X, A, B, C, D (D the newest), Abcd over four swings and three
// drives over seven. Each answers +1 when the newest swing is a low and -1
// when it is a high.

#include <array>
#include <string_view>

#include "indicators/chart_patterns/swing_pattern.hpp"

namespace ostrel {

// The leg-ratio window of a five-point harmonic pattern (bounds inclusive).
struct HarmonicWindows {
  double ab_xa_lo, ab_xa_hi;
  double bc_ab_lo, bc_ab_hi;
  double cd_bc_lo, cd_bc_hi;
  double ad_xa_lo, ad_xa_hi;
};

double judge_harmonic(const std::array<SwingPoint, 5>& s, const HarmonicWindows& w);

class Gartley final : public SwingPattern<Gartley, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Gartley: five swings with B near 0.618 of XA and D near 0.786 of XA";
  static constexpr std::string_view kWarmup = "6";
  static double judge(const std::array<SwingPoint, 5>& s);
};

class Bat final : public SwingPattern<Bat, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Bat: five swings with a shallow B retracement and D near 0.886 of XA";
  static constexpr std::string_view kWarmup = "6";
  static double judge(const std::array<SwingPoint, 5>& s);
};

class Butterfly final : public SwingPattern<Butterfly, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Butterfly: five swings with B near 0.786 of XA and D beyond X";
  static constexpr std::string_view kWarmup = "6";
  static double judge(const std::array<SwingPoint, 5>& s);
};

class Crab final : public SwingPattern<Crab, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Crab: five swings with a long CD leg and D near 1.618 of XA";
  static constexpr std::string_view kWarmup = "6";
  static double judge(const std::array<SwingPoint, 5>& s);
};

class Shark final : public SwingPattern<Shark, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Shark: five swings with B beyond A, an extended BC and D near X";
  static constexpr std::string_view kWarmup = "6";
  static double judge(const std::array<SwingPoint, 5>& s);
};

class Cypher final : public SwingPattern<Cypher, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Cypher: five swings with C beyond A and D retracing about 0.786 of XC";
  static constexpr std::string_view kWarmup = "6";
  static double judge(const std::array<SwingPoint, 5>& s);
};

class Abcd final : public SwingPattern<Abcd, 4> {
 public:
  static constexpr std::string_view kSummary =
      "AB=CD: four swings whose last leg extends the retracement and matches the first";
  static constexpr std::string_view kWarmup = "5";
  static double judge(const std::array<SwingPoint, 4>& s);
};

class ThreeDrives final : public SwingPattern<ThreeDrives, 7> {
 public:
  static constexpr std::string_view kSummary =
      "Three drives: seven swings of three alike extending drives and alike corrections";
  static constexpr std::string_view kWarmup = "8";
  static double judge(const std::array<SwingPoint, 7>& s);
};

}  // namespace ostrel
