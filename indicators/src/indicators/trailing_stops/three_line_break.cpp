/*
 * Tracks the direction of a line-break chart from closes. A close adds a line through add_line,
 * which updates the newest close and the highs and lows of the last n lines. The first candle only
 * seeds a line. After that, a value appears once some close has added a second line.
 */
#include "indicators/trailing_stops/three_line_break.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ThreeLineBreak, IndicatorError> ThreeLineBreak::create(uint64_t lines) {
  if (auto error = check_window_length(lines)) return *error;
  return ThreeLineBreak(lines);
}

void ThreeLineBreak::add_line(double close) {
  highest_.push(close);
  lowest_.push(close);
  last_ = close;
}

std::optional<double> ThreeLineBreak::push(const Candle& candle) {
  const double c = candle.close;
  // The seed line has no direction yet, so nothing is returned.
  if (!has_line_) {
    add_line(c);
    has_line_ = true;
    return std::nullopt;
  }
  // A direction of 0 takes this branch, so the first new line can go either way. With a single
  // line, lowest_ equals last_.
  if (direction_ >= 0.0) {
    if (c > last_) {
      add_line(c);
      direction_ = 1.0;
    } else if (c < lowest_.value()) {
      add_line(c);
      direction_ = -1.0;
    }
  } else if (c < last_) {
    add_line(c);
    direction_ = -1.0;
  } else if (c > highest_.value()) {
    add_line(c);
    direction_ = 1.0;
  }
  // Closes that add no line before the first move keep the output empty.
  if (direction_ == 0.0) return std::nullopt;
  return direction_;
}

uint64_t ThreeLineBreak::warmup_period() const { return 2; }

}  // namespace ostrel
