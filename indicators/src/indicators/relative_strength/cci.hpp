#pragma once
// Cci: commodity channel index of the typical price over n bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/relative_strength/cci_core.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Cci final : public CandleIndicator<Cci> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Commodity channel index: typical price minus its n-bar mean, over 0.015 mean deviations";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Cci, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit Cci(uint64_t n) : n_(n), cci_(n) {}

  uint64_t n_;
  CciCore cci_;
};

}  // namespace ostrel
