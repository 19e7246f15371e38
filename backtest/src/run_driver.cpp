/*
 * Runs whole backtests over a candle series. Each public entry point first makes the same checks:
 * the spec is validated, the feeds it needs must be present, and the candle count must be nonzero.
 * It then gives one bar loop two accessors, one returning the candle at an index and one returning
 * the feeds at that index. The loop steps a BacktestEngine and finishes it into a Report. Candles
 * come either from a span of records or from CandleColumns, where each Candle is built from the
 * columns only when its bar is stepped. Request runs also check that each feed list they carry has
 * one entry per candle. The string-returning entry points render the Report with write_report, and
 * the _report variants hand it back unwritten.
 */
#include "run_driver.hpp"

#include <algorithm>
#include <string>

#include "bar_feeds.hpp"
#include "documents.hpp"
#include "engine.hpp"
#include "feed_requirements.hpp"
#include "interruption.hpp"
#include "report_writer.hpp"
#include "spec_validation.hpp"

namespace ostrel {

namespace {

// The checks both drivers make before the first bar, in order: the spec, the
// feeds it needs, the candles.
Status check_before_first_bar(const StrategySpec& spec, bool has_books, bool has_derivs,
                              size_t candles) {
  // The spec is checked before the feeds, so a spec that is both invalid and short of feeds
  // reports only the spec error.
  if (Status invalid = validate_spec(spec)) return invalid;
  if (Status unmet = check_feed_requirements(spec, has_books, has_derivs)) return unmet;
  // Refusing an empty series here means run_bars never creates an engine for zero bars.
  if (candles == 0) return BacktestError::invalid_input("no candles");
  return std::nullopt;
}

template <class T>
Status check_feed_length(const char* feed, const std::optional<std::vector<T>>& list, size_t n) {
  // An absent list passes. A present one must have exactly n entries: 9 books for 10 candles fails
  // with "books feed length 9 does not match 10 candles".
  if (!list || list->size() == n) return std::nullopt;
  return BacktestError::invalid_input(std::string(feed) + " feed length " +
                                      std::to_string(list->size()) + " does not match " +
                                      std::to_string(n) + " candles");
}

Status check_feed_lengths(const RunRequest& q, size_t n) {
  // The lists are checked in a fixed order and the first mismatch is the one reported.
  if (Status s = check_feed_length("reference", q.reference, n)) return s;
  if (Status s = check_feed_length("derivs", q.derivs, n)) return s;
  if (Status s = check_feed_length("books", q.books, n)) return s;
  if (Status s = check_feed_length("trades", q.trades, n)) return s;
  return check_feed_length("sections", q.sections, n);
}

// Steps every candle with the feeds of its index and finishes the run. The
// candles are all in memory, so the equity list takes its size at once. A
// request to stop is looked at between blocks of bars.
template <class CandleAt, class FeedsOf>
BacktestResult<Report> run_bars(StrategySpec spec, size_t count, double capital,
                                CandleAt candle_at, FeedsOf feeds_of) {
  const InterruptWatch watch;
  auto engine = BacktestEngine::create(std::move(spec), capital);
  if (!engine) return std::move(engine).error();
  engine->reserve_bars(count);
  // The stop request is polled only at the start of each block of kInterruptCheckBars bars, so a
  // request made mid-block takes effect at the next boundary. An interrupted run returns an error,
  // not a partial report.
  for (size_t first = 0; first < count; first += kInterruptCheckBars) {
    if (watch.requested()) return BacktestError::interrupted();
    const size_t end = std::min(count, first + kInterruptCheckBars);
    for (size_t k = first; k < end; ++k) {
      // The first failing step ends the run with that step's error, and finish is never called.
      if (Status failed = engine->step(candle_at(k), feeds_of(k))) return std::move(*failed);
    }
  }
  return std::move(engine).value().finish();
}

// An engine or check error passes through as is; only a finished report is rendered.
BacktestResult<std::string> written(BacktestResult<Report> report) {
  if (!report) return std::move(report).error();
  return write_report(report.value());
}

// Gives empty feeds for every bar; candle-only and column runs pass it as their feed accessor.
BarFeeds no_feeds(size_t) { return BarFeeds{}; }

Candle candle_of(const CandleColumns& c, size_t k) {
  // Bar k reads index k of every column, so each column must hold at least as many entries as the
  // count the caller took from open.
  return Candle{c.time[k], c.open[k], c.high[k], c.low[k], c.close[k], c.volume[k]};
}

// The checks and the run of a request whose n candles come from `candle_at`.
template <class CandleAt>
BacktestResult<Report> run_request_bars(RunRequest& request, size_t n, CandleAt candle_at) {
  // Only whether the books and derivs lists exist is passed on. A present but empty list counts as
  // present, and it then fails the length check because n is never 0 past this point.
  if (Status s = check_before_first_bar(request.spec, request.books.has_value(),
                                        request.derivs.has_value(), n)) {
    return std::move(*s);
  }
  if (Status s = check_feed_lengths(request, n)) return std::move(*s);
  // The spec is moved out only after the checks have read it. The feed lambda holds request by
  // reference, so the caller's request must outlive the loop.
  StrategySpec spec = std::move(request.spec);
  return run_bars(std::move(spec), n, request.capital, candle_at,
                  [&request](size_t k) { return bar_feeds(request, k); });
}

}  // namespace

BacktestResult<std::string> run_candles(StrategySpec spec, std::span<const Candle> candles,
                                        double capital) {
  // Both feeds are reported absent, so a spec that needs order books or derivatives fails here.
  if (Status s = check_before_first_bar(spec, false, false, candles.size())) return std::move(*s);
  return written(run_bars(std::move(spec), candles.size(), capital,
                          [candles](size_t k) { return candles[k]; }, no_feeds));
}

BacktestResult<Report> run_columns_report(StrategySpec spec, const CandleColumns& c,
                                          double capital) {
  // The series length is taken from the open column alone.
  const size_t n = c.open.size();
  if (Status s = check_before_first_bar(spec, false, false, n)) return std::move(*s);
  return run_bars(std::move(spec), n, capital, [&c](size_t k) { return candle_of(c, k); },
                  no_feeds);
}

BacktestResult<Report> run_request_report(RunRequest request) {
  // The span views the request's own candle list; request stays alive in this frame for the whole
  // run.
  const std::span<const Candle> candles = request.candles;
  return run_request_bars(request, candles.size(), [candles](size_t k) { return candles[k]; });
}

BacktestResult<Report> run_request_report(RunRequest request, const CandleColumns& columns) {
  // The request's candle list is ignored, and its feed lists are checked against the length of the
  // open column.
  return run_request_bars(request, columns.open.size(),
                          [&columns](size_t k) { return candle_of(columns, k); });
}

BacktestResult<std::string> run_request(RunRequest request) {
  return written(run_request_report(std::move(request)));
}

BacktestResult<std::string> run_request_text(std::string_view request_json) {
  // A document that fails to read returns its error before any check or bar runs.
  auto request = read_run_request_document(request_json);
  if (!request) return std::move(request).error();
  return run_request(std::move(request).value());
}

}  // namespace ostrel
