/*
 * Wraps a TwoPoleHighpass of length n. check_highpass_length is shared with Decycler: it reports a
 * window-length error first, then the caller's message for n below 2.
 */
#include "indicators/cycles/highpass_filter.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

std::optional<IndicatorError> HighpassFilter::check_highpass_length(uint64_t n,
                                                                    std::string_view message) {
  if (auto error = check_window_length(n)) return error;
  return require(n >= 2, message);
}

Result<HighpassFilter, IndicatorError> HighpassFilter::create(uint64_t n) {
  if (auto error = check_highpass_length(n, "high-pass period must be at least 2")) return *error;
  return HighpassFilter(n);
}

HighpassFilter::HighpassFilter(uint64_t n) : highpass_(static_cast<double>(n)) {}

std::optional<double> HighpassFilter::push(double close) { return highpass_.push(close); }

uint64_t HighpassFilter::warmup_period() const { return 1; }

}  // namespace ostrel
