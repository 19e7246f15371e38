#pragma once
// StandardErrorBands: the least-squares line of the last n closes at the newest bar,
// with bands k standard errors of the regression away.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/volatility/band_support.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class StandardErrorBands final : public CloseIndicator<StandardErrorBands> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Least-squares line of the last n closes with bands k standard errors of the fit away";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 3> kOutputs = {"upper", "middle", "lower"};

  // #0 n: positive integer, at least 3; #1 multiplier k: real > 0.
  static Result<StandardErrorBands, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(double close);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  StandardErrorBands(uint64_t n, double multiplier) : closes_(n), fit_(n), k_(multiplier) {}

  ValueWindow<double> closes_;
  WindowLineFit fit_;
  double k_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
