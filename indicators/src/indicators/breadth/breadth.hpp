#pragma once
// The market breadth family: indicators over the bar's cross-section of a
// universe of instruments.

#include "indicators/breadth/breadth_lines.hpp"
#include "indicators/breadth/breadth_snapshots.hpp"
#include "indicators/breadth/breadth_thrust.hpp"
#include "indicators/breadth/high_low_index.hpp"
#include "indicators/breadth/mcclellan_oscillator.hpp"
#include "indicators/breadth/mcclellan_summation_index.hpp"
