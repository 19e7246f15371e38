#pragma once
// Cfo: Chande forecast oscillator, the percent distance of the close from the
// least-squares line of the last n closes at the newest bar.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/regression_window.hpp"
#include "result.hpp"

namespace ostrel {

class Cfo final : public CloseIndicator<Cfo> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Forecast oscillator: close minus its n-bar regression value, in percent of the close";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<Cfo, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Cfo(uint64_t n) : n_(n), line_(n) {}

  uint64_t n_;
  RegressionWindow line_;
  std::optional<double> last_;
};

}  // namespace ostrel
