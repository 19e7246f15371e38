#pragma once
// The backtest engine: one per run. Built from a spec and a capital, stepped
// once per bar, finished once into a Report.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "bar_feeds.hpp"
#include "error.hpp"
#include "indicator_factory.hpp"
#include "records.hpp"
#include "report.hpp"
#include "spec.hpp"

namespace ostrel {

struct EngineEvent;

class BacktestEngine {
 public:
  struct State;

  // Validates the spec, builds its indicators in byte order of their names
  // and sizes the history from the rules' lookbacks.
  static BacktestResult<BacktestEngine> create(StrategySpec spec, double capital,
                                               const IndicatorFactory& factory = create_indicator);

  BacktestEngine(BacktestEngine&&) noexcept;
  BacktestEngine& operator=(BacktestEngine&&) noexcept;
  ~BacktestEngine();

  // One bar. A failure at the feed-requirement check leaves the engine
  // unchanged.
  Status step(const Candle& candle, const BarFeeds& feeds);

  // Room for the equity points of `bars` more bars, taken at once: for a
  // caller that holds all its candles in memory (never from a count it was
  // merely told), so that the list is not grown and copied on the way.
  void reserve_bars(size_t bars);

  // Closes an open position with reason "end" and reduces the run to a report.
  Report finish() &&;

  // A copy for a trial step: the whole state but for the closed trades and
  // the equity points so far, which a step only appends to. None when an
  // indicator cannot be copied.
  std::optional<BacktestEngine> fork();

  // The state the bar step reads and writes, for a caller that shows it.
  const State& state() const { return *state_; }
  // Where the bar step records its events from here on; nullptr for none.
  void record_events(std::vector<EngineEvent>* sink);

  uint64_t bars() const;
  std::span<const EquityPoint> equity() const;
  size_t num_trades() const;

 private:
  explicit BacktestEngine(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace ostrel
