#pragma once
// The stateless derivatives-tick measures: each turns the bar's validated
// tick into one number and answers on every bar that carries a tick.
// Denominators that are validated prices are above 0; the volume and size
// ratios are not guarded and answer inf or NaN on a zero denominator.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

// Type states its summary and a static value(tick).
template <class Type>
class TickMeasure : public DerivativesIndicator<Type> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<Type, IndicatorError> create() { return Type(); }

  std::optional<double> push(const ValidDerivativesTick& tick) { return Type::value(tick); }
  uint64_t warmup_period() const override { return 1; }
};

class FundingRate final : public TickMeasure<FundingRate> {
 public:
  static constexpr std::string_view kSummary = "The tick's funding rate";
  static double value(const ValidDerivativesTick& t);
};

class FundingBasis final : public TickMeasure<FundingBasis> {
 public:
  static constexpr std::string_view kSummary =
      "Basis of the mark price over the index price, (mark - index) / index";
  static double value(const ValidDerivativesTick& t);
};

class PerpetualPremiumIndex final : public TickMeasure<PerpetualPremiumIndex> {
 public:
  static constexpr std::string_view kSummary =
      "Premium of the perpetual's mark price over the index, (mark - index) / index";
  static double value(const ValidDerivativesTick& t);
};

class TermStructureBasis final : public TickMeasure<TermStructureBasis> {
 public:
  static constexpr std::string_view kSummary =
      "Basis of the futures price over the index price, (futures - index) / index";
  static double value(const ValidDerivativesTick& t);
};

class CalendarSpread final : public TickMeasure<CalendarSpread> {
 public:
  static constexpr std::string_view kSummary =
      "Spread of the futures price over the mark price, (futures - mark) / mark";
  static double value(const ValidDerivativesTick& t);
};

class OiToVolumeRatio final : public TickMeasure<OiToVolumeRatio> {
 public:
  static constexpr std::string_view kSummary =
      "Open interest over the taker volume (buy plus sell); unguarded against zero volume";
  static double value(const ValidDerivativesTick& t);
};

class LongShortRatio final : public TickMeasure<LongShortRatio> {
 public:
  static constexpr std::string_view kSummary =
      "Long position size over short position size; unguarded against a zero short size";
  static double value(const ValidDerivativesTick& t);
};

class TakerBuySellRatio final : public TickMeasure<TakerBuySellRatio> {
 public:
  static constexpr std::string_view kSummary =
      "Taker buy volume over taker sell volume; unguarded against zero sell volume";
  static double value(const ValidDerivativesTick& t);
};

}  // namespace ostrel
