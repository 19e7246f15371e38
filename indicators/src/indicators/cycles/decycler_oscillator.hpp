#pragma once
// DecyclerOscillator: the difference of a fast and a slow decycler.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/cycle_stages.hpp"
#include "result.hpp"

namespace ostrel {

class DecyclerOscillator final : public CloseIndicator<DecyclerOscillator> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"fast", "slow"};
  static constexpr std::string_view kSummary =
      "Fast decycler less slow decycler: the swings between the two periods";
  static constexpr std::string_view kWarmup = "1";

  // #0 fast, #1 slow: positive integers, 2 <= fast < slow.
  static Result<DecyclerOscillator, IndicatorError> create(uint64_t fast, uint64_t slow);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  DecyclerOscillator(uint64_t fast, uint64_t slow);

  DecyclerStage fast_;
  DecyclerStage slow_;
};

}  // namespace ostrel
