/*
 * Computes the know-sure-thing. Each close runs through four rate-of-change stages, each with its
 * own Sma. Once all four means exist, their weighted sum feeds an Sma signal line.
 */
#include "indicators/momentum/kst.hpp"

#include <algorithm>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Kst, IndicatorError> Kst::create(uint64_t r1, uint64_t r2, uint64_t r3, uint64_t r4,
                                        uint64_t s1, uint64_t s2, uint64_t s3, uint64_t s4,
                                        uint64_t signal) {
  if (auto error = check_window_lengths({r1, r2, r3, r4, s1, s2, s3, s4, signal})) return *error;
  return Kst({r1, r2, r3, r4, s1, s2, s3, s4, signal});
}

// Warmup is the slowest rate-plus-Sma path plus signal − 1: roc 10,15,20,30, sma 10,10,10,15 and
// signal 9 give 45 + 9 − 1 = 53.
Kst::Kst(const std::array<uint64_t, 9>& p)
    : warmup_(std::max({p[0] + p[4], p[1] + p[5], p[2] + p[6], p[3] + p[7]}) + p[8] - 1),
      rocs_{RocStage(p[0]), RocStage(p[1]), RocStage(p[2]), RocStage(p[3])},
      smas_{WindowSum(p[4]), WindowSum(p[5]), WindowSum(p[6]), WindowSum(p[7])},
      signal_(p[8]) {}

std::optional<double> Kst::push(double close) {
  for (size_t i = 0; i < 4; ++i) {
    // Every stage sees every close, but its Sma receives only the values the stage yields.
    if (const std::optional<double> roc = rocs_[i].push(close)) smas_[i].push(*roc);
  }
  std::array<double, 4> s;
  for (size_t i = 0; i < 4; ++i) {
    const std::optional<double> mean = smas_[i].mean();
    // Returning here keeps signal_ from seeing a kst built from incomplete means.
    if (!mean) return std::nullopt;
    s[i] = *mean;
  }
  // The weights are 1, 2, 3 and 4; the second mean is added twice.
  const double kst = s[0] + s[1] + s[1] + 3.0 * s[2] + 4.0 * s[3];
  signal_.push(kst);
  const std::optional<double> signal = signal_.mean();
  if (!signal) return std::nullopt;
  return components_.set({kst, *signal});
}

std::span<const NamedOutput> Kst::outputs() const { return components_.view(); }

uint64_t Kst::warmup_period() const { return warmup_; }

}  // namespace ostrel
