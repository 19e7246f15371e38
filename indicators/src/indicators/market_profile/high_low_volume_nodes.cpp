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
  // every bin is empty.
  const std::span<const double> bins = profile_.bins();
  size_t low_node = high_node;
  bool found = false;
  for (size_t k = 0; k < bins.size(); ++k) {
    if (bins[k] > 0.0 && (!found || bins[k] < bins[low_node])) {
      low_node = k;
      found = true;
    }
  }
  return components_.set({profile_.centre(high_node), profile_.centre(low_node)});
}

std::span<const NamedOutput> HighLowVolumeNodes::outputs() const { return components_.view(); }

uint64_t HighLowVolumeNodes::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
