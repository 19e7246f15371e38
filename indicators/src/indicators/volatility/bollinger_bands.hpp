/*
 * Declares a close-fed indicator that callers describe through its static names and can build only
 * through its factory. Its state is a moment window whose results fill a four-slot output holder
 * keyed by kOutputs.
 */
#pragma once
// BollingerBands: the mean of the last n closes with bands k population
// standard deviations away.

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

class BollingerBands final : public CloseIndicator<BollingerBands> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Mean of the last n closes with bands k standard deviations above and below";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 4> kOutputs = {"upper", "middle", "lower",
                                                               "stddev"};

  // #0 n: positive integer; #1 multiplier k: real > 0.
  static Result<BollingerBands, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(double close);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // Private, so every instance passes the checks in create first.
  BollingerBands(uint64_t n, double multiplier) : moments_(n), k_(multiplier) {}

  MomentWindow moments_;
  double k_;
  // The slots follow kOutputs order, and push fills them in that same order.
  Components<4> components_{kOutputs};
};

}  // namespace ostrel
