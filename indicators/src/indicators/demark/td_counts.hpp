#pragma once
// The setup and countdown counts shared by the sequential types. Counts are
// signed on output: a buy count (closes falling) positive, a sell count
// (closes rising) negative, none 0.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "kernels/value_window.hpp"
#include "kernels/window_length.hpp"
#include "records.hpp"

namespace ostrel {

// A buy count as +count, a sell count as -count, and +0.0 (never -0.0) when
// the side's count is 0.
inline double td_signed_count(uint64_t buy, uint64_t sell) {
  if (buy > 0) return static_cast<double>(buy);
  if (sell > 0) return -static_cast<double>(sell);
  return 0.0;
}

// Buy and sell setup counts against the close a bars earlier, each capped at
// the setup length S (a completed setup holds at S while it continues).
class TdSetupCounter {
 public:
  enum class Step { Buy, Sell, Equal };

  explicit TdSetupCounter(uint64_t length) : length_(length) {}

  Step push(double close, double earlier_close) {
    if (close < earlier_close) {
      buy_ = buy_ < length_ ? buy_ + 1 : length_;
      sell_ = 0;
      return Step::Buy;
    }
    if (close > earlier_close) {
      sell_ = sell_ < length_ ? sell_ + 1 : length_;
      buy_ = 0;
      return Step::Sell;
    }
    buy_ = 0;
    sell_ = 0;
    return Step::Equal;
  }

  uint64_t buy() const { return buy_; }
  uint64_t sell() const { return sell_; }
  bool buy_complete() const { return buy_ == length_; }
  bool sell_complete() const { return sell_ == length_; }
  double value() const { return td_signed_count(buy_, sell_); }

 private:
  uint64_t length_;
  uint64_t buy_ = 0;
  uint64_t sell_ = 0;
};

// The lookbacks a (setup) and b (countdown) through the window-length rule,
// before anything is sized by max(a, b).
inline std::optional<IndicatorError> td_check_lookbacks(uint64_t a, uint64_t b) {
  return check_window_lengths({a, b});
}

// Setup, direction and countdown over a ring of the previous max(a, b)
// candles. Qualified: the countdown of the sequential count, whose last bar
// must reach the close of bar T - 5 (the qualifier). Combo: a countdown bar
// must also close beyond the previous close and extend the previous extreme;
// there is no qualifier.
class TdCountdownMachine {
 public:
  enum class Rule { Qualified, Combo };
  enum class Direction { None, Buy, Sell };

  // a and b have passed the window-length rule.
  TdCountdownMachine(uint64_t a, uint64_t setup_length, uint64_t b, uint64_t countdown_length,
                     Rule rule)
      : setup_(setup_length),
        ring_(static_cast<size_t>(std::max(a, b))),
        a_(static_cast<int64_t>(a)),
        b_(static_cast<int64_t>(b)),
        countdown_length_(countdown_length),
        qualifier_at_(qualifier_count(countdown_length)),
        rule_(rule) {}

  // False while fewer than max(a, b) candles precede this one.
  bool push(const Candle& candle) {
    if (!ring_.full()) {
      ring_.push(candle);
      return false;
    }
    setup_.push(candle.close, earlier(a_).close);
    Direction now = direction_;
    if (setup_.buy_complete()) {
      now = Direction::Buy;
    } else if (setup_.sell_complete()) {
      now = Direction::Sell;
    }
    if (now != direction_) {
      direction_ = now;
      buy_countdown_ = 0;
      sell_countdown_ = 0;
      qualifier_ = std::numeric_limits<double>::quiet_NaN();
    }
    if (direction_ == Direction::Buy) {
      count_buy(candle);
    } else if (direction_ == Direction::Sell) {
      count_sell(candle);
    }
    ring_.push(candle);
    return true;
  }

  double setup() const { return setup_.value(); }
  double countdown() const {
    if (direction_ == Direction::Buy) return td_signed_count(buy_countdown_, 0);
    if (direction_ == Direction::Sell) return td_signed_count(0, sell_countdown_);
    return 0.0;
  }
  double direction() const {
    if (direction_ == Direction::Buy) return 1.0;
    if (direction_ == Direction::Sell) return -1.0;
    return 0.0;
  }

 private:
  // The countdown bar whose close becomes the qualifier, T - 5, in signed
  // arithmetic: with T <= 5 it is never reached (no wrap to a huge count).
  static int64_t qualifier_count(uint64_t countdown_length) {
    constexpr uint64_t kLargest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    return static_cast<int64_t>(std::min(countdown_length, kLargest)) - 5;
  }

  // The candle k bars before the current one, 1 <= k <= max(a, b).
  const Candle& earlier(int64_t k) const { return ring_.ago(static_cast<size_t>(k - 1)); }

  void count_buy(const Candle& candle) {
    if (buy_countdown_ >= countdown_length_) return;
    const Candle& x = earlier(b_);
    bool counts;
    if (rule_ == Rule::Combo) {
      const Candle& previous = earlier(1);
      counts = candle.close < previous.close && candle.close <= x.low && candle.low <= previous.low;
    } else {
      counts = candle.close <= x.low && (buy_countdown_ + 1 < countdown_length_ ||
                                         std::isnan(qualifier_) || candle.low <= qualifier_);
    }
    if (counts) advance(buy_countdown_, candle.close);
  }

  void count_sell(const Candle& candle) {
    if (sell_countdown_ >= countdown_length_) return;
    const Candle& x = earlier(b_);
    bool counts;
    if (rule_ == Rule::Combo) {
      const Candle& previous = earlier(1);
      counts =
          candle.close > previous.close && candle.close >= x.high && candle.high >= previous.high;
    } else {
      counts = candle.close >= x.high && (sell_countdown_ + 1 < countdown_length_ ||
                                          std::isnan(qualifier_) || candle.high >= qualifier_);
    }
    if (counts) advance(sell_countdown_, candle.close);
  }

  void advance(uint64_t& count, double close) {
    ++count;
    if (rule_ == Rule::Qualified && static_cast<int64_t>(count) == qualifier_at_) {
      qualifier_ = close;
    }
  }

  TdSetupCounter setup_;
  ValueWindow<Candle> ring_;  // the previous max(a, b) candles
  int64_t a_;
  int64_t b_;
  uint64_t countdown_length_;
  int64_t qualifier_at_;
  Rule rule_;
  Direction direction_ = Direction::None;
  uint64_t buy_countdown_ = 0;
  uint64_t sell_countdown_ = 0;
  double qualifier_ = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace ostrel
