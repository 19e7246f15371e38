#pragma once
// AnchoredRsi: relative strength of all gains and losses since the first
// close of the run, without smoothing.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class AnchoredRsi final : public CloseIndicator<AnchoredRsi> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Relative strength of the total gains and losses since the first close of the run";
  static constexpr std::string_view kWarmup = "2";

  static Result<AnchoredRsi, IndicatorError> create();

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  AnchoredRsi() = default;

  double gains_ = 0.0;
  double losses_ = 0.0;
  double previous_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
