/*
 * Validates the MAMA limits, runs MamaCore's per-close update and wraps it as Mama, which
 * publishes both averages. Each close goes to the Hilbert cycle first, and its stage decides what
 * happens: while smoothing, the averages copy the smooth value; once complete, they take an
 * adaptive step. That step's alpha falls as the phase change grows. Mama::push forwards each close
 * to the core and publishes only once the core reports kWarmup closes.
 */
#include "indicators/moving_averages/mama.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

std::optional<IndicatorError> MamaCore::check_limits(double fast, double slow) {
  return require(std::isfinite(fast) && std::isfinite(slow) && 0.0 < slow && slow <= fast &&
                     fast <= 1.0,
                 "fast_limit, slow_limit must satisfy 0 < slow_limit <= fast_limit <= 1");
}

bool MamaCore::push(double close) {
  const HilbertCycle::Stage stage = cycle_.push(close);
  if (stage == HilbertCycle::Stage::Smoothing) {
    // Until the smoothing ring is full both averages follow the smooth value.
    mama_ = cycle_.smooth()[0];
    fama_ = mama_;
  } else if (stage == HilbertCycle::Stage::Complete) {
    const double previous_phase = phase_;
    // A near-zero i1 leaves the phase as it was, so delta drops to its floor of 1 and alpha
    // becomes fast.
    if (std::fabs(cycle_.i1()) > kEpsilon) {
      phase_ = std::atan(cycle_.q1() / cycle_.i1()) * 57.29577951308232;
    }
    const double delta = fmax_inline(previous_phase - phase_, 1.0);
    // With fast 0.5 and slow 0.05, a delta of 1 gives alpha 0.5, while a delta of 20 gives 0.025,
    // which is raised to 0.05.
    const double alpha = fmax_inline(fast_ / delta, slow_);
    mama_ = alpha * close + (1.0 - alpha) * mama_;
    // Fama reads the mama_ just updated, so the two lines must stay in this order.
    fama_ = 0.5 * alpha * mama_ + (1.0 - 0.5 * alpha) * fama_;
  }
  return cycle_.closes() >= kWarmup;
}

Result<Mama, IndicatorError> Mama::create(double fast, double slow) {
  if (auto error = MamaCore::check_limits(fast, slow)) return *error;
  return Mama(fast, slow);
}

std::optional<double> Mama::push(double close) {
  if (!core_.push(close)) return std::nullopt;
  return components_.set({core_.mama(), core_.fama()});
}

std::span<const NamedOutput> Mama::outputs() const { return components_.view(); }

uint64_t Mama::warmup_period() const { return MamaCore::kWarmup; }

}  // namespace ostrel
