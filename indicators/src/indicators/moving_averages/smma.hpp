#pragma once
// Smma: Wilder's smoothed moving average of the close, seeded by the mean
// of the first n closes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/wilder_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class Smma final : public CloseIndicator<Smma> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Smoothed (Wilder) average, smoothing 1 / n, seeded with the first n closes' mean";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Smma, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Smma(uint64_t n) : n_(n), smma_(n) {}

  uint64_t n_;
  WilderSmoother smma_;
};

}  // namespace ostrel
