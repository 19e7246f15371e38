/*
 * Compares each close with the close m bars back and Wilder-smooths the rises and falls over n
 * before taking their ratio.
 */
#include "indicators/relative_strength/rmi.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Rmi, IndicatorError> Rmi::create(uint64_t n, uint64_t m) {
  if (auto error = check_window_lengths({n, m})) return *error;
  return Rmi(n, m);
}

std::optional<double> Rmi::push(double close) {
  closes_.push(close);
  // Holding m + 1 closes makes oldest() exactly m bars back; with m = 3 the fourth close is
  // compared with the first.
  if (!closes_.full()) return std::nullopt;
  const double change = close - closes_.oldest();
  const std::optional<double> up = up_.push(change > 0.0 ? change : 0.0);
  const std::optional<double> down = down_.push(change < 0.0 ? -change : 0.0);
  if (!up || !down) return std::nullopt;
  const double total = *up + *down;
  // No smoothed movement gives 50.
  if (total == 0.0) return 50.0;
  return 100.0 * *up / total;
}

uint64_t Rmi::warmup_period() const { return warmup_; }

}  // namespace ostrel
