#pragma once
// Cointegration: over the last n pairs, the least-squares hedge of x on the
// reference (slope and intercept), its residual spread, and the augmented
// Dickey-Fuller t statistic of that residual series with adf_lags lagged
// changes and no constant (0 when that fit is singular).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/linear_solvers.hpp"
#include "kernels/paired_moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class Cointegration final : public PairIndicator<Cointegration> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "adf_lags"};
  static constexpr std::string_view kSummary =
      "Rolling hedge ratio of x on the reference, its residual spread and ADF statistic";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 3> kOutputs = {"hedge_ratio", "spread",
                                                               "adf_stat"};

  // #0 n: positive integer, at least 2·adf_lags + 4; #1 adf_lags: positive
  // integer, with (adf_lags + 1)² within the window-length limit.
  static Result<Cointegration, IndicatorError> create(uint64_t n, uint64_t adf_lags);

  std::optional<double> push(double close, double reference);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  Cointegration(uint64_t n, uint64_t adf_lags);

  // The Dickey-Fuller statistic of the residuals in residuals_.
  double adf_statistic();

  PairedMomentWindow moments_;
  size_t lags_;
  NormalEquations equations_;
  std::vector<double> residuals_;  // e_i oldest first, refilled per bar
  std::vector<double> changes_;    // e_i − e_(i−1); entry 0 unused
  std::vector<double> row_;
  std::vector<double> coefficients_;
  std::vector<double> unit_;     // (1, 0, ..., 0)
  std::vector<double> inverse_;  // X'X v = unit_
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
