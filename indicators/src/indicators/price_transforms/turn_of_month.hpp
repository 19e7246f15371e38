#pragma once
// TurnOfMonth: the mean daily close-to-close return of the days at the turn of
// a month, the first `first_days` and the last `last_days` days of each month,
// over the local calendar days finished so far.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class TurnOfMonth final : public CandleIndicator<TurnOfMonth> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"first_days", "last_days",
                                                                  "offset_minutes"};
  static constexpr std::string_view kSummary =
      "Mean daily return of the first and last days of each month over the finished days";
  static constexpr std::string_view kWarmup = "2";

  // #0 first-days count, #1 last-days count: unsigned 32-bit integers, not
  // both 0; #2 offset from UTC in minutes: signed 32-bit integer.
  static Result<TurnOfMonth, IndicatorError> create(uint32_t first_days, uint32_t last_days,
                                                    int32_t offset_minutes);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  TurnOfMonth(uint32_t first_days, uint32_t last_days, int32_t offset_minutes)
      : first_days_(first_days), last_days_(last_days), offset_(offset_minutes) {}

  // True when the local day number falls in the counted days of its month.
  bool at_turn(int64_t day) const;

  uint32_t first_days_;
  uint32_t last_days_;
  int32_t offset_;
  bool started_ = false;  // a current day exists
  int64_t day_ = 0;       // local day number of the current day
  double last_close_ = 0.0;  // of the current day so far
  bool has_finished_ = false;  // a finished day exists
  double finished_close_ = 0.0;  // last close of the latest finished day
  double sum_ = 0.0;
  uint64_t count_ = 0;
};

}  // namespace ostrel
