#pragma once
// KaseDevStop: a stop trailing the trend's extreme by the mean two-bar range
// plus a multiple of its sample deviation over n bars.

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

class KaseDevStop final : public CandleIndicator<KaseDevStop> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Stop trailing the extreme by the mean two-bar range plus a multiple of its deviation";
  static constexpr std::string_view kWarmup = "n + 1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"value", "direction"};

  // #0 n: positive integer >= 2; #1 multiplier: real > 0.
  static Result<KaseDevStop, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  KaseDevStop(uint64_t n, double multiplier)
      : n_(n), ranges_(static_cast<size_t>(n)), k_(multiplier) {}

  uint64_t n_;
  MomentWindow ranges_;  // the two-bar ranges
  double k_;
  double high_ = 0.0;  // the previous candle's high and low
  double low_ = 0.0;
  bool has_previous_ = false;
  double stop_ = 0.0;
  double extreme_ = 0.0;
  double direction_ = 0.0;  // 0 until the first value
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
