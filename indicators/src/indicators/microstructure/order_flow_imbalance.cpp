/*
 * Tracks the best bid and ask across consecutive books and turns each change into a signed size
 * event kept in a window of the last n events. The first book only sets the baseline, so answers
 * start with book n + 1.
 */
#include "indicators/microstructure/order_flow_imbalance.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<OrderFlowImbalance, IndicatorError> OrderFlowImbalance::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return OrderFlowImbalance(n);
}

OrderFlowImbalance::OrderFlowImbalance(uint64_t n) : events_(n, 1) {}

std::optional<double> OrderFlowImbalance::push(const ValidOrderBook& book) {
  const ValidLevel& bid = book.bids[0];
  const ValidLevel& ask = book.asks[0];
  if (!has_previous_) {
    bid_ = bid;
    ask_ = ask;
    has_previous_ = true;
    return std::nullopt;
  }
  // Bid rising counts the new size, falling removes the old size, unchanged counts the difference.
  // Example: bid stays at 100, size 5→8 gives +3. The ask mirrors this and is subtracted.
  const double bid_flow = (bid.price >= bid_.price ? bid.size : 0.0) - (bid.price <= bid_.price ? bid_.size : 0.0);
  const double ask_flow = (ask.price <= ask_.price ? ask.size : 0.0) - (ask.price >= ask_.price ? ask_.size : 0.0);
  events_.push(bid_flow - ask_flow);
  bid_ = bid;
  ask_ = ask;
  if (!events_.full()) return std::nullopt;
  return events_.sum();
}

uint64_t OrderFlowImbalance::warmup_period() const { return events_.window().capacity() + 1; }

}  // namespace ostrel
