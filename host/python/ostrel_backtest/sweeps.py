"""Parameter sweeps, walk-forward tests and runs over a universe of instruments.

`optimize` runs one strategy over every combination of a grid (or a reproducible random
sample of it), `walk_forward` optimises on rolling training windows and runs the best on the
window after each, `backtest_many` runs one strategy over many instruments. The work runs on a
thread pool of this machine (the engine runs without the interpreter lock) or, given a
`dask.distributed.Client`, on the cluster's workers: the data goes to each worker once and
each task runs a batch of combinations. The results are the same wherever they run.
"""

import difflib
import itertools
import json
import math
import os
import random
import re
import sys
import threading
import time
import warnings
from concurrent.futures import ThreadPoolExecutor
from typing import Any, List

import numpy as np

from . import _results
from .checker import _check
from .documents import read_strategy
from .refusals import explain_run_error, raise_failure
from .results import Result, StrategyWarning, _candles, _strategy, candle_figures

try:
    import pandas as pd
except ImportError:  # pragma: no cover - the tests run with pandas
    pd = None

__all__ = ["optimize", "walk_forward", "backtest_many", "Optimization", "Universe"]

_STEP = re.compile(r"([^.\[\]]+)|\[(-?\d+)\]")


def _path_steps(path: str) -> List[Any]:
    """"indicators.fast.params[0]" -> ["indicators", "fast", "params", 0]."""
    steps, at = [], 0
    for m in _STEP.finditer(path):
        gap = path[at:m.start()]
        if gap not in ("", "."):
            break
        steps.append(m.group(1) if m.group(1) is not None else int(m.group(2)))
        at = m.end()
    if not steps or at != len(path):
        raise ValueError(f"grid path {path!r}: expected names joined by '.' and [index] steps")
    return steps


def _set_path(doc, path, steps, value):
    """Sets the member at `steps` of `doc`. A missing object on the way is created (a member
    the strategy does not know is then the checker's finding); a list index must exist."""
    node = doc
    created = None  # the first part of the path the strategy does not have, and its parent

    def missing(step, fallback):
        if created is None:
            return ValueError(f"grid path {path!r}: {fallback}")
        part, members = created
        near = difflib.get_close_matches(part, members, n=1)
        return ValueError(f"grid path {path!r}: the strategy has no {part!r} there"
                          + (f"; did you mean {near[0]!r}?" if near else
                             f" (it has {', '.join(members) or 'no members'})"))

    for step, following in zip(steps[:-1], steps[1:]):
        if isinstance(node, dict) and isinstance(step, str):
            if step not in node:
                if created is None:
                    created = (step, [str(k) for k in node])
                if isinstance(following, int):
                    raise missing(step, f"the strategy has no list {step!r}")
                node[step] = {}
            node = node[step]
        elif isinstance(node, list) and isinstance(step, int) and -len(node) <= step < len(node):
            node = node[step]
        else:
            raise missing(step, f"the strategy has no {step!r} there")
    last = steps[-1]
    if isinstance(node, list) and isinstance(last, int):
        if not -len(node) <= last < len(node):
            raise ValueError(f"grid path {path!r}: index {last} is outside the list")
    elif not (isinstance(node, dict) and isinstance(last, str)):
        raise missing(last, f"the strategy has no {last!r} there")
    node[last] = value


def _plain(value):
    """numpy scalars as Python numbers, for the JSON document."""
    return value.item() if isinstance(value, np.generic) else value


