#pragma once
// HurstExponent: rescaled-range estimate of the Hurst exponent of the last
// n closes, from 1 to `chunks` equal chunks per window; in [0, 1].

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class HurstExponent final : public CloseIndicator<HurstExponent> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "chunks"};
  static constexpr std::string_view kSummary =
      "Rescaled-range Hurst exponent of the last n closes over 1 to k chunks, in [0, 1]";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 chunks: positive integer, at least 2, at most n/2.
  static Result<HurstExponent, IndicatorError> create(uint64_t n, uint64_t chunks);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  HurstExponent(uint64_t n, uint64_t chunks);

  static constexpr size_t kReserve = 1024;
  // Mean R/S of the k chunks of m values at the start of values_; 0 when no
  // chunk has both a range and a spread.
  double mean_rescaled_range(size_t k, size_t m) const;

  ValueWindow<double> window_;
  uint64_t chunks_;
  std::vector<double> values_;  // the window oldest first, reused
};

}  // namespace ostrel
