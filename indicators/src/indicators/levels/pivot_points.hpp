/*
 * Provides the pivot schemes on a CRTP base, PivotScheme, whose push hands each candle straight to
 * Type::levels and publishes the result through Components. A derived class supplies only
 * kSummary, kOutputs and levels. N must match the length of both kOutputs and the levels array.
 */
#pragma once
// The pivot-point schemes: support and resistance levels for the next bar,
// computed from the current candle alone. Stateless; every valid candle
// answers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

// Type states its summary, its kOutputs and a static levels(candle).
template <class Type, size_t N>
class PivotScheme : public CandleIndicator<Type> {
 public:
  // Empty, since create takes no arguments.
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<Type, IndicatorError> create() { return Type(); }

  // Only this candle enters the result; nothing is carried from earlier candles.
  std::optional<double> push(const Candle& candle) {
    return components_.set(Type::levels(candle));
  }
  std::span<const NamedOutput> outputs() const override { return components_.view(); }
  // One candle suffices, matching kWarmup.
  uint64_t warmup_period() const override { return 1; }

 private:
  Components<N> components_{Type::kOutputs};
};

class ClassicPivots final : public PivotScheme<ClassicPivots, 7> {
 public:
  static constexpr std::string_view kSummary =
      "Classic floor pivots: pivot of high, low and close with three resistances and supports";
  // Resistances r1–r3 come before supports s1–s3 in the output order.
  static constexpr std::array<std::string_view, 7> kOutputs = {"pp", "r1", "r2", "r3",
                                                               "s1", "s2", "s3"};
  static std::array<double, 7> levels(const Candle& c);
};

class FibonacciPivots final : public PivotScheme<FibonacciPivots, 7> {
 public:
  static constexpr std::string_view kSummary =
      "Floor pivot with levels at 0.382, 0.618 and 1 times the range above and below";
  // Same output names as ClassicPivots, but the levels are pp ± 0.382, 0.618 and 1 times the
  // range.
  static constexpr std::array<std::string_view, 7> kOutputs = {"pp", "r1", "r2", "r3",
                                                               "s1", "s2", "s3"};
  static std::array<double, 7> levels(const Candle& c);
};

class WoodiePivots final : public PivotScheme<WoodiePivots, 5> {
 public:
  static constexpr std::string_view kSummary =
      "Pivot weighting the close twice, with two resistances and two supports";
  static constexpr std::array<std::string_view, 5> kOutputs = {"pp", "r1", "r2", "s1", "s2"};
  static std::array<double, 5> levels(const Candle& c);
};

class Camarilla final : public PivotScheme<Camarilla, 9> {
 public:
  static constexpr std::string_view kSummary =
      "Four levels each side of the close at fractions of 1.1 times the range, with the pivot";
  // pp comes first, then r1–r4 and s1–s4, with each list moving away from the close.
  static constexpr std::array<std::string_view, 9> kOutputs = {"pp", "r1", "r2", "r3", "r4",
                                                               "s1", "s2", "s3", "s4"};
  static std::array<double, 9> levels(const Candle& c);
};

class DemarkPivots final : public PivotScheme<DemarkPivots, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Pivot weighting the low, high or close by the bar's direction, with one level each side";
  static constexpr std::array<std::string_view, 3> kOutputs = {"pp", "r1", "s1"};
  static std::array<double, 3> levels(const Candle& c);
};

class CentralPivotRange final : public PivotScheme<CentralPivotRange, 3> {
 public:
  static constexpr std::string_view kSummary =
      "Pivot with the top and bottom central levels mirrored about the high-low midpoint";
  // tc is always the larger of the two central levels and bc the smaller.
  static constexpr std::array<std::string_view, 3> kOutputs = {"pivot", "tc", "bc"};
  static std::array<double, 3> levels(const Candle& c);
};

}  // namespace ostrel
