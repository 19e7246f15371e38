#pragma once
// SessionVwap: the volume-weighted typical price since the start of the
// candle's calendar day, at a fixed offset from UTC.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/civil_calendar.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class SessionVwap final : public VolumeCandleIndicator<SessionVwap> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"offset_minutes"};
  static constexpr std::string_view kSummary =
      "Volume-weighted average typical price restarting each calendar day at a UTC offset";
  static constexpr std::string_view kWarmup = "1";

  // #0 offset from UTC in minutes: signed 32-bit integer.
  static Result<SessionVwap, IndicatorError> create(int32_t offset_minutes);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit SessionVwap(int32_t offset_minutes) : offset_minutes_(offset_minutes) {}

  int32_t offset_minutes_;
  CivilDate session_{};
  bool has_session_ = false;
  double weighted_ = 0.0;  // Σ volume·typical price in the session
  double volume_ = 0.0;    // Σ volume in the session
};

}  // namespace ostrel
