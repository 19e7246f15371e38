#include "indicators/market_profile/naked_poc.hpp"

#include <cmath>
#include <iterator>
#include <map>
#include <memory_resource>

namespace ostrel {

// Naked prices in price order, each with the creation number of its oldest
// entry: equal prices are always touched together, so one entry stands for
// them all. A touch removes a run of neighbours (O(log k) to find it), and the
// nearest price lies next to the close. Removed nodes return to the pool and
// are reused, so a steady run does not allocate.
class NakedPoc::NakedPrices {
 public:
  void add(double price) { prices_.try_emplace(price, created_++); }

  // Removes every price in [low, high].
  void touch(double low, double high) {
    prices_.erase(prices_.lower_bound(low), prices_.upper_bound(high));
  }

  bool empty() const { return prices_.empty(); }

  // The price nearest to x; the oldest wins among equal distances.
  double nearest(double x) const {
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
    const auto above = prices_.lower_bound(x);
    for (auto it = above; it != prices_.end() && consider(*it); ++it) {
    }
    for (auto it = above; it != prices_.begin() && consider(*std::prev(it)); --it) {
    }
    return best;
  }

 private:
  std::pmr::unsynchronized_pool_resource pool_;
  std::pmr::map<double, uint64_t> prices_{&pool_};
  uint64_t created_ = 0;
};

Result<NakedPoc, IndicatorError> NakedPoc::create(uint64_t n, uint64_t bins) {
  if (auto error = PriceProfile::check_lengths(n, bins)) return *error;
  return NakedPoc(n, bins);
}

NakedPoc::NakedPoc(uint64_t n, uint64_t bins)
    : block_(n), profile_(bins), naked_(std::make_unique<NakedPrices>()) {}

NakedPoc::NakedPoc(NakedPoc&&) noexcept = default;
NakedPoc::~NakedPoc() = default;

std::optional<double> NakedPoc::push(const Candle& candle) {
  // A candle first takes out every naked price within its range, so the
  // candle that completes a block never touches the price it leaves.
  naked_->touch(candle.low, candle.high);
  last_close_ = candle.close;

  block_.push(candle);
  if (++in_block_ == block_.capacity()) {
    profile_.build_volume(block_);
    naked_->add(profile_.degenerate() ? profile_.lo() : profile_.centre(profile_.poc()));
    in_block_ = 0;
    produced_ = true;
  }
  if (!produced_) return std::nullopt;
  return naked_->empty() ? last_close_ : naked_->nearest(last_close_);
}

uint64_t NakedPoc::warmup_period() const { return block_.capacity(); }

}  // namespace ostrel
