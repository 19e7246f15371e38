#pragma once
// ConnorsRsi: the mean of the close's Rsi, the Rsi of the up/down streak
// length, and the percent rank of the latest one-bar return.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/relative_strength/rsi_core.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class ConnorsRsi final : public CloseIndicator<ConnorsRsi> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"rsi", "streak", "rank"};
  static constexpr std::string_view kSummary =
      "Mean of the close's Rsi, the streak's Rsi and the percent rank of the last return";
  static constexpr std::string_view kWarmup = "max(rsi + 1, streak + 2, rank + 1)";
  static constexpr double kRange[2] = {0.0, 100.0};  // of the value

  // #0 RSI length r, #1 streak RSI length s, #2 rank length k: positive
  // integers.
  static Result<ConnorsRsi, IndicatorError> create(uint64_t r, uint64_t s, uint64_t k);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  ConnorsRsi(uint64_t r, uint64_t s, uint64_t k);

  uint64_t warmup_;
  RsiCore close_rsi_;
  RsiCore streak_rsi_;
  ValueWindow<double> returns_;  // the last k one-bar returns
  double previous_ = 0.0;
  bool has_previous_ = false;
  int64_t streak_ = 0;
};

}  // namespace ostrel
