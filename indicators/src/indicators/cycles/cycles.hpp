#pragma once
// The cycle-filter family: two-pole smoothers, high-pass, band-pass and
// roofing filters, decyclers, Hilbert-transform cycle and phase measures,
// sine-wave and trend-flex indicators and an empirical mode decomposition.

#include "indicators/cycles/adaptive_cycle.hpp"
#include "indicators/cycles/adaptive_laguerre_filter.hpp"
#include "indicators/cycles/autocorrelation_periodogram.hpp"
#include "indicators/cycles/bandpass_filter.hpp"
#include "indicators/cycles/cybernetic_cycle.hpp"
#include "indicators/cycles/decycler.hpp"
#include "indicators/cycles/decycler_oscillator.hpp"
#include "indicators/cycles/empirical_mode_decomposition.hpp"
#include "indicators/cycles/even_better_sinewave.hpp"
#include "indicators/cycles/highpass_filter.hpp"
#include "indicators/cycles/hilbert_dominant_cycle.hpp"
#include "indicators/cycles/ht_dc_phase.hpp"
#include "indicators/cycles/ht_phasor.hpp"
#include "indicators/cycles/ht_trend_mode.hpp"
#include "indicators/cycles/instantaneous_trendline.hpp"
#include "indicators/cycles/reflex.hpp"
#include "indicators/cycles/roofing_filter.hpp"
#include "indicators/cycles/sine_wave.hpp"
#include "indicators/cycles/super_smoother.hpp"
#include "indicators/cycles/trendflex.hpp"
