#pragma once
// Tsi: true strength index, the double-smoothed momentum over the
// double-smoothed absolute momentum, times 100.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class Tsi final : public CloseIndicator<Tsi> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"first", "second"};
  static constexpr std::string_view kSummary =
      "True strength index: Ema(second) of Ema(first) of momentum over that of its magnitude";
  static constexpr std::string_view kWarmup = "first + second";

  // #0 first smoothing r, #1 second smoothing s: positive integers.
  static Result<Tsi, IndicatorError> create(uint64_t r, uint64_t s);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  Tsi(uint64_t r, uint64_t s)
      : warmup_(r + s), num_first_(r), num_second_(s), den_first_(r), den_second_(s) {}

  // Ema(second) of Ema(first) of x; a non-finite stage output is not passed on.
  static std::optional<double> smooth_twice(EmaSmoother& first, EmaSmoother& second, double x);

  uint64_t warmup_;
  EmaSmoother num_first_;
  EmaSmoother num_second_;
  EmaSmoother den_first_;
  EmaSmoother den_second_;
  double previous_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
