#pragma once
// The pair models: regressions, filters and mean-reversion diagnostics of the
// traded instrument against the reference instrument.

#include "indicators/pair_models/cointegration.hpp"
#include "indicators/pair_models/granger_causality.hpp"
#include "indicators/pair_models/hasbrouck_information_share.hpp"
#include "indicators/pair_models/kalman_hedge_ratio.hpp"
#include "indicators/pair_models/lead_lag_cross_correlation.hpp"
#include "indicators/pair_models/ou_half_life.hpp"
#include "indicators/pair_models/spread_ar1_coefficient.hpp"
#include "indicators/pair_models/spread_hurst.hpp"
#include "indicators/pair_models/variance_ratio.hpp"