class _Plan:
    """The base strategy and the grid's paths: builds each combination's document."""

    def __init__(self, strategy, grid):
        spec, text = _strategy(strategy)
        if spec is None:
            raise ValueError("the strategy is not valid JSON")
        if not isinstance(grid, dict) or not grid:
            raise ValueError("grid maps paths into the strategy to the values to try")
        self.text = text
        self.paths = list(grid)
        self.values = []
        for path in self.paths:
            values = [_plain(v) for v in grid[path]]
            if not values:
                raise ValueError(f"grid path {path!r} has no values")
            self.values.append(values)
        self.steps = [_path_steps(p) for p in self.paths]
        for steps, path in zip(self.steps, self.paths):  # every path must lead somewhere
            _set_path(json.loads(text), path, steps, self.values[self.paths.index(path)][0])

    def spec(self, combo):
        doc = json.loads(self.text)
        for path, steps, value in zip(self.paths, self.steps, combo):
            _set_path(doc, path, steps, value)
        return doc

    def combinations(self, constraint, method, max_tries, random_state):
        combos = itertools.product(*self.values)
        if constraint is not None:
            combos = (c for c in combos if constraint(dict(zip(self.paths, c))))
        if method == "grid":
            combos = list(combos)
            return combos if max_tries is None else combos[:max_tries]
        if method == "random":
            combos = list(combos)
            if max_tries is None:
                raise ValueError('method="random" needs max_tries')
            rng = random.Random(random_state)
            return rng.sample(combos, min(max_tries, len(combos)))
        raise ValueError(f'method is "grid" or "random", not {method!r}')


_STAT_NAMES = frozenset((
    "start", "end", "duration", "bar_spacing", "bars_per_year", "exposure_pct", "equity_final",
    "equity_peak", "return_pct", "buy_hold_return_pct", "cagr_pct", "volatility_ann_pct",
    "sharpe_ann", "sortino_ann", "calmar_ann", "max_drawdown_pct", "max_drawdown_duration",
    "avg_drawdown_pct", "num_trades", "win_rate_pct", "best_trade_pct", "worst_trade_pct",
    "avg_trade_pct", "max_trade_duration", "avg_trade_duration", "profit_factor", "expectancy",
    "sqn", "fees_paid", "pnl", "sharpe", "sortino", "calmar", "max_drawdown", "win_rate"))


def _unknown_statistic(name):
    near = difflib.get_close_matches(str(name), sorted(_STAT_NAMES), n=1)
    return ValueError(f"maximize: no statistic {name!r}"
                      + (f"; did you mean {near[0]!r}?" if near else "")
                      + f" The names (of Result.stats and Result.metrics): "
                      f"{', '.join(sorted(_STAT_NAMES))}; or give a callable of a Result")


def _dask_result(future):
    """The future's result; a task cancelled because the cluster lost every worker able to
    run it is said in words (dask raises a bare CancelledError)."""
    try:
        return future.result()
    except BaseException as error:
        if type(error).__name__ not in ("CancelledError", "FutureCancelledError"):
            raise
        raise RuntimeError("the Dask cluster cancelled a task: every worker that could run it "
                           "was lost (stopped, crashed or out of memory); check the cluster "
                           "and run again") from error


def _score(result, maximize):
    if callable(maximize):
        value = maximize(result)
    else:
        stats = result._stats if result._stats is not None else result._compute_stats()
        result._stats = stats
        if maximize in stats:
            value = stats[maximize]
        elif maximize in result.metrics:
            value = result.metrics[maximize]
        else:
            raise _unknown_statistic(maximize)
    try:
        value = float(value)
    except (TypeError, ValueError):
        return float("nan")
    return value


def _run_batch(candles, scan, plan, combos, maximize, capital, stop=None):
    """Runs each combination without its equity curve: (rows, skipped). A row is the
    combination's values, its statistics and its score; a skipped entry its values and the
    checker's findings about the strategy (or the engine's refusal). A set `stop` event ends
    the batch before its next combination."""
    rows, skipped = [], []
    figures = candle_figures(candles)
    for combo in combos:
        if stop is not None and stop.is_set():
            break
        spec = plan.spec(combo)
        findings = [f for f in _check(spec, candles, scan, capital=capital) if not f.path.startswith("data")]
        params = dict(zip(plan.paths, combo))
        if findings:
            skipped.append({**params, "findings": [f"{f.path}: {f}" for f in findings]})
            continue
        try:
            raw = _results.run_columns(candles["open"], candles["high"], candles["low"],
                                       candles["close"], candles["volume"], candles["time"],
                                       json.dumps(spec, allow_nan=False), capital, equity=False)
        except ValueError as error:  # refused by the engine: listed as the checker's are
            skipped.append({**params, "findings": [f"engine: {error}"]})
            continue
        result = Result(raw, candles, spec, figures)
        score = _score(result, maximize)
        stats = result._stats if result._stats is not None else result._compute_stats()
        extra = {k: v for k, v in result.metrics.items() if k not in stats}
        rows.append({**params, "score": score, **stats, **extra})
    return rows, skipped


