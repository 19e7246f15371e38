/*
 * Counts consecutive higher and lower closes; a run of count lower closes reads +1, a run of count
 * higher closes reads -1, and anything else reads 0.
 */
#include "indicators/trailing_stops/new_price_lines.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<NewPriceLines, IndicatorError> NewPriceLines::create(uint64_t count) {
  if (auto error = check_window_length(count)) return *error;
  if (auto error = require(count >= 2, "new price lines count must be >= 2")) return *error;
  return NewPriceLines(count);
}

std::optional<double> NewPriceLines::push(const Candle& candle) {
  const double c = candle.close;
  const bool had_close = has_close_;
  const double previous = close_;
  close_ = c;
  has_close_ = true;
  if (!had_close) return std::nullopt;
  if (c > previous) {
    // The bool adds 1 only while the run is below n, holding it at n so it cannot keep growing or
    // overflow.
    higher_ += higher_ < n_;
    lower_ = 0;
  } else if (c < previous) {
    lower_ += lower_ < n_;
    higher_ = 0;
  } else {
    // An unchanged close breaks both runs.
    higher_ = 0;
    lower_ = 0;
  }
  if (lower_ >= n_) return 1.0;
  if (higher_ >= n_) return -1.0;
  return 0.0;
}

uint64_t NewPriceLines::warmup_period() const { return 2; }

}  // namespace ostrel
