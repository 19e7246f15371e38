#pragma once
// OuHalfLife: the half-life -ln 2/b of the spread x − y, b the slope of its
// one-step change on its previous value over the window; 0 when the spread
// does not revert (b ≥ 0) or is flat.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/pair_models/spread_window.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class OuHalfLife final : public PairIndicator<OuHalfLife> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Half-life -ln 2/b of the spread x - y, b its lag-one change regression slope";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 3.
  static Result<OuHalfLife, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close, double reference);
  uint64_t warmup_period() const override;

 private:
  explicit OuHalfLife(uint64_t n) : spreads_(n) {}

  pair_models::SpreadWindow spreads_;
};

}  // namespace ostrel
