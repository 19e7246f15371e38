/*
 * Appends records: below capacity both vectors grow by one record; once full, the oldest record's
 * candle and values are overwritten in place.
 */
#include "history.hpp"

#include <algorithm>

namespace ostrel {

std::span<double> History::append(const Candle& candle) {
  constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();
  if (size_ < capacity_) {
    candles_.push_back(candle);
    values_.resize(values_.size() + slots_, kAbsent);
    return {values_.data() + size_++ * slots_, slots_};
  }
  // Full: the oldest record's storage becomes the newest.
  candles_[start_] = candle;
  double* record = values_.data() + start_ * slots_;
  std::fill(record, record + slots_, kAbsent);
  // Wraps past the last stored record, e.g. size 3 and start 2 becomes 0.
  start_ = start_ + 1 == size_ ? 0 : start_ + 1;
  return {record, slots_};
}

void History::push(const Candle& candle, std::span<const double> values) {
  std::copy(values.begin(), values.end(), append(candle).begin());
}

}  // namespace ostrel
