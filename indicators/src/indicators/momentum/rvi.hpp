#pragma once
// Rvi: relative vigor index, the symmetrically weighted candle bodies over the
// candle ranges, summed over the last n bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class Rvi final : public CandleIndicator<Rvi> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Relative vigor: 1-2-2-1 weighted bodies over ranges, summed over the last n bars";
  static constexpr std::string_view kWarmup = "n + 3";

  // #0 n: positive integer.
  static Result<Rvi, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit Rvi(uint64_t n) : n_(n), bodies_(4), ranges_(4), num_(n, 0), den_(n, 0) {}

  static double weighted(const ValueWindow<double>& w) {
    return (w[0] + 2.0 * w[1] + 2.0 * w[2] + w[3]) / 6.0;
  }

  uint64_t n_;
  ValueWindow<double> bodies_;  // close − open of the last four candles
  ValueWindow<double> ranges_;  // high − low of the last four candles
  WindowSum num_;               // ΣN, never recomputed
  WindowSum den_;               // ΣD
  std::optional<double> last_;
};

}  // namespace ostrel
