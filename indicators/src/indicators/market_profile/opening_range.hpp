#pragma once
// OpeningRange: the high and low of the first n valid candles of the run
// (frozen afterwards, no daily reset) and how far the close stands from the
// range's midpoint.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class OpeningRange final : public CandleIndicator<OpeningRange> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Range of the first n candles of the run and the close's distance from its midpoint";
  static constexpr std::string_view kWarmup = "1";
  static constexpr std::array<std::string_view, 3> kOutputs = {"high", "low", "breakout_distance"};

  // #0 n: positive integer.
  static Result<OpeningRange, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit OpeningRange(uint64_t n) : n_(n) {}

  uint64_t n_;
  uint64_t count_ = 0;
  double high_ = -std::numeric_limits<double>::infinity();
  double low_ = std::numeric_limits<double>::infinity();
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