class _Progress:
    """Combinations done, rate and time left on one terminal line; silent elsewhere."""

    def __init__(self, total, enabled, stream=None):
        self.stream = stream or sys.stderr
        isatty = getattr(self.stream, "isatty", None)
        self.on = bool(enabled) and total > 0 and callable(isatty) and isatty()
        self.total, self.done, self.start, self.shown = total, 0, time.monotonic(), 0.0

    def advance(self, n):
        self.done += n
        if not self.on:
            return
        now = time.monotonic()
        if now - self.shown < 0.2 and self.done < self.total:
            return
        self.shown = now
        elapsed = max(now - self.start, 1e-9)
        rate = self.done / elapsed
        left = (self.total - self.done) / rate if rate > 0 else float("inf")
        width = 30
        filled = int(width * self.done / self.total)
        self.stream.write(f"\r[{'#' * filled}{'.' * (width - filled)}] {self.done}/{self.total}"
                          f" {rate:.1f}/s {_clock(left)} left ")
        if self.done >= self.total:
            self.stream.write("\n")
        self.stream.flush()


def _clock(seconds):
    if not math.isfinite(seconds):
        return "--:--"
    seconds = int(round(seconds))
    return f"{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}" if seconds >= 3600 \
        else f"{seconds // 60:02d}:{seconds % 60:02d}"


def _batches(items, count):
    size = max(1, math.ceil(len(items) / count))
    return [items[i:i + size] for i in range(0, len(items), size)]


def _workers(workers):
    if workers is None:
        return os.cpu_count() or 1
    workers = int(workers)
    if workers < 1:
        raise ValueError("workers must be at least 1")
    return workers


def _on_threads(tasks, workers, done):
    """Calls each task with a stop event on a pool of `workers` threads, and done(i, value)
    with its value, in order. An exception here (Ctrl-C among them) cancels the queued tasks
    and sets the event for the running ones before it propagates; a run inside the engine
    stops at Ctrl-C by itself."""
    stop = threading.Event()
    pool = ThreadPoolExecutor(max_workers=workers)
    try:
        futures = [pool.submit(task, stop) for task in tasks]
        for i, future in enumerate(futures):
            done(i, future.result())
    except BaseException:
        stop.set()
        pool.shutdown(wait=True, cancel_futures=True)
        raise
    pool.shutdown(wait=True)


def _on_dask(client, futures, done):
    """done(i, value) for each of `futures` (a dict from future to index), in order; an
    exception here (Ctrl-C among them) cancels those still queued or running."""
    try:
        for future, i in futures.items():
            done(i, _dask_result(future))
    except BaseException:
        client.cancel(list(futures))
        raise


def _map_batches(fn, data, shared, batches, workers, client, progress):
    """fn(data, *shared, batch) for each batch, in order: on `client`'s workers (`data`
    scattered to them once), on a thread pool sharing `data`, or in this thread with one
    worker."""
    out = [None] * len(batches)
    shared = (data,) + tuple(shared)

    def done(i, value):
        out[i] = value
        progress.advance(len(batches[i]))

    if client is not None:
        held = client.scatter(data, broadcast=True)
        _on_dask(client, {client.submit(fn, held, *shared[1:], b, pure=False): i
                          for i, b in enumerate(batches)}, done)
    elif workers == 1:
        for i, b in enumerate(batches):
            done(i, fn(*shared, b))
    else:
        _on_threads([lambda stop, b=b: fn(*shared, b, stop=stop) for b in batches], workers,
                    done)
    return out


