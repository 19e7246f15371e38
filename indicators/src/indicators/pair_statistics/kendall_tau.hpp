#pragma once
// KendallTau: tau-b rank correlation of the close and the reference close over
// the last n bars, from counts of concordant, discordant and tied pairs kept up
// to date as pairs enter and leave: O(n) per bar.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/paired_moment_window.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class KendallTau final : public PairIndicator<KendallTau> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Tau-b: concordant less discordant pairs of close and reference over the last n bars";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<KendallTau, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x, double y);
  uint64_t warmup_period() const override;

 private:
  explicit KendallTau(uint64_t n) : window_(n) {}

  // Adds sign (+1 or −1) times the relation of a and b to the counts.
  void count(const PairValue& a, const PairValue& b, int64_t sign);

  ValueWindow<PairValue> window_;
  int64_t concordant_ = 0;
  int64_t discordant_ = 0;
  int64_t ties_x_ = 0;
  int64_t ties_y_ = 0;
};

}  // namespace ostrel
