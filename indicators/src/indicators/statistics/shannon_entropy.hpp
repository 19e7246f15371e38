#pragma once
// ShannonEntropy: entropy in bits of the histogram of the last n closes over
// `bins` equal bins between their low and high; 0 for a flat window.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class ShannonEntropy final : public CloseIndicator<ShannonEntropy> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "bins"};
  static constexpr std::string_view kSummary =
      "Entropy in bits of a histogram of the last n closes over equal bins; 0 when flat";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 bins: positive integer, at least 2.
  static Result<ShannonEntropy, IndicatorError> create(uint64_t n, uint64_t bins);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  ShannonEntropy(uint64_t n, uint64_t bins);

  static constexpr size_t kReserve = 1024;

  ValueWindow<double> window_;
  uint64_t bins_;
  // The bin of each value of the window, sorted to count the occupied bins:
  // at most n of them, whatever the bin count.
  std::vector<uint64_t> bin_of_;
};

}  // namespace ostrel
