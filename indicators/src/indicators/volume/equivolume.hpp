#pragma once
// Equivolume: the bar's range as the height, with its volume relative to the
// n-bar average as the width.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class Equivolume final : public VolumeCandleIndicator<Equivolume> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Bar range as height with the bar's volume over its n-bar average as width";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 2> kOutputs = {"height", "width"};

  // #0 n: positive integer.
  static Result<Equivolume, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit Equivolume(uint64_t n) : volume_(n) {}

  WindowSum volume_;  // exactly 0 while the window holds no volume
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