class Optimization:
    """The outcome of `optimize`: `table` (every combination run, best first: its values, its
    score and its statistics), `skipped` (combinations the checker refused, with its
    findings), `best_params`, `best` (the best combination's `Result`, with its equity curve)
    and `heatmap(x, y)`."""

    def __init__(self, table, skipped, params, best, best_params, maximize):
        self.table = table
        self.skipped = skipped
        self.params = params
        self.best = best
        self.best_params = best_params
        self.maximize = maximize

    def __repr__(self):
        return (f"<Optimization {len(self.table)} combinations, {len(self.skipped)} skipped, "
                f"best {self.best_params}>")

    def heatmap(self, x, y, value="score"):
        """`value` (the score by default) over two of the grid's paths: a DataFrame with `y`
        as its index and `x` as its columns; where other paths vary too, the best of them."""
        if x == y:
            raise ValueError(f"heatmap needs two different paths of the grid, got {x!r} twice "
                             f"(the grid's paths: {', '.join(self.params)})")
        for p in (x, y):
            if p not in self.params:
                raise ValueError(f"{p!r} is not a path of the grid ({', '.join(self.params)})")
        table = self.table
        data = table[[x, y, value]].copy()
        data[value] = data[value].astype(float)
        return data.pivot_table(index=y, columns=x, values=value, aggfunc="max")


def optimize(data, strategy, grid, *, maximize="sharpe", constraint=None, method="grid",
             max_tries=None, random_state=None, workers=None, client=None, capital=10000.0,
             progress=True):
    """Runs `strategy` over `data` for every combination of `grid` and returns an
    `Optimization`, its table best first.

    `grid` maps paths into the strategy ("indicators.fast.params[0]", "risk.stop_loss_pct")
    to the values to try. `constraint(params)` (params: path -> value) keeps a combination
    when true. `method="random"` runs `max_tries` combinations drawn with `random_state`.
    `maximize` names a statistic of `Result.stats` (or of `Result.metrics`) or is a callable of
    a `Result` (run without its equity curve). Each combination is checked first (`check`):
    one with findings about the strategy is skipped and listed in `skipped`. The runs go to a
    pool of `workers` threads (default: the core count) or, given a `dask.distributed`
    `client`, to its workers. A progress bar is shown on a terminal unless `progress=False`."""
    if pd is None:
        raise ImportError("optimize() needs pandas")
    plan = _Plan(strategy, grid)
    candles, scan, notes = _candles(data)
    for note in notes:
        warnings.warn(f"data: {note}", StrategyWarning, stacklevel=2)
    for f in _check({"indicators": {}}, candles, scan):
        if f.path.startswith("data"):
            warnings.warn(f"{f.path}: {f}", StrategyWarning, stacklevel=2)
    if isinstance(maximize, str) and maximize not in _STAT_NAMES:
        raise _unknown_statistic(maximize)
    combos = plan.combinations(constraint, method, max_tries, random_state)
    workers = _workers(workers)
    count = 1 if (client is None and workers == 1) else (workers * 4 if client is None
                                                          else _dask_workers(client) * 4)
    batches = _batches(combos, count)
    bar = _Progress(len(combos), progress)
    parts = _map_batches(_run_batch_shared, candles, (scan, plan, maximize, capital), batches,
                         workers, client, bar) if combos else []
    rows = [r for part, _ in parts for r in part]
    skipped = [s for _, part in parts for s in part]
    table = pd.DataFrame(rows, columns=None if rows else plan.paths + ["score"])
    if len(table):
        # Best first; a NaN score last; ties in the grid's order.
        table = table.sort_values("score", ascending=False, na_position="last",
                                  kind="mergesort").reset_index(drop=True)
    best = best_params = None
    if len(table) and not math.isnan(table["score"].iloc[0]):
        best_params = {p: _plain(table[p].iloc[0]) for p in plan.paths}
        spec = plan.spec([best_params[p] for p in plan.paths])
        raw = _results.run_columns(candles["open"], candles["high"], candles["low"],
                                   candles["close"], candles["volume"], candles["time"],
                                   json.dumps(spec, allow_nan=False), capital, equity=True)
        best = Result(raw, candles, spec)
    skipped = pd.DataFrame(skipped, columns=None if skipped else plan.paths + ["findings"])
    return Optimization(table, skipped, plan.paths, best, best_params, maximize)


def _run_batch_shared(candles, scan, plan, maximize, capital, combos, stop=None):
    return _run_batch(candles, scan, plan, combos, maximize, capital, stop)


def _dask_workers(client):
    try:
        return max(1, len(client.scheduler_info()["workers"]))
    except Exception:  # noqa: BLE001 - a count is only a batching hint
        return 1


# ---- walk-forward ----

_EPS = 2.220446049250313e-16


