/*
 * Computes one number per order-book snapshot with no state carried between pushes: the quoted
 * spread, the size-weighted microprice, the bid-ask size imbalance over one, n or all levels, and
 * the depth slope. Two file-local helpers are shared by these measures. book_mid gives the
 * best-level midpoint used by the spread, the microprice fallback and the depth slope.
 * book_imbalance_over serves all three imbalance classes, which differ only in how many levels
 * they pass.
 */
#include "indicators/microstructure/book_measures.hpp"

#include <cstddef>
#include <span>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

namespace {

// Reads index 0 of both sides, so callers rely on the book having a best bid and a best ask.
double book_mid(const ValidOrderBook& book) { return midpoint(book.bids[0].price, book.asks[0].price); }

// (B − A)/(B + A) over the first `levels` of each side; 0 without size.
double book_imbalance_over(const ValidOrderBook& book, size_t levels) {
  double b = 0.0;
  double a = 0.0;
  // A side shorter than levels simply contributes every level it has.
  for (size_t i = 0; i < book.bids.size() && i < levels; ++i) b += book.bids[i].size;
  for (size_t i = 0; i < book.asks.size() && i < levels; ++i) a += book.asks[i].size;
  const double total = b + a;
  return total > 0.0 ? (b - a) / total : 0.0;
}

// Least-squares slope (with intercept) of the cumulative size against the
// distance from the mid, best level first; 0 when all distances are equal.
double depth_slope_of_side(std::span<const ValidLevel> levels, double mid, bool bid_side) {
  // Only called by DepthSlope after it checks both sides have at least 2 levels, so count is never
  // 0 here.
  const double count = static_cast<double>(levels.size());
  double sum_x = 0.0;
  double sum_y = 0.0;
  double cumulative = 0.0;
  for (const ValidLevel& level : levels) {
    cumulative += level.size;
    // Distance is measured outward from the mid on each side, so levels further from the touch
    // have larger x on both bid and ask.
    sum_x += bid_side ? mid - level.price : level.price - mid;
    sum_y += cumulative;
  }
  const double mean_x = sum_x / count;
  const double mean_y = sum_y / count;
  double sxy = 0.0;
  double sxx = 0.0;
  // The second pass rebuilds the same cumulative sizes so each y can be centred on the mean found
  // in the first pass.
  cumulative = 0.0;
  for (const ValidLevel& level : levels) {
    cumulative += level.size;
    const double dx = (bid_side ? mid - level.price : level.price - mid) - mean_x;
    sxy += dx * (cumulative - mean_y);
    sxx += dx * dx;
  }
  return sxx == 0.0 ? 0.0 : sxy / sxx;
}

}  // namespace

Result<QuotedSpread, IndicatorError> QuotedSpread::create() { return QuotedSpread(); }

std::optional<double> QuotedSpread::push(const ValidOrderBook& book) {
  // Example: bid 99, ask 101 gives mid 100, so 2 / 100 × 10000 = 200 basis points.
  return (book.asks[0].price - book.bids[0].price) / book_mid(book) * 10000.0;
}

uint64_t QuotedSpread::warmup_period() const { return 1; }

Result<Microprice, IndicatorError> Microprice::create() { return Microprice(); }

std::optional<double> Microprice::push(const ValidOrderBook& book) {
  const ValidLevel& bid = book.bids[0];
  const ValidLevel& ask = book.asks[0];
  const double total = bid.size + ask.size;
  // The negated test also sends a NaN total to the mid, not only zero size.
  if (!(total > 0.0)) return book_mid(book);
  // Each price is weighted by the other side's size. Example: bid 100 size 3, ask 102 size 1 gives
  // (3·102 + 1·100)/4 = 101.5, pulled toward the ask by the heavier bid.
  return (bid.size * ask.price + ask.size * bid.price) / total;
}

uint64_t Microprice::warmup_period() const { return 1; }

Result<OrderBookImbalanceTop1, IndicatorError> OrderBookImbalanceTop1::create() {
  return OrderBookImbalanceTop1();
}

std::optional<double> OrderBookImbalanceTop1::push(const ValidOrderBook& book) {
  return book_imbalance_over(book, 1);
}

uint64_t OrderBookImbalanceTop1::warmup_period() const { return 1; }

Result<OrderBookImbalanceTopN, IndicatorError> OrderBookImbalanceTopN::create(uint64_t levels) {
  if (auto error = check_window_length(levels)) return *error;
  return OrderBookImbalanceTopN(levels);
}

std::optional<double> OrderBookImbalanceTopN::push(const ValidOrderBook& book) {
  return book_imbalance_over(book, static_cast<size_t>(levels_));
}

uint64_t OrderBookImbalanceTopN::warmup_period() const { return 1; }

Result<OrderBookImbalanceFull, IndicatorError> OrderBookImbalanceFull::create() {
  return OrderBookImbalanceFull();
}

std::optional<double> OrderBookImbalanceFull::push(const ValidOrderBook& book) {
  // Passing the longer side's length makes every level of both sides count.
  return book_imbalance_over(book, book.bids.size() > book.asks.size() ? book.bids.size() : book.asks.size());
}

uint64_t OrderBookImbalanceFull::warmup_period() const { return 1; }

Result<DepthSlope, IndicatorError> DepthSlope::create() { return DepthSlope(); }

std::optional<double> DepthSlope::push(const ValidOrderBook& book) {
  // A fitted slope needs at least two points per side; thinner books report 0 rather than no
  // value.
  if (book.bids.size() < 2 || book.asks.size() < 2) return 0.0;
  const double mid = book_mid(book);
  const double bid_slope = depth_slope_of_side(book.bids, mid, true);
  const double ask_slope = depth_slope_of_side(book.asks, mid, false);
  return (bid_slope + ask_slope) / 2.0;
}

uint64_t DepthSlope::warmup_period() const { return 1; }

}  // namespace ostrel
