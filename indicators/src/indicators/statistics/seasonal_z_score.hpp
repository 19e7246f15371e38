#pragma once
// SeasonalZScore: z-score of the simple return against the earlier returns of
// the same hour of the day (local time at the given offset from UTC).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class SeasonalZScore final : public CandleIndicator<SeasonalZScore> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"offset"};
  static constexpr std::string_view kSummary =
      "Z-score of the simple return against earlier returns of the same hour of the day";
  static constexpr std::string_view kWarmup = "2";

  // #0 offset: signed 32-bit integer, minutes from UTC.
  static Result<SeasonalZScore, IndicatorError> create(int32_t offset);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit SeasonalZScore(int32_t offset);

  struct Hour {
    uint64_t count = 0;
    double mean = 0.0;
    double m2 = 0.0;  // sum of squared deviations from the mean
  };

  int64_t offset_seconds_;
  std::array<Hour, 24> hours_{};
  std::optional<double> previous_;  // the last close
};

}  // namespace ostrel
