#pragma once
// The candlestick family: patterns of one to five candles scored +1 (bullish),
// -1 (bearish) or 0, and the two rounded window patterns.

#include "indicators/candlesticks/dumpling_top.hpp"
#include "indicators/candlesticks/fry_pan_bottom.hpp"
#include "indicators/candlesticks/longer_patterns.hpp"
#include "indicators/candlesticks/single_candle_patterns.hpp"
#include "indicators/candlesticks/three_candle_patterns.hpp"
#include "indicators/candlesticks/two_candle_patterns.hpp"