def _joined_metrics(equity, pnl, capital):
    """The report's metrics over a joined equity curve and trade list, as the engine
    computes them for one run."""
    final = float(equity[-1]) if len(equity) else capital
    m = {"pnl": final - capital,
         "return_pct": (final - capital) / capital * 100.0 if abs(capital) >= _EPS else 0.0}
    sharpe = sortino = 0.0
    if len(equity) >= 2:
        before = equity[:-1]
        with np.errstate(divide="ignore", invalid="ignore"):
            r = np.where(np.abs(before) < _EPS, 0.0, equity[1:] / before - 1.0)
        mean = r.mean()
        sd = math.sqrt(float(np.mean((r - mean) ** 2)))
        down = math.sqrt(float(np.mean(np.minimum(r, 0.0) ** 2)))
        sharpe = mean / sd if sd >= _EPS else 0.0
        sortino = mean / down if down >= _EPS else 0.0
    m["sharpe"], m["sortino"] = float(sharpe), float(sortino)
    peak = np.fmax.accumulate(equity) if len(equity) else equity
    with np.errstate(divide="ignore", invalid="ignore"):
        falls = np.where(peak > 0, (peak - equity) / peak * 100.0, 0.0)
    m["max_drawdown"] = float(max(0.0, falls.max())) if len(equity) else 0.0

    def bound(num, den):
        return num / den if den >= _EPS else (math.inf if num > 0 else 0.0)

    m["calmar"] = bound(m["return_pct"], m["max_drawdown"])
    wins = int(np.count_nonzero(pnl > 0))
    m["win_rate"] = wins / len(pnl) * 100.0 if len(pnl) else 0.0
    m["profit_factor"] = bound(float(pnl[pnl > 0].sum()), float(-pnl[pnl < 0].sum()))
    m["num_trades"] = len(pnl)
    return m


def _slice(candles, start, stop):
    return {k: v[start:stop] for k, v in candles.items()}


def walk_forward(data, strategy, grid, *, train, test, capital=10000.0, progress=True,
                 **options):
    """Optimises on each training window of `train` bars and runs the best combination on
    the `test` bars after it; the windows then move on by `test` bars. Each test run starts
    with the equity the previous one ended with, flat and with fresh indicators: a position
    open at a test window's last bar is closed there (exit reason "end"), and the indicators
    warm up again at the start of the next window. Returns one `Result` of the joined
    out-of-sample runs (its `windows`: a DataFrame of each window's bar ranges, times, best
    combination and score). `options` are those of `optimize` (maximize, constraint, method,
    max_tries, random_state, workers, client)."""
    if pd is None:
        raise ImportError("walk_forward() needs pandas")
    train, test = int(train), int(test)
    if train < 1 or test < 1:
        raise ValueError("train and test are numbers of bars, at least 1")
    plan = _Plan(strategy, grid)
    candles, _, notes = _candles(data)
    for note in notes:
        warnings.warn(f"data: {note}", StrategyWarning, stacklevel=2)
    n = len(candles["time"])
    if n < train + test:
        raise ValueError(f"{n} bars: fewer than one training window ({train}) and one test "
                         f"window ({test})")
    windows, raws, specs = [], [], []
    equity_now = float(capital)
    for start in range(0, n - train - test + 1, test):
        fit = _slice(candles, start, start + train)
        found = optimize(fit, plan.text, dict(zip(plan.paths, plan.values)), capital=capital,
                         progress=progress, **options)
        if found.best_params is None:
            raise ValueError(f"training window at bar {start}: no combination could be scored")
        out = _slice(candles, start + train, start + train + test)
        spec = plan.spec([found.best_params[p] for p in plan.paths])
        raw = _results.run_columns(out["open"], out["high"], out["low"], out["close"],
                                   out["volume"], out["time"], json.dumps(spec, allow_nan=False),
                                   equity_now, equity=True)
        equity_now = float(raw["equity"][-1]) if len(raw["equity"]) else equity_now
        raws.append(raw)
        specs.append(spec)
        windows.append({"train_start": start, "train_stop": start + train,
                        "test_start": start + train, "test_stop": start + train + test,
                        "train_first": pd.Timestamp(int(fit["time"][0]), unit="ms", tz="UTC"),
                        "test_first": pd.Timestamp(int(out["time"][0]), unit="ms", tz="UTC"),
                        **found.best_params, "train_score": found.table["score"].iloc[0],
                        "test_return_pct": raw["metrics"]["return_pct"]})
    stop = windows[-1]["test_stop"]
    joined = _slice(candles, train, stop)
    trades = {k: np.concatenate([r["trades"][k] for r in raws]) for k in raws[0]["trades"]}
    equity = np.concatenate([r["equity"] for r in raws])
    raw = {"schema_version": raws[0]["schema_version"], "symbol": raws[0]["symbol"],
           "timeframe": raws[0]["timeframe"], "trades": trades,
           "fees_paid": float(sum(r["fees_paid"] for r in raws)),
           "initial_capital": float(capital), "bars": len(equity),
           "equity": equity,
           "metrics": _joined_metrics(equity, trades["pnl"], float(capital))}
    result = Result(raw, joined, specs[-1])
    result.windows = pd.DataFrame(windows)
    return result


