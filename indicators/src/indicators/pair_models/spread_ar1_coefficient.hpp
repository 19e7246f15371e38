#pragma once
// SpreadAr1Coefficient: the lag-one autoregression coefficient of the spread
// x − y over the window; 0 for a flat spread.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/pair_models/spread_window.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class SpreadAr1Coefficient final : public PairIndicator<SpreadAr1Coefficient> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Lag-one autoregression coefficient of the spread x - y over the last n bars";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 3.
  static Result<SpreadAr1Coefficient, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close, double reference);
  uint64_t warmup_period() const override;

 private:
  explicit SpreadAr1Coefficient(uint64_t n) : spreads_(n) {}

  pair_models::SpreadWindow spreads_;
};

}  // namespace ostrel
