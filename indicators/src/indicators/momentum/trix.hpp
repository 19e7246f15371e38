#pragma once
// Trix: the one-bar percent change of a triple Ema(n) of the close.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_cascade.hpp"
#include "result.hpp"

namespace ostrel {

class Trix final : public CloseIndicator<Trix> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Percent change of a triple-smoothed Ema(n) of the close from one bar to the next";
  static constexpr std::string_view kWarmup = "3 * n - 1";

  // #0 n: positive integer.
  static Result<Trix, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Trix(uint64_t n) : n_(n), stages_(n) {}

  uint64_t n_;
  EmaCascade<3> stages_;
  double previous_ = 0.0;  // the previous third-stage value
  bool has_previous_ = false;
};

}  // namespace ostrel
