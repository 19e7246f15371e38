#pragma once
// SharpeRatio: excess mean return over the sample standard deviation of the
// last n per-bar returns (not annualised).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class SharpeRatio final : public CloseIndicator<SharpeRatio> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "risk_free"};
  static constexpr std::string_view kSummary =
      "Mean return in excess of a per-bar risk-free rate over the sample deviation of returns";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2; #1 risk_free: real.
  static Result<SharpeRatio, IndicatorError> create(uint64_t n, double risk_free);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  SharpeRatio(uint64_t n, double risk_free) : moments_(n), risk_free_(risk_free) {}

  MomentWindow moments_;
  double risk_free_;
};

}  // namespace ostrel
