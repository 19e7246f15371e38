#pragma once
// BipowerVariation: pi/2 times the sum of |r_i r_(i-1)| over adjacent log
// returns among the last n; prices that are not above 0 are skipped.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class BipowerVariation final : public CloseIndicator<BipowerVariation> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Bipower variation: pi/2 times the sum of adjacent absolute log-return products";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<BipowerVariation, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit BipowerVariation(uint64_t n);

  void recompute();

  ValueWindow<double> returns_;     // the last n log returns
  std::optional<double> previous_;  // the last accepted price
  double sum_ = -0.0;               // Σ |r_i r_(i-1)| over adjacent returns in the ring
  size_t nonzero_ = 0;              // products in the sum that are not 0
  size_t pushes_ = 0;               // since the last exact recompute
};

}  // namespace ostrel
