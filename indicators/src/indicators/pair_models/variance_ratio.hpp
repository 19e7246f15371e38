#pragma once
// VarianceRatio: variance of the overlapping q-step changes of the spread
// x − y over q times the variance of its one-step changes, within the last n
// spreads; 1 when the one-step changes do not vary.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/pair_models/spread_window.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class VarianceRatio final : public PairIndicator<VarianceRatio> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "q"};
  static constexpr std::string_view kSummary =
      "Variance of q-step spread changes over q times that of one-step changes";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 q: positive integer, at least 2 and at most n − 2.
  static Result<VarianceRatio, IndicatorError> create(uint64_t n, uint64_t q);

  std::optional<double> push(double close, double reference);
  uint64_t warmup_period() const override;

 private:
  VarianceRatio(uint64_t n, uint64_t q) : spreads_(n), q_(q) {}

  pair_models::SpreadWindow spreads_;
  size_t q_;
};

}  // namespace ostrel
