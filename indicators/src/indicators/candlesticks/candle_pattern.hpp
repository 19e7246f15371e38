#pragma once
// What every candlestick pattern shares: the geometry of a candle, and a
// pattern type over the last K validated candles. The type states its
// catalogue block and a static score(c1, ..., cK) over the candles from the
// oldest (c1) to the current one (cK), answering +1 (bullish), -1 (bearish) or
// 0 (none); the base keeps the previous K - 1 candles and answers nothing
// until it holds them.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

inline constexpr double kBullish = 1.0;
inline constexpr double kBearish = -1.0;
inline constexpr double kNoPattern = 0.0;

// The prices of a validated candle and the measures the patterns speak of.
struct CandleShape {
  double open = 0.0;
  double high = 0.0;
  double low = 0.0;
  double close = 0.0;

  static CandleShape of(const Candle& c) { return {c.open, c.high, c.low, c.close}; }

  double range() const { return high - low; }
  double body() const { return close - open; }  // signed: positive when white
  double body_size() const { return std::fabs(close - open); }
  double top() const { return std::max(open, close); }
  double bottom() const { return std::min(open, close); }
  double upper_shadow() const { return high - top(); }
  double lower_shadow() const { return bottom() - low; }
  bool white() const { return close > open; }
  bool black() const { return close < open; }
};

// Type: the pattern (CRTP); K: the candles it reads; Warmup: its stated
// warm-up when that differs from K.
template <class Type, size_t K, uint64_t Warmup = K>
class CandlePattern : public CandleIndicator<Type> {
  static_assert(K >= 1);

 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};

  // No parameters.
  static Result<Type, IndicatorError> create() { return Type(); }

  std::optional<double> push(const Candle& candle) {
    const CandleShape current = CandleShape::of(candle);
    if (count_ + 1 < K) {
      history_[count_++] = current;
      return std::nullopt;
    }
    const double score = score_with(current, std::make_index_sequence<K - 1>{});
    if constexpr (K > 1) {
      std::shift_left(history_.begin(), history_.end(), 1);
      history_.back() = current;
    }
    return score;
  }

  uint64_t warmup_period() const override { return Warmup; }

 private:
  template <size_t... I>
  double score_with(const CandleShape& current, std::index_sequence<I...>) const {
    return Type::score(history_[I]..., current);
  }

  std::array<CandleShape, K - 1> history_{};  // oldest first
  size_t count_ = 0;
};

}  // namespace ostrel
