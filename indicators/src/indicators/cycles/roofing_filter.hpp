#pragma once
// RoofingFilter: a one-pole high-pass of the close followed by a two-pole
// smoother, keeping the swings between the two lengths.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/roofing_filter.hpp"
#include "result.hpp"

namespace ostrel {

class RoofingFilter final : public CloseIndicator<RoofingFilter> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"lp", "hp"};
  static constexpr std::string_view kSummary =
      "High-pass of length hp then two-pole smoother of length lp: the band between them";
  static constexpr std::string_view kWarmup = "1";

  // #0 low-pass length, #1 high-pass length: positive integers, lp < hp.
  static Result<RoofingFilter, IndicatorError> create(uint64_t lp, uint64_t hp);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  RoofingFilter(uint64_t lp, uint64_t hp);

  RoofingStage roofing_;
};

}  // namespace ostrel
