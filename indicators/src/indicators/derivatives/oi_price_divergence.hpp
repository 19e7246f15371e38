#pragma once
// OIPriceDivergence: relative change of the open interest minus relative
// change of the mark price over the last n ticks; positive when open
// interest grows faster than price.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class OIPriceDivergence final : public DerivativesIndicator<OIPriceDivergence> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Relative open interest change minus relative mark price change over n ticks";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<OIPriceDivergence, IndicatorError> create(uint64_t n);

  std::optional<double> push(const ValidDerivativesTick& tick);
  uint64_t warmup_period() const override;

 private:
  struct Pair {
    double open_interest;
    double mark_price;
  };

  explicit OIPriceDivergence(uint64_t n) : window_(n + 1) {}

  ValueWindow<Pair> window_;  // the last n + 1 (open interest, mark price) pairs
};

}  // namespace ostrel
