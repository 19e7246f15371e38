#pragma once
// OvernightIntradayReturn: the latest overnight return (a day's first open
// against the previous close) and the return of the current close against the
// day's open; returns the overnight one.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class OvernightIntradayReturn final : public CandleIndicator<OvernightIntradayReturn> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"offset_minutes"};
  static constexpr std::string_view kSummary =
      "Overnight return into the day's open and intraday return from that open to the close";
  static constexpr std::string_view kWarmup = "2";
  static constexpr std::array<std::string_view, 2> kOutputs = {"overnight", "intraday"};

  // #0 offset from UTC in minutes: signed 32-bit integer.
  static Result<OvernightIntradayReturn, IndicatorError> create(int32_t offset_minutes);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit OvernightIntradayReturn(int32_t offset_minutes) : offset_(offset_minutes) {}

  int32_t offset_;
  bool started_ = false;  // a day (and so a previous close) exists
  int64_t day_ = 0;       // local day number of the current day
  double day_open_ = 0.0;
  double previous_close_ = 0.0;
  std::optional<double> overnight_;  // the latest overnight return
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
