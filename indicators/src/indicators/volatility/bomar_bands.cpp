#include "indicators/volatility/bomar_bands.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<BomarBands, IndicatorError> BomarBands::create(uint64_t n, double coverage) {
  if (auto error = check_window_length(n)) return *error;
  if (!(std::isfinite(coverage) && coverage > 0.0 && coverage <= 1.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "bomar bands coverage must be a finite value in (0.0, 1.0]"};
  }
  return BomarBands(n, coverage);
}

std::optional<double> BomarBands::push(double close) {
  closes_.push(close);
  if (!closes_.full()) return std::nullopt;
  double sum = -0.0;
  closes_.for_each([&](double v) { sum += v; });
  const double m = sum / static_cast<double>(closes_.capacity());
  const double a = std::fabs(m);
  deviations_.clear();
  closes_.for_each(
      [&](double v) { deviations_.push_back(m == 0.0 ? 0.0 : std::fabs((v - m) / a)); });
  std::sort(deviations_.begin(), deviations_.end());
  const size_t k = deviations_.size() - 1;
  double q = deviations_[0];
  if (k > 0) {
    const double p = coverage_ * static_cast<double>(k);
    const size_t i = static_cast<size_t>(p);
    q = i < k
            ? deviations_[i] + (p - static_cast<double>(i)) * (deviations_[i + 1] - deviations_[i])
            : deviations_[k];
  }
  return components_.set({m + a * q, m, m - a * q});
}

std::span<const NamedOutput> BomarBands::outputs() const { return components_.view(); }

uint64_t BomarBands::warmup_period() const { return closes_.capacity(); }

}  // namespace ostrel
