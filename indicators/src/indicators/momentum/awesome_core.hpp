#pragma once
// The awesome-oscillator computation: Sma(fast) − Sma(slow) of the candle's
// high-low midpoint, once both have values.

#include <cstdint>
#include <optional>

#include "kernels/window_sum.hpp"
#include "numeric.hpp"
#include "records.hpp"

namespace ostrel {

class AwesomeCore {
 public:
  AwesomeCore(uint64_t fast, uint64_t slow) : fast_(fast), slow_(slow) {}

  std::optional<double> push(const Candle& candle) {
    const double mid = midpoint(candle.high, candle.low);
    fast_.push(mid);
    slow_.push(mid);
    const std::optional<double> fast = fast_.mean();
    const std::optional<double> slow = slow_.mean();
    if (!fast || !slow) return std::nullopt;
    return *fast - *slow;
  }

 private:
  WindowSum fast_;
  WindowSum slow_;
};

}  // namespace ostrel
