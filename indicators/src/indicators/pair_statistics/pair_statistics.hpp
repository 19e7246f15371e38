#pragma once
// Statistics of the traded close against the reference close: dependence,
// benchmark-relative performance and spreads for pair trading.

#include "indicators/pair_statistics/alpha.hpp"
#include "indicators/pair_statistics/beta.hpp"
#include "indicators/pair_statistics/beta_neutral_spread.hpp"
#include "indicators/pair_statistics/distance_ssd.hpp"
#include "indicators/pair_statistics/information_ratio.hpp"
#include "indicators/pair_statistics/kendall_tau.hpp"
#include "indicators/pair_statistics/pair_spread_z_score.hpp"
#include "indicators/pair_statistics/pairwise_beta.hpp"
#include "indicators/pair_statistics/pearson_correlation.hpp"
#include "indicators/pair_statistics/relative_strength_ab.hpp"
#include "indicators/pair_statistics/rolling_correlation.hpp"
#include "indicators/pair_statistics/rolling_covariance.hpp"
#include "indicators/pair_statistics/spearman_correlation.hpp"
#include "indicators/pair_statistics/spread_bollinger_bands.hpp"
#include "indicators/pair_statistics/treynor_ratio.hpp"
