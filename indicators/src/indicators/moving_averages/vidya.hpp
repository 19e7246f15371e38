#pragma once
// Vidya: variable index dynamic average; an exponential average whose
// smoothing constant is scaled by the absolute Chande momentum of the last m
// closes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/chande_momentum.hpp"
#include "result.hpp"

namespace ostrel {

class Vidya final : public CloseIndicator<Vidya> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"smoothing", "momentum"};
  static constexpr std::string_view kSummary =
      "Variable index dynamic average: Ema(smoothing) scaled by the absolute Chande momentum";
  static constexpr std::string_view kWarmup = "momentum + 1";

  // #0 smoothing period p, #1 momentum period m: positive integers.
  static Result<Vidya, IndicatorError> create(uint64_t p, uint64_t m);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  Vidya(uint64_t p, uint64_t m);

  uint64_t m_;
  double smoothing_;  // 2/(p + 1)
  ChandeMomentum cmo_;
  double value_ = 0.0;
  bool has_value_ = false;
};

}  // namespace ostrel
