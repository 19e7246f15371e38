/*
 * Validates both lengths and lp < hp. Each close then goes to a RoofingStage, built with the
 * high-pass length first and the low-pass length second.
 */
#include "indicators/cycles/roofing_filter.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RoofingFilter, IndicatorError> RoofingFilter::create(uint64_t lp, uint64_t hp) {
  if (auto error = check_window_lengths({lp, hp})) return *error;
  if (auto error = require(lp < hp, "lp_period must be strictly less than hp_period")) {
    return *error;
  }
  return RoofingFilter(lp, hp);
}

RoofingFilter::RoofingFilter(uint64_t lp, uint64_t hp)
    : roofing_(static_cast<double>(hp), static_cast<double>(lp)) {}

std::optional<double> RoofingFilter::push(double close) { return roofing_.push(close); }

uint64_t RoofingFilter::warmup_period() const { return 1; }

}  // namespace ostrel
