#pragma once
// Cumulative breadth lines: a running total from 0 to which every valid
// cross-section adds its difference; the new total is the value.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/breadth/breadth_counts.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

// Type states its catalogue summary and a static difference(counts).
template <class Type>
class BreadthLine : public CrossSectionIndicator<Type> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<Type, IndicatorError> create() { return Type(); }

  std::optional<double> push(const ValidCrossSection& section) {
    total_ += Type::difference(BreadthCounts::of(section));
    return total_;
  }
  uint64_t warmup_period() const override { return 1; }

 private:
  double total_ = 0.0;
};

// AdvanceDecline: the running total of A − D.
class AdvanceDecline final : public BreadthLine<AdvanceDecline> {
 public:
  static constexpr std::string_view kSummary =
      "Advance/decline line: running total of advancers minus decliners";
  static double difference(const BreadthCounts& c);
};

// AdVolumeLine: the running total of UV − DV.
class AdVolumeLine final : public BreadthLine<AdVolumeLine> {
 public:
  static constexpr std::string_view kSummary =
      "Advance/decline volume line: running total of up volume minus down volume";
  static double difference(const BreadthCounts& c);
};

// CumulativeVolumeIndex: the same running total of UV − DV as AdVolumeLine.
class CumulativeVolumeIndex final : public BreadthLine<CumulativeVolumeIndex> {
 public:
  static constexpr std::string_view kSummary =
      "Cumulative volume index: running total of up volume minus down volume";
  static double difference(const BreadthCounts& c);
};

}  // namespace ostrel
