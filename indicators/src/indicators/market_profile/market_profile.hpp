#pragma once
// The market-profile family: volume and time-at-price profiles over a window
// of candles, their point of control, value area and nodes, untouched points
// of control, volume-weighted support and resistance, the opening range of
// the run and calendar-day session ranges.

#include "indicators/market_profile/composite_profile.hpp"
#include "indicators/market_profile/high_low_volume_nodes.hpp"
#include "indicators/market_profile/initial_balance.hpp"
#include "indicators/market_profile/naked_poc.hpp"
#include "indicators/market_profile/opening_range.hpp"
#include "indicators/market_profile/profile_shape.hpp"
#include "indicators/market_profile/session_high_low.hpp"
#include "indicators/market_profile/session_range.hpp"
#include "indicators/market_profile/single_prints.hpp"
#include "indicators/market_profile/tpo_profile.hpp"
#include "indicators/market_profile/value_area.hpp"
#include "indicators/market_profile/volume_profile.hpp"
#include "indicators/market_profile/volume_weighted_sr.hpp"
