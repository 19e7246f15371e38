#pragma once
// Trend strength and direction: the directional-movement family, Aroon,
// Vortex, range-efficiency measures and regression-based trend gauges.

#include "indicators/trend/adx.hpp"
#include "indicators/trend/adxr.hpp"
#include "indicators/trend/aroon.hpp"
#include "indicators/trend/aroon_oscillator.hpp"
#include "indicators/trend/choppiness_index.hpp"
#include "indicators/trend/dx.hpp"
#include "indicators/trend/minus_di.hpp"
#include "indicators/trend/minus_dm.hpp"
#include "indicators/trend/plus_di.hpp"
#include "indicators/trend/plus_dm.hpp"
#include "indicators/trend/polarized_fractal_efficiency.hpp"
#include "indicators/trend/rwi.hpp"
#include "indicators/trend/trend_strength_index.hpp"
#include "indicators/trend/ttm_trend.hpp"
#include "indicators/trend/vertical_horizontal_filter.hpp"
#include "indicators/trend/vortex.hpp"
