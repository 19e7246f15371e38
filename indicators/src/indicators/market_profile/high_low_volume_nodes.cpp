#include "indicators/market_profile/high_low_volume_nodes.hpp"

namespace ostrel {

Result<HighLowVolumeNodes, IndicatorError> HighLowVolumeNodes::create(uint64_t n, uint64_t bins) {
  if (auto error = PriceProfile::check_lengths(n, bins)) return *error;
  return HighLowVolumeNodes(n, bins);
}

std::optional<double> HighLowVolumeNodes::push(const Candle& candle) {
  window_.push(candle);
  if (!window_.full()) return std::nullopt;
  profile_.build_volume(window_);
  if (profile_.degenerate()) {
    const double lo = profile_.lo();
    return components_.set({lo, lo});
  }
  const size_t high_node = profile_.poc();
  // The smallest non-empty bin, the lowest on ties; the point of control when
  // every bin is empty. Within a run every bin ties with its first.
  size_t low_node = high_node;
  double smallest = 0.0;
  for (const PriceProfile::Run& run : profile_.runs()) {
    if (run.value > 0.0 && (smallest == 0.0 || run.value < smallest)) {
      low_node = run.first;
      smallest = run.value;
    }
  }
  return components_.set({profile_.centre(high_node), profile_.centre(low_node)});
}

std::span<const NamedOutput> HighLowVolumeNodes::outputs() const { return components_.view(); }

uint64_t HighLowVolumeNodes::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
