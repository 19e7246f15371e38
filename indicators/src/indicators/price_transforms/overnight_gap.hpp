#pragma once
// OvernightGap: the open of each local calendar day's first bar against the
// previous bar's close.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class OvernightGap final : public CandleIndicator<OvernightGap> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"offset_minutes"};
  static constexpr std::string_view kSummary =
      "Latest overnight gap: a day's first open over the previous close, minus 1";
  static constexpr std::string_view kWarmup = "2";

  // #0 offset from UTC in minutes: signed 32-bit integer.
  static Result<OvernightGap, IndicatorError> create(int32_t offset_minutes);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit OvernightGap(int32_t offset_minutes) : offset_(offset_minutes) {}

  int32_t offset_;
  bool started_ = false;  // a day (and so a previous close) exists
  int64_t day_ = 0;       // local day number of the current day
  double previous_close_ = 0.0;
  std::optional<double> gap_;  // the latest gap
};

}  // namespace ostrel
