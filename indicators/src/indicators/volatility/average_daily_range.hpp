#pragma once
// AverageDailyRange: the mean high-low range of the last n finished local
// calendar days.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class AverageDailyRange final : public CandleIndicator<AverageDailyRange> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "utc_offset_minutes"};
  static constexpr std::string_view kSummary =
      "Mean high-low range of the last n finished calendar days at a UTC offset";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 offset from UTC in minutes: signed 32-bit
  // integer.
  static Result<AverageDailyRange, IndicatorError> create(uint64_t n, int32_t offset_minutes);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  AverageDailyRange(uint64_t n, int32_t offset_minutes) : offset_(offset_minutes), ranges_(n) {}

  int32_t offset_;
  WindowSum ranges_;  // the last n finished days' ranges
  bool in_day_ = false;
  int64_t day_ = 0;  // local day number of the current day
  double high_ = 0.0;
  double low_ = 0.0;
};

}  // namespace ostrel
