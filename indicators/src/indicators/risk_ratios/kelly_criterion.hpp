#pragma once
// KellyCriterion: the Kelly fraction W - (1 - W)/R of the last n returns, with
// W the fraction of wins and R the mean gain over the mean loss.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class KellyCriterion final : public CloseIndicator<KellyCriterion> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Kelly fraction of the last n returns from their win rate and gain/loss ratio";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<KellyCriterion, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit KellyCriterion(uint64_t n) : window_(n) {}

  ValueWindow<double> window_;
};

}  // namespace ostrel
