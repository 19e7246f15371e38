/*
 * Gives the per-tick formula for each TickMeasure subclass; TickMeasure::push calls value on every
 * tick and keeps no state.
 */
#include "indicators/derivatives/tick_ratios.hpp"

namespace ostrel {

double FundingRate::value(const ValidDerivativesTick& t) { return t.funding_rate; }

double FundingBasis::value(const ValidDerivativesTick& t) {
  // For example, mark 101 with index 100 gives 0.01.
  return (t.mark_price - t.index_price) / t.index_price;
}

double PerpetualPremiumIndex::value(const ValidDerivativesTick& t) {
  return (t.mark_price - t.index_price) / t.index_price;
}

double TermStructureBasis::value(const ValidDerivativesTick& t) {
  return (t.futures_price - t.index_price) / t.index_price;
}

double CalendarSpread::value(const ValidDerivativesTick& t) {
  // Unlike the basis measures, this one divides by the mark price rather than the index.
  return (t.futures_price - t.mark_price) / t.mark_price;
}

double OiToVolumeRatio::value(const ValidDerivativesTick& t) {
  // For example, OI 500 with buy volume 60 and sell volume 40 gives 5.
  return t.open_interest / (t.taker_buy_volume + t.taker_sell_volume);
}

// For example, a long size of 3 and a short size of 2 give 1.5.
double LongShortRatio::value(const ValidDerivativesTick& t) { return t.long_size / t.short_size; }

double TakerBuySellRatio::value(const ValidDerivativesTick& t) {
  // For example, 60 bought against 40 sold gives 1.5.
  return t.taker_buy_volume / t.taker_sell_volume;
}

}  // namespace ostrel
