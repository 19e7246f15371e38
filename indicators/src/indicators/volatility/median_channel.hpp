#pragma once
// MedianChannel: the median close with bands a multiple of the median
// absolute deviation away.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class MedianChannel final : public CloseIndicator<MedianChannel> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Median of the last n closes with bands k median absolute deviations away";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 3> kOutputs = {"upper", "middle", "lower"};

  // #0 n: positive integer; #1 multiplier k: real > 0.
  static Result<MedianChannel, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(double close);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  MedianChannel(uint64_t n, double multiplier) : sorted_(n), k_(multiplier) {}

  SortedWindow sorted_;
  double k_;
  std::vector<double> deviations_;  // scratch, grows to n once
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
