#include "indicators/market_profile/naked_poc.hpp"

#include <cmath>
#include <iterator>

namespace ostrel {

Result<NakedPoc, IndicatorError> NakedPoc::create(uint64_t n, uint64_t bins) {
  if (auto error = PriceProfile::check_lengths(n, bins)) return *error;
  return NakedPoc(n, bins);
}

NakedPoc::NakedPoc(uint64_t n, uint64_t bins)
    : block_(n),
      profile_(bins),
      pool_(std::make_unique<std::pmr::unsynchronized_pool_resource>()),
      naked_(pool_.get()) {}

std::optional<double> NakedPoc::push(const Candle& candle) {
  // A candle first takes out every naked price within its range.
  naked_.erase(naked_.lower_bound(candle.low), naked_.upper_bound(candle.high));
  last_close_ = candle.close;

  block_.push(candle);
  if (++in_block_ == block_.capacity()) {
    profile_.build_volume(block_);
    const double poc = profile_.degenerate() ? profile_.lo() : profile_.centre(profile_.poc());
    naked_.try_emplace(poc, created_++);  // an equal older price keeps its place
    in_block_ = 0;
    produced_ = true;
  }
  if (!produced_) return std::nullopt;
  return naked_.empty() ? last_close_ : nearest(last_close_);
}

double NakedPoc::nearest(double x) const {
  // Distances grow away from x on both sides, so only the first price at or
  // above x, the last below it, and neighbours at exactly the same rounded
  // distance can win.
  double best = x;
  double best_distance = 0.0;
  uint64_t best_created = 0;
  bool found = false;
  auto consider = [&](const auto& entry) {
    const double distance = std::fabs(entry.first - x);
    if (found && distance > best_distance) return false;
    if (!found || distance < best_distance || entry.second < best_created) {
      best = entry.first;
      best_distance = distance;
      best_created = entry.second;
      found = true;
    }
    return true;
  };
  const auto above = naked_.lower_bound(x);
  for (auto it = above; it != naked_.end() && consider(*it); ++it) {
  }
  for (auto it = above; it != naked_.begin() && consider(*std::prev(it)); --it) {
  }
  return best;
}

uint64_t NakedPoc::warmup_period() const { return block_.capacity(); }

}  // namespace ostrel
