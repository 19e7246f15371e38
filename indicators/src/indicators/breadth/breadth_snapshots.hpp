#pragma once
// Breadth of one cross-section: counts of advancers (A) and decliners (D),
// their volumes (UV, DV), new highs and lows, and ratios guarded so that an
// empty side still gives a finite answer.

#include <string_view>

#include "indicators/breadth/breadth_snapshot.hpp"

namespace ostrel {

// TickIndex: A − D.
class TickIndex final : public BreadthSnapshot<TickIndex> {
 public:
  static constexpr std::string_view kSummary = "Tick index: advancers minus decliners";
  static double value(const BreadthCounts& c);
};

// AbsoluteBreadthIndex: |A − D|.
class AbsoluteBreadthIndex final : public BreadthSnapshot<AbsoluteBreadthIndex> {
 public:
  static constexpr std::string_view kSummary =
      "Absolute breadth index: the size of advancers minus decliners, whatever its sign";
  static double value(const BreadthCounts& c);
};

// AdvanceDeclineRatio: A / max(D, 1).
class AdvanceDeclineRatio final : public BreadthSnapshot<AdvanceDeclineRatio> {
 public:
  static constexpr std::string_view kSummary =
      "Advance/decline ratio: advancers over decliners, at least one decliner assumed";
  static double value(const BreadthCounts& c);
};

// UpDownVolumeRatio: UV / max(DV, 1).
class UpDownVolumeRatio final : public BreadthSnapshot<UpDownVolumeRatio> {
 public:
  static constexpr std::string_view kSummary =
      "Up/down volume ratio: advancers' volume over decliners' volume taken as at least 1";
  static double value(const BreadthCounts& c);
};

// Trin (Arms index): (A / max(D, 1)) / (max(UV, 1) / max(DV, 1)).
class Trin final : public BreadthSnapshot<Trin> {
 public:
  static constexpr std::string_view kSummary =
      "Arms index: the advance/decline ratio over the up/down volume ratio";
  static double value(const BreadthCounts& c);
};

// NewHighsNewLows: members at a new high minus members at a new low.
class NewHighsNewLows final : public BreadthSnapshot<NewHighsNewLows> {
 public:
  static constexpr std::string_view kSummary =
      "New highs minus new lows among the members of the cross-section";
  static double value(const BreadthCounts& c);
};

// PercentAboveMa: 100 · (members flagged above their average) / members.
// The record format has no field for the flag and validation sets it false,
// so the value is 0 on every cross-section until the flag gets a source.
class PercentAboveMa final : public BreadthSnapshot<PercentAboveMa> {
 public:
  static constexpr std::string_view kSummary =
      "Percent of members flagged above their average (no source feeds the flag yet: 0)";
  static double value(const BreadthCounts& c);
};

// BullishPercentIndex: 100 · (members flagged with a bullish signal) /
// members. As for PercentAboveMa, validation sets the flag false, so the
// value is 0 on every cross-section until the flag gets a source.
class BullishPercentIndex final : public BreadthSnapshot<BullishPercentIndex> {
 public:
  static constexpr std::string_view kSummary =
      "Percent of members flagged with a bullish signal (no source feeds the flag yet: 0)";
  static double value(const BreadthCounts& c);
};

}  // namespace ostrel