# ---- many instruments ----

class Universe:
    """The outcome of `backtest_many`: `stats` (one row of `Result.stats` per symbol, in the
    order given) and `results` (symbol -> `Result`)."""

    def __init__(self, stats, results):
        self.stats = stats
        self.results = results

    def __getitem__(self, symbol):
        return self.results[symbol]

    def __repr__(self):
        return f"<Universe {len(self.results)} instruments>"


def _run_instruments(items, strategy, capital, equity):
    """backtest() of each (symbol, data), its findings handed back rather than warned: the
    warnings machinery is not safe to redirect from several threads at once."""
    spec, spec_text = _strategy(strategy)
    out = []
    for symbol, data in items:
        try:
            candles, scan, notes = _candles(data)
        except (ValueError, TypeError) as error:  # the data of this symbol
            error.args = (f"{symbol}: {error}",)
            raise
        findings = [f"data: {note}" for note in notes]
        if spec is not None:
            try:
                findings += [f"{f.path}: {f}" for f in _check(spec, candles, scan, capital=capital)]
            except TypeError:
                pass  # not a strategy object: the engine refuses it below
        try:
            raw = _results.run_columns(candles["open"], candles["high"], candles["low"],
                                       candles["close"], candles["volume"], candles["time"],
                                       spec_text, capital, equity=equity)
        except ValueError as error:
            error = explain_run_error(error, spec)
            error.args = (f"{symbol}: {error}",)
            raise
        out.append((symbol, Result(raw, candles, spec), findings))
    return out


def backtest_many(datasets, strategy, capital=10000.0, *, equity=True, workers=None,
                  client=None, progress=True):
    """Runs `strategy` over each instrument of `datasets` (a mapping from symbol to data, as
    `backtest` takes it) and returns a `Universe`: a DataFrame of each instrument's statistics
    and each `Result`, as separate `backtest` calls give them. The checker's findings are
    issued as StrategyWarning naming the symbol."""
    if pd is None:
        raise ImportError("backtest_many() needs pandas")
    if not hasattr(datasets, "items"):
        raise TypeError("backtest_many() takes a mapping from symbol to data")
    items = list(datasets.items())
    raise_failure(read_strategy(strategy, "backtest_many()"))  # now, not in every task
    workers = _workers(workers)
    bar = _Progress(len(items), progress)
    batches = [[item] for item in items]
    parts = [None] * len(batches)

    def done(i, part):
        parts[i] = part
        bar.advance(1)

    if client is not None:
        _on_dask(client, {client.submit(_run_instruments, b, strategy, capital, equity,
                                        pure=False): i for i, b in enumerate(batches)}, done)
    elif workers == 1:
        for i, b in enumerate(batches):
            done(i, _run_instruments(b, strategy, capital, equity))
    else:
        _on_threads([lambda stop, b=b: _run_instruments(b, strategy, capital, equity)
                     for b in batches], workers, done)
    results, rows = {}, []
    for part in parts:
        for symbol, result, found in part:
            for message in found:
                warnings.warn(f"{symbol}: {message}", StrategyWarning, stacklevel=2)
            results[symbol] = result
            rows.append(pd.Series(result.stats, name=symbol))
    stats = pd.DataFrame(rows) if rows else pd.DataFrame()
    return Universe(stats, results)
