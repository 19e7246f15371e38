#pragma once
// SpreadHurst: Hurst exponent of the spread x − y, half the slope of the log
// mean squared j-step change on log j for j up to n/4, within [0, 1]; 0.5
// with fewer than two lags of positive change.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "indicators/pair_models/spread_window.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class SpreadHurst final : public PairIndicator<SpreadHurst> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Hurst exponent of the spread x - y from its mean squared lag differences";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 8.
  static Result<SpreadHurst, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close, double reference);
  uint64_t warmup_period() const override;

 private:
  explicit SpreadHurst(uint64_t n);

  pair_models::SpreadWindow spreads_;
  std::vector<double> log_lags_;  // ln j of the lags kept, refilled per bar
  std::vector<double> log_msd_;   // ln msd_j of those lags
};

}  // namespace ostrel
