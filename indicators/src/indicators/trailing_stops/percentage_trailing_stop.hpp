#pragma once
// PercentageTrailingStop: a stop a percentage of the close away that trails the
// close and flips side when the close crosses it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class PercentageTrailingStop final : public CloseIndicator<PercentageTrailingStop> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"percentage"};
  static constexpr std::string_view kSummary =
      "Stop a percentage of the close away, trailing the close and flipping side on a cross";
  static constexpr std::string_view kWarmup = "1";

  // #0 percentage: real.
  static Result<PercentageTrailingStop, IndicatorError> create(double percentage);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit PercentageTrailingStop(double percentage) : percentage_(percentage) {}

  double percentage_;
  double stop_ = 0.0;
  bool long_ = true;
  bool started_ = false;
};

}  // namespace ostrel
