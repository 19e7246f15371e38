/*
 * On each push that completes the phase, decides trend (1) or cycle (0). It uses sine/lead
 * crossings, the phase advance, bars since the last crossing, and the smooth's distance from a
 * weighted trend line. The result is held between updates and published once the core is warm.
 */
#include "indicators/cycles/ht_trend_mode.hpp"

#include <cmath>
#include <numbers>

namespace ostrel {

std::optional<double> HtTrendMode::push(double close) {
  closes_.push(close);
  if (core_.push(close)) {
    const double period = core_.cycle().smooth_period();
    const double phase = core_.phase();
    const double sine = std::sin(phase * std::numbers::pi / 180.0);
    const double lead = std::sin((phase + 45.0) * std::numbers::pi / 180.0);

    const size_t m = core_.terms();
    double sum = 0.0;
    for (size_t i = 0; i < m; ++i) sum += closes_[i];
    const double average = sum / static_cast<double>(m);
    const double trendline = (4.0 * average + 3.0 * average1_ + 2.0 * average2_ + average3_) / 10.0;
    average3_ = average2_;
    average2_ = average1_;
    average1_ = average;

    double trend = 1.0;
    if ((sine > lead && previous_sine_ <= previous_lead_) ||
        (sine < lead && previous_sine_ >= previous_lead_)) {
      trend = 0.0;
      days_in_trend_ = 0.0;
    }
    days_in_trend_ += 1.0;
    const double advance = phase - previous_phase_;
    // An advance between 241.2/period and 540/period degrees (12.06 to 27 at period 20) counts as
    // cycling.
    if ((period != 0.0 && 241.2 / period < advance && advance < 540.0 / period) ||
        days_in_trend_ < 0.5 * period) {
      trend = 0.0;
    }
    const double smooth = core_.smooth(0);
    // A smooth at least 1.5% from the trend line overrides both tests.
    if (trendline != 0.0 && std::fabs((smooth - trendline) / trendline) >= 0.015) trend = 1.0;
    previous_phase_ = phase;
    previous_sine_ = sine;
    previous_lead_ = lead;
    trend_ = trend;
  }
  if (!core_.warm()) return std::nullopt;
  return trend_;
}

uint64_t HtTrendMode::warmup_period() const { return DcPhaseCore::kWarmup; }

}  // namespace ostrel
