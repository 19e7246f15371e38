#pragma once
// DemandIndex: buying against selling pressure, from the volume relative to
// its n-bar average and the move of the weighted price against the n-bar
// average two-bar range; from −100 to +100.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class DemandIndex final : public VolumeCandleIndicator<DemandIndex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Demand index: buying against selling pressure from relative volume and price move, ±100";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<DemandIndex, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit DemandIndex(uint64_t n) : volume_(n), range_(n) {}

  // Each sums to exactly 0 while it holds only zeros.
  WindowSum volume_;  // every bar's volume
  WindowSum range_;   // two-bar ranges, from the second bar on
  Candle previous_{};
  bool has_previous_ = false;
  // Buying and selling pressure averaged over one bar: a finite value
  // replaces the average, a non-finite one leaves it.
  double buying_ = 0.0;
  double selling_ = 0.0;
  bool has_buying_ = false;
  bool has_selling_ = false;
  double value_ = 0.0;  // the last value, 0 before any
};

}  // namespace ostrel
