#pragma once
// Pivot points, Fibonacci swing tools, Murrey math lines and the Andrews
// pitchfork.

#include "indicators/levels/andrews_pitchfork.hpp"
#include "indicators/levels/fib_swing_tools.hpp"
#include "indicators/levels/murrey_math_lines.hpp"
#include "indicators/levels/pivot_points.hpp"
