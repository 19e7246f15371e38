/*
 * Estimates the dominant cycle period of the close. Each bar passes the roofing high-pass and
 * smoother into a ring of max_period + 3 values. Once the ring is full, correlate fills corr_ with
 * three-sample correlations at every lag. spectral_power then turns lags 3 to max_period into a
 * power for each period. Those powers are smoothed, and the result is the power-weighted mean of
 * the periods holding at least half the decaying peak. allocate must run before correlate writes
 * corr_.
 */
#include "indicators/cycles/autocorrelation_periodogram.hpp"

#include <cmath>
#include <numbers>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<AutocorrelationPeriodogram, IndicatorError> AutocorrelationPeriodogram::create(
    uint64_t min_period, uint64_t max_period) {
  // Zero is checked first, so a zero bound reports PeriodZero rather than a range error.
  if (min_period == 0 || max_period == 0) {
    return IndicatorError{IndicatorError::Kind::PeriodZero, {}};
  }
  if (auto error =
          require(max_period > min_period && min_period >= 4,
                  "autocorrelation periodogram needs AvgLength < min_period < max_period")) {
    return *error;
  }
  if (auto error = require(max_period > 10, "lp_period must be strictly less than hp_period")) {
    return *error;
  }
  // The ring, the correlations and the powers are sized by max_period.
  if (auto error = check_window_length(max_period)) return *error;
  return AutocorrelationPeriodogram(min_period, max_period);
}

// Lag max_period reaches back to ago(max_period + 2), so the ring holds max_period + 3 values.
AutocorrelationPeriodogram::AutocorrelationPeriodogram(uint64_t min_period, uint64_t max_period)
    : roofing_(static_cast<double>(max_period), 10.0),
      filtered_(max_period + 3),
      min_period_(min_period),
      max_period_(max_period) {}

void AutocorrelationPeriodogram::allocate() {
  corr_.assign(max_period_ + 1, 0.0);
  power_.assign(max_period_ + 1 - min_period_, 0.0);
  // pairs counts periods times lags from 3 to max_period. With min 10 and max 48 this is 39 × 46 =
  // 1794 pairs, with two table entries each.
  const uint64_t pairs = (max_period_ + 1 - min_period_) * (max_period_ - 2);
  // Above kTableLimit, table_ stays empty and spectral_power computes its angles on every bar.
  if (pairs > kTableLimit) return;
  table_.reserve(2 * pairs);
  for (uint64_t p = min_period_; p <= max_period_; ++p) {
    for (uint64_t lag = 3; lag <= max_period_; ++lag) {
      const double angle =
          2.0 * std::numbers::pi * static_cast<double>(lag) / static_cast<double>(p);
      table_.push_back(std::cos(angle));
      table_.push_back(std::sin(angle));
    }
  }
}

void AutocorrelationPeriodogram::correlate() {
  for (uint64_t lag = 0; lag <= max_period_; ++lag) {
    double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
    // Each correlation uses just three sample pairs: the newest three values against the three
    // values lag bars older.
    for (size_t k = 0; k < 3; ++k) {
      const double x = filtered_.ago(k);
      const double y = filtered_.ago(k + lag);
      sx += x;
      sy += y;
      sxx += x * x;
      syy += y * y;
      sxy += x * y;
    }
    const double den = (3.0 * sxx - sx * sx) * (3.0 * syy - sy * sy);
    // den is zero when either triple is constant, and the correlation is then 0 instead of a
    // division by zero.
    corr_[lag] = den > 0.0 ? (3.0 * sxy - sx * sy) / std::sqrt(den) : 0.0;
  }
}

double AutocorrelationPeriodogram::spectral_power(uint64_t p, const double* table_row) const {
  double c = 0.0;
  double s = 0.0;
  if (table_row != nullptr) {
    const double* angle = table_row;
    for (uint64_t lag = 3; lag <= max_period_; ++lag, angle += 2) {
      c += corr_[lag] * angle[0];
      s += corr_[lag] * angle[1];
    }
  } else {
    for (uint64_t lag = 3; lag <= max_period_; ++lag) {
      const double angle =
          2.0 * std::numbers::pi * static_cast<double>(lag) / static_cast<double>(p);
      c += corr_[lag] * std::cos(angle);
      s += corr_[lag] * std::sin(angle);
    }
  }
  return c * c + s * s;
}

std::optional<double> AutocorrelationPeriodogram::push(double close) {
  const double hp = roofing_.highpass().push(close);
  if (!std::isfinite(hp)) return std::nullopt;
  filtered_.push(roofing_.smoother().push(hp));
  if (!filtered_.full()) return std::nullopt;
  if (corr_.empty()) allocate();
  correlate();
  // The peak decays by 0.5 % per bar, so a fading cycle lets lesser powers take the lead.
  max_power_ = 0.995 * max_power_;
  // Each table row holds a cosine and a sine for each of the max_period - 2 lags.
  const size_t row_length = 2 * (max_period_ - 2);
  for (uint64_t p = min_period_; p <= max_period_; ++p) {
    const size_t i = p - min_period_;
    const double* row = table_.empty() ? nullptr : table_.data() + i * row_length;
    const double e = spectral_power(p, row);
    double& r = power_[i];
    // This stores 0.2·e² plus 0.8 of the previous smoothed power.
    r = e * (0.2 * e) + 0.8 * r;
    if (r > max_power_) max_power_ = r;
  }
  const double low = static_cast<double>(min_period_);
  // With no power yet, the result is min_period.
  if (max_power_ <= 0.0) return low;
  double sw = 0.0;
  double swp = 0.0;
  for (uint64_t p = min_period_; p <= max_period_; ++p) {
    const double w = power_[p - min_period_] / max_power_;
    // Only periods at half the peak or more take part. Powers of 1.0 at 20 and 0.6 at 24 give (20
    // + 14.4) / 1.6 = 21.5.
    if (w >= 0.5) {
      sw += w;
      swp += w * static_cast<double>(p);
    }
  }
  if (!(sw > 0.0)) return low;
  // The weighted mean is clamped to the period bounds.
  return fmin_inline(fmax_inline(swp / sw, low), static_cast<double>(max_period_));
}

uint64_t AutocorrelationPeriodogram::warmup_period() const { return max_period_ + 3; }

}  // namespace ostrel
