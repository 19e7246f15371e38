#pragma once
// VwapStdDevBands: the cumulative volume-weighted average price with bands a
// multiple of the volume-weighted standard deviation away.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class VwapStdDevBands final : public VolumeCandleIndicator<VwapStdDevBands> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"multiplier"};
  static constexpr std::string_view kSummary =
      "Cumulative Vwap of the typical price with bands k weighted standard deviations away";
  static constexpr std::string_view kWarmup = "1";
  static constexpr std::array<std::string_view, 4> kOutputs = {"upper", "middle", "lower",
                                                               "stddev"};

  // #0 multiplier k: real.
  static Result<VwapStdDevBands, IndicatorError> create(double multiplier);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit VwapStdDevBands(double multiplier) : k_(multiplier) {}

  double k_;
  std::optional<double> anchor_;  // the first typical price
  double sum_v_ = 0.0;
  double sum_vd_ = 0.0;
  double sum_vd2_ = 0.0;
  Components<4> components_{kOutputs};
};

}  // namespace ostrel
