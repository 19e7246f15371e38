/*
 * Runs trade-print measures one print at a time in feed order, keeping state across bars where
 * needed. SignedVolume and CumulativeVolumeDelta need no window. TradeImbalance keeps paired buy
 * and sell volume sums. Pin keeps side flags with an exact buy count. TradeSignAutocorrelation
 * keeps signs with an exact sum of neighbour products. The windowed measures return the answer
 * after the bar's last print that had a full window.
 */
#include "indicators/microstructure/trade_flow.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<SignedVolume, IndicatorError> SignedVolume::create() { return SignedVolume(); }

std::optional<double> SignedVolume::push(std::span<const ValidTradePrint> trades) {
  if (trades.empty()) return std::nullopt;
  // Earlier prints of the bar are ignored; only the last one is reported.
  return trade_sign(trades.back()) * trades.back().size;
}

uint64_t SignedVolume::warmup_period() const { return 1; }

Result<CumulativeVolumeDelta, IndicatorError> CumulativeVolumeDelta::create() { return CumulativeVolumeDelta(); }

std::optional<double> CumulativeVolumeDelta::push(std::span<const ValidTradePrint> trades) {
  if (trades.empty()) return std::nullopt;
  // Accumulates over every print of every bar since construction, with no window.
  for (const ValidTradePrint& t : trades) total_ += trade_sign(t) * t.size;
  return total_;
}

uint64_t CumulativeVolumeDelta::warmup_period() const { return 1; }

Result<TradeImbalance, IndicatorError> TradeImbalance::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return TradeImbalance(n);
}

std::optional<double> TradeImbalance::push(std::span<const ValidTradePrint> trades) {
  std::optional<double> answer;
  for (const ValidTradePrint& t : trades) {
    const bool buy = t.side == Side::Buy;
    buys_.push(buy ? t.size : 0.0);
    sells_.push(buy ? 0.0 : t.size);
    // Both windows receive one value per print, so checking one covers both.
    if (!buys_.full()) continue;
    const double b = buys_.sum();
    const double s = sells_.sum();
    const double total = b + s;
    // A full window with zero total volume leaves the previous answer of this bar, if any.
    if (total > 0.0) answer = (b - s) / total;
  }
  return answer;
}

uint64_t TradeImbalance::warmup_period() const { return buys_.window().capacity(); }

Result<Pin, IndicatorError> Pin::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Pin(n);
}

std::optional<double> Pin::push(std::span<const ValidTradePrint> trades) {
  std::optional<double> answer;
  const uint64_t n = sides_.capacity();
  for (const ValidTradePrint& t : trades) {
    const bool buy = t.side == Side::Buy;
    // The oldest flag is removed from the count before the push evicts it.
    if (sides_.full()) buys_ -= sides_.oldest();
    sides_.push(buy ? 1 : 0);
    buys_ += buy ? 1 : 0;
    if (!sides_.full()) continue;
    // Example: n = 5 with 4 buys gives |8 − 5| / 5 = 0.6; an even split gives 0.
    const double excess = std::fabs(2.0 * static_cast<double>(buys_) - static_cast<double>(n));
    answer = excess / static_cast<double>(n);
  }
  return answer;
}

uint64_t Pin::warmup_period() const { return sides_.capacity(); }

Result<TradeSignAutocorrelation, IndicatorError> TradeSignAutocorrelation::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "trade-sign autocorrelation needs period >= 2")) return *error;
  return TradeSignAutocorrelation(n);
}

std::optional<double> TradeSignAutocorrelation::push(std::span<const ValidTradePrint> trades) {
  std::optional<double> answer;
  // A window of n signs holds n − 1 neighbouring pairs, the denominator.
  const double pairs = static_cast<double>(signs_.capacity() - 1);
  for (const ValidTradePrint& t : trades) {
    const int8_t sign = t.side == Side::Buy ? 1 : -1;
    // The pair made by the two oldest signs leaves with the oldest.
    if (signs_.full()) products_ -= signs_[0] * signs_[1];
    // Adds the pair formed by the current newest sign and the incoming one. Example, n = 3 with
    // signs +, +, −: products 1 − 1 = 0, so 0 / 2 = 0.
    if (signs_.size() > 0) products_ += signs_.newest() * sign;
    signs_.push(sign);
    if (signs_.full()) answer = static_cast<double>(products_) / pairs;
  }
  return answer;
}

uint64_t TradeSignAutocorrelation::warmup_period() const { return signs_.capacity(); }

}  // namespace ostrel
