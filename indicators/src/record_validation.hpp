#pragma once
// Validation of market records: each operation checks its rules in order and
// reports the first that fails. The output forms are filled in place so that
// the engine can reuse their storage from bar to bar.

#include <cmath>
#include <optional>

#include "indicator_error.hpp"
#include "records.hpp"

namespace ostrel {

std::optional<IndicatorError> validate_candle(const Candle& candle);

// Whether the candle's prices pass validation: all finite, the high not
// below the low, the open and the close within them. The engine fills
// orders only on such a candle (its volume plays no part).
inline bool candle_prices_are_sound(const Candle& c) {
  return std::isfinite(c.open) && std::isfinite(c.high) && std::isfinite(c.low) &&
         std::isfinite(c.close) && c.high >= c.low && c.high >= c.open && c.high >= c.close &&
         c.low <= c.open && c.low <= c.close;
}

// Whether validate_candle accepts the candle, without building its error:
// the test of the paths that only skip a bad candle.
inline bool candle_is_sound(const Candle& c) {
  return std::isfinite(c.volume) && c.volume >= 0.0 && candle_prices_are_sound(c);
}
std::optional<IndicatorError> validate_derivatives_tick(const DerivativesTick& raw,
                                                        ValidDerivativesTick& out);
std::optional<IndicatorError> validate_level(const Level& raw, ValidLevel& out);
std::optional<IndicatorError> validate_order_book(const OrderBook& raw, ValidOrderBook& out);
std::optional<IndicatorError> validate_trade_print(const TradePrint& raw, ValidTradePrint& out);
std::optional<IndicatorError> validate_cross_section(const CrossSection& raw,
                                                     ValidCrossSection& out);

}  // namespace ostrel
