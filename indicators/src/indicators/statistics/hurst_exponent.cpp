/*
 * Checks that 2 ≤ chunks ≤ n/2. Once n closes are held, each push copies the window oldest first
 * and computes the mean rescaled range for 1 to chunks equal chunks. It fits log R/S against log
 * chunk size by least squares and returns the slope clamped to [0, 1], or 0.5 when no slope can be
 * fitted.
 */
#include "indicators/statistics/hurst_exponent.hpp"

#include <cmath>
#include <limits>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<HurstExponent, IndicatorError> HurstExponent::create(uint64_t n, uint64_t chunks) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(chunks >= 2, "Hurst chunks must be >= 2")) return *error;
  // n >= 2 chunks, tested without forming 2 chunks.
  if (auto error = require(chunks <= n / 2, "Hurst period must be >= 2 * chunks")) return *error;
  return HurstExponent(n, chunks);
}

HurstExponent::HurstExponent(uint64_t n, uint64_t chunks) : window_(n), chunks_(chunks) {
  // Caps the up-front reservation for long windows; the vector still grows as needed.
  values_.reserve(n < kReserve ? n : kReserve);
}

std::optional<double> HurstExponent::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  values_.clear();
  // A contiguous oldest-first copy lets each chunk be read as a plain slice.
  window_.for_each([&](double v) { values_.push_back(v); });
  const size_t n = values_.size();
  double count = 0.0, sx = 0.0, sy = 0.0, sxy = 0.0, sxx = 0.0;
  // k chunks of m = n / k values each. With n = 10 and chunks 3, the sizes are 10, 5 and 3, and at
  // k = 3 the newest value is left out.
  for (uint64_t k = 1; k <= chunks_; ++k) {
    const size_t m = n / k;
    const double rs = mean_rescaled_range(k, m);
    // A k whose chunks all lack range or spread adds no regression point.
    if (rs == 0.0) continue;
    const double x = std::log(static_cast<double>(m));
    const double y = std::log(rs);
    count += 1.0;
    sx += x;
    sy += y;
    sxy += x * y;
    sxx += x * x;
  }
  // With fewer than 2 points there is no slope, so the neutral 0.5 is returned.
  if (count < 2.0) return 0.5;
  const double den = count * sxx - sx * sx;
  // Points that all share one chunk size fix no slope.
  if (!(den > 0.0)) return 0.5;
  const double slope = (count * sxy - sx * sy) / den;
  // The slope is clamped so the result always lies in [0, 1].
  return slope < 0.0 ? 0.0 : (slope > 1.0 ? 1.0 : slope);
}

double HurstExponent::mean_rescaled_range(size_t k, size_t m) const {
  const double md = static_cast<double>(m);
  double total = 0.0;
  double contributed = 0.0;
  for (size_t c = 0; c < k; ++c) {
    const double* chunk = values_.data() + c * m;
    // Starting at -0.0 lets a chunk of all -0.0 values sum to -0.0.
    double sum = -0.0;
    bool equal = true;
    for (size_t i = 0; i < m; ++i) {
      sum += chunk[i];
      equal = equal && chunk[i] == chunk[0];
    }
    // The mean of equal values is that value, not a quotient an ulp away.
    const double mean = equal ? chunk[0] : sum / md;
    // The range is taken over the running sum of deviations from the chunk mean; squares gives the
    // chunk's population deviation.
    double cumulative = 0.0;
    double high = -std::numeric_limits<double>::infinity();
    double low = std::numeric_limits<double>::infinity();
    double squares = 0.0;
    for (size_t i = 0; i < m; ++i) {
      const double d = chunk[i] - mean;
      cumulative += d;
      high = fmax_inline(high, cumulative);
      low = fmin_inline(low, cumulative);
      squares += d * d;
    }
    const double range = high - low;
    const double spread = std::sqrt(squares / md);
    // A flat chunk would divide by zero and is skipped without counting toward the mean.
    if (range == 0.0 || spread == 0.0) continue;
    total += range / spread;
    contributed += 1.0;
  }
  return contributed == 0.0 ? 0.0 : total / contributed;
}

uint64_t HurstExponent::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
