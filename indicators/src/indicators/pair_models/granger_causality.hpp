#pragma once
// GrangerCausality: F statistic of the reference's lags in predicting x, over
// the last n pairs: x_t on a constant and `lag` lags of x (restricted), then
// also on `lag` lags of the reference (unrestricted), both least squares with
// column-order elimination; 0 when either fit is singular.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "input_class.hpp"
#include "kernels/linear_solvers.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class GrangerCausality final : public PairIndicator<GrangerCausality> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "lag"};
  static constexpr std::string_view kSummary =
      "Granger F statistic: how much the reference's lags add to predicting x from its own";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 3·lag + 2; #1 lag: positive integer,
  // with (2·lag + 1)² within the window-length limit.
  static Result<GrangerCausality, IndicatorError> create(uint64_t n, uint64_t lag);

  std::optional<double> push(double close, double reference);
  uint64_t warmup_period() const override;

  // ((ssr_r − ssr_u)/lag)/(ssr_u/dof), raised to 0 when negative or NaN (a
  // zero residual in both fits); an infinite F stands.
  static double statistic(double ssr_restricted, double ssr_unrestricted, uint64_t lag,
                          uint64_t dof);

 private:
  GrangerCausality(uint64_t n, uint64_t lag);

  // The regressors of observation t: 1, x_(t−1)..x_(t−lag), y_(t−1)..y_(t−lag).
  void fill_row(size_t t);

  struct Pair {
    double x;
    double y;
  };

  ValueWindow<Pair> pairs_;
  size_t lag_;
  NormalEquations equations_;
  std::vector<double> x_;  // the window oldest first, refilled per bar
  std::vector<double> y_;
  std::vector<double> row_;
  std::vector<double> restricted_;    // coefficients of the restricted fit
  std::vector<double> unrestricted_;  // coefficients of the unrestricted fit
};

}  // namespace ostrel
