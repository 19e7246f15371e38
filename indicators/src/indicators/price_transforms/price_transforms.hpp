#pragma once
// The price transform and bar feature family: derived prices, window
// midpoints, body and wick proportions, Heikin-Ashi candles and calendar-aware
// gap and return measures.

#include "indicators/price_transforms/bar_transforms.hpp"
#include "indicators/price_transforms/heikin_ashi.hpp"
#include "indicators/price_transforms/mid_point.hpp"
#include "indicators/price_transforms/mid_price.hpp"
#include "indicators/price_transforms/overnight_gap.hpp"
#include "indicators/price_transforms/overnight_intraday_return.hpp"
#include "indicators/price_transforms/smoothed_heikin_ashi.hpp"
#include "indicators/price_transforms/turn_of_month.hpp"
