/*
 * Declares the parameterless single-candle indicators on a shared CRTP base. BarTransform supplies
 * create, push and a warmup of 1. Each derived class adds only a summary and a static
 * value(candle), which push calls with nothing kept between bars. Because no state is kept, every
 * bar answers on its own, and the order of pushes never changes a result. Adding a transform means
 * writing a new class with these two members plus its formula.
 */
#pragma once
// The stateless bar transforms: each turns the current validated candle into
// one number (a derived price or a shape measure) and answers on every bar.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

// Type states its summary and a static value(candle).
template <class Type>
class BarTransform : public CandleIndicator<Type> {
 public:
  // No parameters, so create takes no arguments.
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<Type, IndicatorError> create() { return Type(); }

  // Resolved at compile time to the derived class's value. The optional is never empty.
  std::optional<double> push(const Candle& candle) { return Type::value(candle); }
  // A single candle suffices, matching kWarmup.
  uint64_t warmup_period() const override { return 1; }
};

class AvgPrice final : public BarTransform<AvgPrice> {
 public:
  static constexpr std::string_view kSummary = "Mean of open, high, low and close";
  static double value(const Candle& c);
};

class MedianPrice final : public BarTransform<MedianPrice> {
 public:
  static constexpr std::string_view kSummary = "Midpoint of the high and the low";
  static double value(const Candle& c);
};

class TypicalPrice final : public BarTransform<TypicalPrice> {
 public:
  static constexpr std::string_view kSummary = "Typical price: mean of high, low and close";
  static double value(const Candle& c);
};

class WeightedClose final : public BarTransform<WeightedClose> {
 public:
  static constexpr std::string_view kSummary =
      "Weighted close: high, low and twice the close, divided by four";
  static double value(const Candle& c);
};

// The result is 0 when high equals low.
class BodySizePct final : public BarTransform<BodySizePct> {
 public:
  static constexpr std::string_view kSummary =
      "Body size as a fraction of the range, |close - open| / (high - low); 0 without range";
  static double value(const Candle& c);
};

// The result is 0 when the open is 0, instead of dividing by it.
class CloseVsOpen final : public BarTransform<CloseVsOpen> {
 public:
  static constexpr std::string_view kSummary =
      "Return from open to close, (close - open) / open; 0 when the open is 0";
  static double value(const Candle& c);
};

// The result is 0 when high equals low.
class WickRatio final : public BarTransform<WickRatio> {
 public:
  static constexpr std::string_view kSummary =
      "Upper wick minus lower wick, over the range; 0 without range";
  static double value(const Candle& c);
};

}  // namespace ostrel
