#pragma once
// SampleEntropy: sample entropy of the last n closes: -ln of the share
// of template pairs matching over m points that also match over m + 1, within
// r_factor standard deviations.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class SampleEntropy final : public CloseIndicator<SampleEntropy> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"n", "m", "r_factor"};
  static constexpr std::string_view kSummary =
      "Sample entropy of the last n closes for templates of m points, tolerance r_factor·σ";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 m: positive integer, at most n - 2; #2 r_factor: real above 0.
  static Result<SampleEntropy, IndicatorError> create(uint64_t n, uint64_t m, double r_factor);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  SampleEntropy(uint64_t n, uint64_t m, double r_factor);

  static constexpr size_t kReserve = 1024;

  ValueWindow<double> window_;
  size_t m_;
  double r_factor_;
  std::vector<double> values_;  // the window oldest first, reused
};

}  // namespace ostrel
