#pragma once
// The benchmarks' strategy: an Sma(10)/Sma(30) crossover, long only, all of
// the equity per trade, 5 bps taker fee, fixed-bps slippage.

#include "../backtest/tests/test_specs.hpp"
#include "spec.hpp"

namespace ostrel::bench {

inline StrategySpec crossover_spec(double slippage_bps = 0.0) {
  using namespace ostrel::testing;
  StrategySpec spec =
      base_spec(cross_above(key("fast"), key("slow")), cross_below(key("fast"), key("slow")));
  spec.indicators["fast"] = IndicatorSpec{"Sma", {10}, {}};
  spec.indicators["slow"] = IndicatorSpec{"Sma", {30}, {}};
  spec.sizing = Sizing{SizingKind::FixedFraction, 1.0, 0};
  spec.costs.taker_bps = 5;
  spec.costs.slippage = Slippage{SlippageKind::FixedBps, slippage_bps};
  return spec;
}

}  // namespace ostrel::bench
