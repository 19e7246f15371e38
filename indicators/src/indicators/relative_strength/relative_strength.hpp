#pragma once
// The relative-strength family: Wilder's RSI and its variants, stochastics of
// price and of other oscillators, Williams %R and the commodity channel index.

#include "indicators/relative_strength/rsi.hpp"
#include "indicators/relative_strength/stochastic.hpp"
