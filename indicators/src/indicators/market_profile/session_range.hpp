#pragma once
// SessionRange: today's range (high − low) of each of three eight-hour
// sessions of the calendar day at a fixed offset from UTC: asia from 0:00,
// eu from 8:00, us from 16:00.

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

class SessionRange final : public CandleIndicator<SessionRange> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"offset_minutes"};
  static constexpr std::string_view kSummary =
      "Today's range of the asia, eu and us eight-hour sessions at a fixed offset from UTC";
  static constexpr std::string_view kWarmup = "1";
  static constexpr std::array<std::string_view, 3> kOutputs = {"asia", "eu", "us"};

  // #0 offset from UTC in minutes: signed 32-bit integer.
  static Result<SessionRange, IndicatorError> create(int32_t offset_minutes);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit SessionRange(int32_t offset_minutes) : offset_minutes_(offset_minutes) {}

  static constexpr double kNoHigh = -std::numeric_limits<double>::infinity();
  static constexpr double kNoLow = std::numeric_limits<double>::infinity();

  int32_t offset_minutes_;
  bool started_ = false;
  int64_t day_ = 0;  // days since 1970-01-01 of the current day
  std::array<double, 3> high_{kNoHigh, kNoHigh, kNoHigh};
  std::array<double, 3> low_{kNoLow, kNoLow, kNoLow};
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
