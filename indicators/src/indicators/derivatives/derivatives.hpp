#pragma once
// The derivatives-feed family: funding, basis, open interest, positioning
// and liquidation measures, and the close-to-reference leverage estimate.

#include "indicators/derivatives/estimated_leverage_ratio.hpp"
#include "indicators/derivatives/funding_implied_apr.hpp"
#include "indicators/derivatives/funding_rate_mean.hpp"
#include "indicators/derivatives/funding_rate_z_score.hpp"
#include "indicators/derivatives/liquidation_features.hpp"
#include "indicators/derivatives/oi_price_divergence.hpp"
#include "indicators/derivatives/oi_weighted.hpp"
#include "indicators/derivatives/open_interest_delta.hpp"
#include "indicators/derivatives/open_interest_momentum.hpp"
#include "indicators/derivatives/tick_ratios.hpp"
