#pragma once
// HighLowIndex: the n-bar simple average of the record-high percentage
// 100 · H / max(H + Lw, 1), where H and Lw count the members at a new high
// and at a new low (0 when there are neither).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class HighLowIndex final : public CrossSectionIndicator<HighLowIndex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "High-low index: average share of new highs among the members at a new high or low";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<HighLowIndex, IndicatorError> create(uint64_t n);

  std::optional<double> push(const ValidCrossSection& section);
  uint64_t warmup_period() const override;

 private:
  explicit HighLowIndex(uint64_t n);

  WindowSum window_;
};

}  // namespace ostrel
