#include "indicators/momentum/dpo.hpp"

#include <algorithm>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Dpo, IndicatorError> Dpo::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Dpo(n);
}

// For n ≥ 3 the window of n closes also reaches the shifted close; for n ≤ 2
// the window is longer than n, and the mean still covers only the newest n.
Dpo::Dpo(uint64_t n) : shift_(n / 2 + 1), closes_(std::max(n, n / 2 + 2)), sum_(n) {}

std::optional<double> Dpo::push(double close) {
  closes_.push(close);
  sum_.push(close);
  if (!closes_.full()) return std::nullopt;
  return closes_.ago(shift_) - *sum_.mean();
}

uint64_t Dpo::warmup_period() const { return closes_.capacity(); }

}  // namespace ostrel
