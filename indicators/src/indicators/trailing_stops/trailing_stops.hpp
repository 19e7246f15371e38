#pragma once
// The trailing-stop and reversal family: volatility-band trends, parabolic
// stop-and-reverse systems, range, percentage and step stops, and swing and
// line-break reversal trackers.

#include "indicators/trailing_stops/atr_ratchet.hpp"
#include "indicators/trailing_stops/atr_trailing_stop.hpp"
#include "indicators/trailing_stops/chande_kroll_stop.hpp"
#include "indicators/trailing_stops/chandelier_exit.hpp"
#include "indicators/trailing_stops/donchian_stop.hpp"
#include "indicators/trailing_stops/elder_safe_zone.hpp"
#include "indicators/trailing_stops/hi_lo_activator.hpp"
#include "indicators/trailing_stops/kase_dev_stop.hpp"
#include "indicators/trailing_stops/modified_ma_stop.hpp"
#include "indicators/trailing_stops/new_price_lines.hpp"
#include "indicators/trailing_stops/nrtr.hpp"
#include "indicators/trailing_stops/percentage_trailing_stop.hpp"
#include "indicators/trailing_stops/pivot_reversal.hpp"
#include "indicators/trailing_stops/psar.hpp"
#include "indicators/trailing_stops/renko_trailing_stop.hpp"
#include "indicators/trailing_stops/sar_ext.hpp"
#include "indicators/trailing_stops/step_trailing_stop.hpp"
#include "indicators/trailing_stops/super_trend.hpp"
#include "indicators/trailing_stops/three_line_break.hpp"
#include "indicators/trailing_stops/time_based_stop.hpp"
#include "indicators/trailing_stops/volty_stop.hpp"
#include "indicators/trailing_stops/yoyo_exit.hpp"
#include "indicators/trailing_stops/zig_zag.hpp"
