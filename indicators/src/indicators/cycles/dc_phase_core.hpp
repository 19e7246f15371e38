#pragma once
// The dominant-cycle phase that HtDcPhase, SineWave and HtTrendMode share:
// the Hilbert cycle measurement, a ring of its last 50 smooth values, and the
// phase of those values over one smoothed period.

#include <array>
#include <cstddef>
#include <cstdint>

#include "kernels/hilbert_cycle.hpp"

namespace ostrel {

class DcPhaseCore {
 public:
  // Bars before the phase is published.
  static constexpr uint64_t kWarmup = 50;

  // True when the push completed the measurement and updated phase() and
  // terms() (from the 22nd close on).
  bool push(double close);

  const HilbertCycle& cycle() const { return cycle_; }
  bool warm() const { return cycle_.closes() >= kWarmup; }
  double phase() const { return phase_; }
  // The count m of smooth values the phase was taken over.
  size_t terms() const { return terms_; }
  // The smooth value i bars back (0 the newest), i < smooth_held().
  double smooth(size_t i) const { return smooth_[i]; }
  size_t smooth_held() const { return smooth_.size(); }

 private:
  HilbertCycle cycle_;
  NewestFirst<50> smooth_;
  double phase_ = 0.0;
  size_t terms_ = 0;
  // {sin, cos} of 2πi/m for i < m, for the m of angles_for_ (0: none yet).
  std::array<std::array<double, 2>, 50> angles_{};
  size_t angles_for_ = 0;
};

}  // namespace ostrel
