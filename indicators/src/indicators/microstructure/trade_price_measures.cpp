/*
 * Computes three trade-price measures, each carrying state across bars. RollMeasure keeps the last
 * n price changes with running sums that are periodically rebuilt exactly. AmihudIlliquidity
 * averages absolute log return per traded value. Vpin splits volume into fixed-size buckets and
 * averages the buy-sell gap of the last n completed ones. Each push returns the value after the
 * bar's last print that produced one.
 */
#include "indicators/microstructure/trade_price_measures.hpp"

#include <cmath>
#include <limits>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RollMeasure, IndicatorError> RollMeasure::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  // The update reads changes_[1], and the covariance divides by n − 1.
  if (auto error = require(n >= 3, "Roll measure needs period >= 3")) return *error;
  return RollMeasure(n);
}

// Rebuilds sum_ and products_ from the stored changes to discard drift from many add-subtract
// updates. nonzero_ is an exact count and needs no rebuild.
void RollMeasure::resum() {
  sum_ = 0.0;
  products_ = 0.0;
  for (size_t i = 0; i < changes_.size(); ++i) {
    sum_ += changes_[i];
    if (i > 0) products_ += changes_[i - 1] * changes_[i];
  }
  pushes_ = 0;
}

std::optional<double> RollMeasure::push(std::span<const ValidTradePrint> trades) {
  std::optional<double> answer;
  for (const ValidTradePrint& t : trades) {
    if (!has_previous_) {
      previous_price_ = t.price;
      has_previous_ = true;
      continue;
    }
    const double d = t.price - previous_price_;
    previous_price_ = t.price;
    // The push below evicts changes_[0], so its sum, its product with its successor and its
    // non-zero flag come out first.
    if (changes_.full()) {
      const double leaving = changes_[0];
      sum_ -= leaving;
      products_ -= leaving * changes_[1];
      nonzero_ -= leaving != 0.0;
    }
    if (changes_.size() > 0) products_ += changes_.newest() * d;
    sum_ += d;
    nonzero_ += d != 0.0;
    changes_.push(d);
    // Runs once every capacity pushes, whether or not the window is full yet.
    if (++pushes_ == changes_.capacity()) resum();
    if (!changes_.full()) continue;
    // A run of unchanged prices has covariance 0, so the answer is 0 without using the sums.
    if (nonzero_ == 0) {
      answer = 0.0;
      continue;
    }
    // Σ (d_i − m)(d_(i+1) − m) over the n − 1 pairs, m the window mean,
    // expanded into the running sums.
    const double n = static_cast<double>(changes_.capacity());
    const double mean = sum_ / n;
    // Summing d_i + d_(i+1) over all pairs counts every change twice except the first and last,
    // hence 2·sum − ends.
    const double ends = changes_[0] + changes_.newest();
    const double centred = products_ - mean * (2.0 * sum_ - ends) + (n - 1.0) * mean * mean;
    const double c = centred / (n - 1.0);
    // Only negative serial covariance implies a spread. Example, n = 3 with changes +1, −1, +1:
    // products −2, mean 1/3, centred −16/9, c = −8/9, answer about 1.886.
    answer = c < 0.0 ? 2.0 * std::sqrt(-c) : 0.0;
  }
  return answer;
}

uint64_t RollMeasure::warmup_period() const { return changes_.capacity() + 1; }

Result<AmihudIlliquidity, IndicatorError> AmihudIlliquidity::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return AmihudIlliquidity(n);
}

std::optional<double> AmihudIlliquidity::push(std::span<const ValidTradePrint> trades) {
  std::optional<double> answer;
  for (const ValidTradePrint& t : trades) {
    // Zero-size prints are skipped, including as the price baseline, since they would divide by
    // zero below.
    if (t.size == 0.0) continue;
    if (!has_previous_) {
      previous_price_ = t.price;
      has_previous_ = true;
      continue;
    }
    // Log return from the previous non-zero-size print, possibly in an earlier bar.
    const double r = std::log(t.price / previous_price_);
    previous_price_ = t.price;
    impacts_.push(std::fabs(r) / (t.price * t.size));
    if (auto mean = impacts_.mean()) answer = *mean;
  }
  return answer;
}

uint64_t AmihudIlliquidity::warmup_period() const { return impacts_.window().capacity() + 1; }

Result<Vpin, IndicatorError> Vpin::create(double bucket_volume, uint64_t n) {
  // The negated comparison also rejects NaN.
  if (!std::isfinite(bucket_volume) || !(bucket_volume > 0.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter, "VPIN bucket_volume must be finite and positive"};
  }
  if (auto error = check_window_length(n)) return *error;
  return Vpin(bucket_volume, n);
}

Vpin::Vpin(double bucket_volume, uint64_t n)
    : bucket_volume_(bucket_volume),
      n_(static_cast<double>(n)),
      denominator_(static_cast<double>(n) * bucket_volume),
      imbalances_(n, 1) {}

void Vpin::complete_bucket() {
  // Each completed bucket records |buy − sell|, which lies between 0 and V.
  imbalances_.push(std::fabs(buy_ - sell_));
  buy_ = 0.0;
  sell_ = 0.0;
  fill_ = 0.0;
}

std::optional<double> Vpin::push(std::span<const ValidTradePrint> trades) {
  std::optional<double> answer;
  const double v = bucket_volume_;
  for (const ValidTradePrint& t : trades) {
    double* side = t.side == Side::Buy ? &buy_ : &sell_;
    double q = t.size;
    // Volume still free in the open bucket.
    const double room = v - fill_;
    // Volume beyond n full buckets past the open one only passes through
    // buckets that leave the window again: keep its remainder alone.
    if (std::isinf(q)) {
      // An infinite print fills the open bucket and then n more, enough to replace the whole
      // window with this side.
      q = room + n_ * v;
    } else if (q - room > n_ * v) {
      // The fmod keeps the leftover partial bucket the full size would leave. Example: V 10, room
      // 6, n 2, q 50 becomes 6 + 20 + 4 = 30, ending with 4 in a new bucket, as 50 would.
      q = room + n_ * v + std::fmod(q - room, v);
    }
    while (q > 0.0) {
      const double left = v - fill_;
      // Adds exactly left rather than relying on fill_ reaching V, so the bucket always closes.
      if (q >= left) {
        // The bucket fills: it completes at exactly V whatever the rounding
        // of the room, so the loop always advances.
        *side += left;
        q -= left;
        complete_bucket();
      } else {
        *side += q;
        fill_ += q;
        q = 0.0;
        // Rounding can still push fill_ to V on the partial branch.
        if (fill_ >= v) complete_bucket();
      }
    }
    // Recomputed after every print, even one that completes no bucket.
    answer = imbalances_.sum() / denominator_;
  }
  return answer;
}

uint64_t Vpin::warmup_period() const { return 1; }

}  // namespace ostrel
