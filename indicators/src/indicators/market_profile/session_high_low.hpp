#pragma once
// SessionHighLow: the high and low of the current session, a calendar day of
// the candle times shifted by a fixed offset from UTC.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class SessionHighLow final : public CandleIndicator<SessionHighLow> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"offset_minutes"};
  static constexpr std::string_view kSummary =
      "High and low so far of the calendar day at a fixed offset from UTC";
  static constexpr std::string_view kWarmup = "1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"high", "low"};

  // #0 offset from UTC in minutes: signed 32-bit integer.
  static Result<SessionHighLow, IndicatorError> create(int32_t offset_minutes);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit SessionHighLow(int32_t offset_minutes) : offset_minutes_(offset_minutes) {}

  int32_t offset_minutes_;
  bool started_ = false;
  int64_t day_ = 0;  // days since 1970-01-01 of the current session
  double high_ = 0.0;
  double low_ = 0.0;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
