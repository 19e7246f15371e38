#pragma once
// The DeMark family: sequential setup and countdown counts, the levels of
// completed setups, a swing-wave count, oscillators, a midpoint average, a
// range projection and one- and two-bar price patterns.

#include "indicators/demark/td_combo.hpp"
#include "indicators/demark/td_countdown.hpp"
#include "indicators/demark/td_d_wave.hpp"
#include "indicators/demark/td_demarker.hpp"
#include "indicators/demark/td_lines.hpp"
#include "indicators/demark/td_moving_average.hpp"
#include "indicators/demark/td_patterns.hpp"
#include "indicators/demark/td_pressure.hpp"
#include "indicators/demark/td_range_projection.hpp"
#include "indicators/demark/td_rei.hpp"
#include "indicators/demark/td_risk_level.hpp"
#include "indicators/demark/td_sequential.hpp"
#include "indicators/demark/td_setup.hpp"
