#pragma once
// The chart pattern family: harmonic, reversal and continuation patterns
// recognised on 5 % swings, scored +1 (bullish), -1 (bearish) or 0 on the bar
// that confirms the pattern's last swing.

#include "indicators/chart_patterns/continuation_patterns.hpp"
#include "indicators/chart_patterns/harmonic_patterns.hpp"
#include "indicators/chart_patterns/reversal_patterns.hpp"
