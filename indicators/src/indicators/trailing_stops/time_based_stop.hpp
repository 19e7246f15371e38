#pragma once
// TimeBasedStop: the fraction of an n-candle holding time elapsed, capped at 1.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class TimeBasedStop final : public CandleIndicator<TimeBasedStop> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Elapsed fraction of an n-candle holding time: count / n, reaching 1 on the n-th candle";
  static constexpr std::string_view kWarmup = "1";

  // #0 n: positive integer.
  static Result<TimeBasedStop, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit TimeBasedStop(uint64_t n) : n_(n) {}

  uint64_t n_;
  uint64_t count_ = 0;  // candles so far, held at n once reached
};

}  // namespace ostrel
