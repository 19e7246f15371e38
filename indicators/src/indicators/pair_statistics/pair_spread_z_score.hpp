#pragma once
// PairSpreadZScore: z-score of the log spread ln x − beta·ln y over the last
// z_n spreads, beta the slope of ln x on ln y over the last beta_n bars.
// Both prices must be above 0.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "kernels/paired_moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class PairSpreadZScore final : public PairIndicator<PairSpreadZScore> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"beta_n", "z_n"};
  static constexpr std::string_view kSummary =
      "Z-score of the log spread ln x - beta ln y, beta fitted over beta_n bars, scored over z_n";
  static constexpr std::string_view kWarmup = "beta_n + z_n - 1";

  // #0 beta_n: positive integer, at least 2; #1 z_n: positive integer, at least 2.
  static Result<PairSpreadZScore, IndicatorError> create(uint64_t beta_n, uint64_t z_n);

  std::optional<double> push(double x, double y);
  uint64_t warmup_period() const override;

 private:
  PairSpreadZScore(uint64_t beta_n, uint64_t z_n)
      : logs_(beta_n), spreads_(z_n), warmup_(beta_n + z_n - 1) {}

  PairedMomentWindow logs_;
  MomentWindow spreads_;
  uint64_t warmup_;
};

}  // namespace ostrel
