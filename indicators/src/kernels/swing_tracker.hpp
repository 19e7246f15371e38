#pragma once
// Percentage swing tracker: follows the current leg's extreme and confirms it
// as a swing once price reverses from it by the fraction theta. Keeps the last
// K confirmed swings, oldest first. The first bar starts a rising leg from its
// high.
//
// The reversal band is theta times the magnitude of the candidate extreme:
// for a positive extreme that is P*(1 + theta) above and P*(1 - theta) below;
// for an extreme at or below zero the band keeps its direction (P + |P|*theta
// above, P - |P|*theta below) instead of flipping, and a turn always needs a
// strict move past the extreme, so a zero extreme never confirms on an
// unchanged price.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostrel {

class SwingTracker {
 public:
  struct Swing {
    double price;
    int kind;        // +1 a swing high, -1 a swing low
    uint64_t index;  // bar index of the extreme (0 = first bar seen)
  };

  SwingTracker(double theta, size_t capacity) : theta_(theta), capacity_(capacity) {
    swings_.reserve(capacity);
  }

  // Feeds one bar's high and low; true when this bar confirmed a swing.
  bool push(double high, double low) {
    const uint64_t idx = counter_++;
    if (!active_) {
      active_ = true;
      direction_ = 1;
      candidate_ = high;
      candidate_index_ = idx;
      return false;
    }
    if (direction_ < 0) {
      if (low < candidate_) {
        candidate_ = low;
        candidate_index_ = idx;
      } else if (high >= rise_threshold(candidate_) && high > candidate_) {
        append({candidate_, -1, candidate_index_});
        direction_ = 1;
        candidate_ = high;
        candidate_index_ = idx;
        return true;
      }
      return false;
    }
    if (high > candidate_) {
      candidate_ = high;
      candidate_index_ = idx;
    } else if (low <= fall_threshold(candidate_) && low < candidate_) {
      append({candidate_, 1, candidate_index_});
      direction_ = -1;
      candidate_ = low;
      candidate_index_ = idx;
      return true;
    }
    return false;
  }

  size_t size() const { return swings_.size(); }
  bool empty() const { return swings_.empty(); }
  size_t capacity() const { return capacity_; }
  // Oldest first.
  const Swing& operator[](size_t i) const { return swings_[i]; }
  // 0 = the newest swing.
  const Swing& from_newest(size_t i) const { return swings_[swings_.size() - 1 - i]; }
  // Index of the bar last fed (bars seen - 1); meaningful once a bar was fed.
  uint64_t current_index() const { return counter_ - 1; }
  uint64_t bars_seen() const { return counter_; }
  int direction() const { return direction_; }
  double candidate() const { return candidate_; }
  uint64_t candidate_index() const { return candidate_index_; }
  bool active() const { return active_; }

 private:
  double rise_threshold(double p) const {
    return p > 0.0 ? p * (1.0 + theta_) : p + std::fabs(p) * theta_;
  }
  double fall_threshold(double p) const {
    return p > 0.0 ? p * (1.0 - theta_) : p - std::fabs(p) * theta_;
  }
  void append(const Swing& s) {
    if (capacity_ == 0) return;
    if (swings_.size() == capacity_) swings_.erase(swings_.begin());
    swings_.push_back(s);
  }

  double theta_;
  size_t capacity_;
  std::vector<Swing> swings_;
  bool active_ = false;
  int direction_ = 1;
  double candidate_ = 0.0;
  uint64_t candidate_index_ = 0;
  uint64_t counter_ = 0;
};

}  // namespace ostrel
