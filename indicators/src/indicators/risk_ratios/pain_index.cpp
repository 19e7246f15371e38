/*
 * Computes the pain index by walking the window of levels on each push, adding each level's
 * fractional drop from the running peak and dividing by n.
 */
#include "indicators/risk_ratios/pain_index.hpp"

#include <cmath>
#include <limits>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<PainIndex, IndicatorError> PainIndex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return PainIndex(n);
}

std::optional<double> PainIndex::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  double peak = -std::numeric_limits<double>::infinity();
  double sum = 0.0;
  window_.for_each([&](double v) {
    peak = fmax_inline(peak, v);
    // Levels seen while the peak is not above 0 add nothing but still count in n; e.g. 100, 80,
    // 100 give (0 + 0.2 + 0) / 3 ≈ 0.067.
    if (peak > 0.0) sum += (peak - v) / peak;
  });
  return sum / static_cast<double>(window_.capacity());
}

uint64_t PainIndex::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
