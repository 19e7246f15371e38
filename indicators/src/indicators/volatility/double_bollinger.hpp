/*
 * Declares a close-fed indicator that holds one moment window and two band factors, whose results
 * fill a five-slot output holder. Its static names describe the parameters, summary, warm-up and
 * outputs for callers.
 */
#pragma once
// DoubleBollinger: inner and outer Bollinger bands around one mean.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class DoubleBollinger final : public CloseIndicator<DoubleBollinger> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"n", "inner", "outer"};
  static constexpr std::string_view kSummary =
      "Mean of the last n closes with inner and outer standard-deviation bands";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 5> kOutputs = {
      "upper_outer", "upper_inner", "middle", "lower_inner", "lower_outer"};

  // #0 n: positive integer; #1 inner factor, #2 outer factor: reals, outer >
  // inner.
  static Result<DoubleBollinger, IndicatorError> create(uint64_t n, double inner, double outer);

  std::optional<double> push(double close);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // Private, so every instance passes create's checks, which require outer to be above inner.
  DoubleBollinger(uint64_t n, double inner, double outer)
      : moments_(n), inner_(inner), outer_(outer) {}

  // Its capacity n is also reported as the warm-up.
  MomentWindow moments_;
  double inner_;
  double outer_;
  // Push fills it in the same top-to-bottom order as kOutputs.
  Components<5> components_{kOutputs};
};

}  // namespace ostrel
