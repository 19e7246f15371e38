#pragma once
// M2Measure: the Sharpe ratio of the last n returns scaled to a benchmark's
// standard deviation and put back on the risk-free rate.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class M2Measure final : public CloseIndicator<M2Measure> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"n", "risk_free",
                                                                   "benchmark_stddev"};
  static constexpr std::string_view kSummary =
      "Risk-adjusted return: risk_free + benchmark_stddev times the Sharpe ratio of the returns";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2; #1 risk_free: real; #2 benchmark_stddev:
  // real, at least 0.
  static Result<M2Measure, IndicatorError> create(uint64_t n, double risk_free,
                                                  double benchmark_stddev);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  M2Measure(uint64_t n, double risk_free, double benchmark_stddev)
      : moments_(n), risk_free_(risk_free), benchmark_stddev_(benchmark_stddev) {}

  MomentWindow moments_;
  double risk_free_;
  double benchmark_stddev_;
};

}  // namespace ostrel
