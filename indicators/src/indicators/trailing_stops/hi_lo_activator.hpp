#pragma once
// HiLoActivator: the previous bar's n-candle average low while the close
// holds above the average high, the average high once it falls below the
// average low.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class HiLoActivator final : public CandleIndicator<HiLoActivator> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Previous average low in the up mode, previous average high in the down mode, of n candles";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<HiLoActivator, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  // Both sums are recomputed exactly once every n pushes.
  explicit HiLoActivator(uint64_t n)
      : n_(n), highs_(static_cast<size_t>(n), 1), lows_(static_cast<size_t>(n), 1) {}

  uint64_t n_;
  WindowSum highs_;
  WindowSum lows_;
  double high_ = 0.0;  // the previous bar's averages
  double low_ = 0.0;
  bool has_averages_ = false;
  bool up_ = true;
};

}  // namespace ostrel
