#pragma once
// The relative-strength family: Wilder's RSI and its variants, stochastics of
// price and of other oscillators, Williams %R and the commodity channel index.

#include "indicators/relative_strength/adaptive_cci.hpp"
#include "indicators/relative_strength/adaptive_rsi.hpp"
#include "indicators/relative_strength/anchored_rsi.hpp"
#include "indicators/relative_strength/cci.hpp"
#include "indicators/relative_strength/connors_rsi.hpp"
#include "indicators/relative_strength/ehlers_stochastic.hpp"
#include "indicators/relative_strength/fisher_rsi.hpp"
#include "indicators/relative_strength/kase_permission_stochastic.hpp"
#include "indicators/relative_strength/laguerre_rsi.hpp"
#include "indicators/relative_strength/rmi.hpp"
#include "indicators/relative_strength/rsi.hpp"
#include "indicators/relative_strength/rsx.hpp"
#include "indicators/relative_strength/smi.hpp"
#include "indicators/relative_strength/stoch_rsi.hpp"
#include "indicators/relative_strength/stochastic.hpp"
#include "indicators/relative_strength/stochastic_cci.hpp"
#include "indicators/relative_strength/williams_r.hpp"
