#pragma once
// PairwiseBeta: beta of the close's log returns on the reference's log returns
// over the last n returns. Both prices must be above 0.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/paired_moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class PairwiseBeta final : public PairIndicator<PairwiseBeta> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Beta of the close's log returns on the reference's log returns over the last n returns";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer, at least 2.
  static Result<PairwiseBeta, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x, double y);
  uint64_t warmup_period() const override;

 private:
  explicit PairwiseBeta(uint64_t n) : window_(n) {}

  PairedMomentWindow window_;
  PairValue previous_{0.0, 0.0};
  bool has_previous_ = false;
};

}  // namespace ostrel
