/*
 * Supplies each breadth line's per-bar difference; the cumulative volume index reuses the volume
 * line's difference exactly.
 */
#include "indicators/breadth/breadth_lines.hpp"

namespace ostrel {

double AdvanceDecline::difference(const BreadthCounts& c) { return c.net_advancers(); }

double AdVolumeLine::difference(const BreadthCounts& c) { return c.up_volume - c.down_volume; }

double CumulativeVolumeIndex::difference(const BreadthCounts& c) {
  return AdVolumeLine::difference(c);
}

}  // namespace ostrel
