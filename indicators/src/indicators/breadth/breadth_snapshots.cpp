/*
 * Computes each snapshot breadth value from one bar's counts alone, with no state kept between
 * bars. Ratio denominators are clamped to at least 1, so an empty side still gives a finite value.
 */
#include "indicators/breadth/breadth_snapshots.hpp"

#include <cmath>

namespace ostrel {

double TickIndex::value(const BreadthCounts& c) { return c.net_advancers(); }

double AbsoluteBreadthIndex::value(const BreadthCounts& c) { return std::fabs(c.net_advancers()); }

double AdvanceDeclineRatio::value(const BreadthCounts& c) {
  // With 7 advancers and 0 decliners, this gives 7 / 1 = 7.
  return static_cast<double>(c.advancers) / BreadthCounts::at_least_one(c.decliners);
}

double UpDownVolumeRatio::value(const BreadthCounts& c) {
  return c.up_volume / BreadthCounts::at_least_one(c.down_volume);
}

double Trin::value(const BreadthCounts& c) {
  const double volume_ratio =
      BreadthCounts::at_least_one(c.up_volume) / BreadthCounts::at_least_one(c.down_volume);
  // With A=6 and D=3, the ratio is 2; with UV=0.5 (clamped to 1) and DV=4, the volume ratio is
  // 0.25; Trin is then 2 / 0.25 = 8.
  return AdvanceDeclineRatio::value(c) / volume_ratio;
}

double NewHighsNewLows::value(const BreadthCounts& c) {
  return static_cast<double>(c.new_highs) - static_cast<double>(c.new_lows);
}

double PercentAboveMa::value(const BreadthCounts& c) {
  return 100.0 * static_cast<double>(c.above_average) / static_cast<double>(c.members);
}

double BullishPercentIndex::value(const BreadthCounts& c) {
  return 100.0 * static_cast<double>(c.bullish_signal) / static_cast<double>(c.members);
}

}  // namespace ostrel
