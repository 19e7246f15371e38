"""Speed of the Python module: run() over 1,000,000 bars from numpy arrays and run_json()
over a run request text of 1,000,000 candles, end to end including the report text
(first call and steady state of repeated calls), and the cost of one
StreamingBacktest.step call; the cost of one LiveBacktest.step with its state read and of
one LiveBacktest.peek for a strategy of five indicators; compute() of six types over the
whole series; backtest() from a DataFrame to a
Result against a pandas vectorised crossover and against run() + json.loads; and optimize()
over a grid of combinations on one thread and on two, with the growth of the peak memory;
and the memory backtest() takes over 10,000,000 bars of a DataFrame, at its peak and after.
Each figure is also printed as a line
"RESULT key value unit" for bench/run_all.py.

Run with the build's package on the path: make bench.
"""

import json
import math
import os
import resource
import time

import numpy as np

from ostrel_backtest import StreamingBacktest, run, run_json

BARS = 1_000_000
RUNS = 5
STEPS = 200_000

# The strategy of the whole-series figures: an Ema/Sma crossover.
BENCH_SPEC = {
    "symbol": "BENCH",
    "timeframe": "1m",
    "indicators": {"fast": {"type": "Ema", "params": [10]},
                   "slow": {"type": "Sma", "params": [30]}},
    "entry": {"cross_above": ["fast", "slow"]},
    "exit": {"cross_below": ["fast", "slow"]},
    "sizing": {"type": "fixed_fraction", "fraction": 1.0},
    "costs": {"taker_bps": 5},
}


def random_walk(n):
    """A deterministic random walk around 100, as float64 arrays and int64 times."""
    rng = np.random.default_rng(7)
    close = 100.0 * np.cumprod(1.0 + (rng.random(n) - 0.5) * 0.02)
    open_ = np.concatenate(([100.0], close[:-1]))
    high = np.maximum(open_, close) * (1.0 + rng.random(n) * 0.005)
    low = np.minimum(open_, close) * (1.0 - rng.random(n) * 0.005)
    volume = 1000.0 + rng.random(n) * 100.0
    times = np.arange(n, dtype=np.int64) * 60_000
    return open_, high, low, close, volume, times


def result(key, value, unit):
    print(f"RESULT {key} {value:.6g} {unit}")


def timed_calls(call, amount, unit):
    """Calls `call` RUNS times, printing each rate; returns the report and the first and
    steady-state (median of the other calls) seconds."""
    walls = []
    report = None
    for k in range(RUNS):
        report = None  # the previous report is freed before the clock starts
        start, cpu = time.perf_counter(), time.process_time()
        report = call()
        wall, cpu = time.perf_counter() - start, time.process_time() - cpu
        walls.append(wall)
        label = "first call" if k == 0 else f"call {k + 1}"
        print(f"  {label:>10}: {wall * 1e3:7.1f} ms ({cpu * 1e3:6.1f} ms CPU), "
              f"{amount / wall:7.1f} {unit}")
    print(f"  report: {len(report):,} chars, "
          f"{json.loads(report)['metrics']['num_trades']} trades")
    steady = sorted(walls[1:])[len(walls[1:]) // 2]
    print(f"  first call {amount / walls[0]:.1f} {unit}; "
          f"steady state (median of calls 2-{RUNS}) {amount / steady:.1f} {unit}")
    return walls[0], steady


def bench_run(spec_json):
    arrays = random_walk(BARS)
    print(f"run(): {BARS:,} bars from numpy arrays, report text included")
    first, steady = timed_calls(lambda: run(*arrays, spec_json), BARS / 1e6, "M bars/s")
    result("run.first", BARS / first, "bars/s")
    result("run.steady", BARS / steady, "bars/s")


def request_text(spec_json):
    """A run request of BARS candles in array form, prices with two decimals."""
    open_, high, low, close, volume, times = random_walk(BARS)
    columns = [times.tolist()] + [np.round(c, 2).tolist() for c in (open_, high, low, close)]
    columns.append(np.round(volume, 1).tolist())
    # Rounding may pull high below the rounded open or close by a cent; widen it back.
    o, h, l, c = columns[1:5]
    for i in range(BARS):
        h[i] = max(h[i], o[i], c[i])
        l[i] = min(l[i], o[i], c[i])
    candles = json.dumps([list(bar) for bar in zip(*columns)], separators=(",", ":"))
    return f'{{"spec":{spec_json},"candles":{candles}}}'


def bench_run_json(spec_json):
    text = request_text(spec_json)
    mb = len(text) / 1e6  # ASCII: one byte per char
    print(f"run_json(): a request of {BARS:,} candles, {mb:.1f} MB, report text included")
    first, steady = timed_calls(lambda: run_json(text), mb, "MB/s")
    result("run_json.first", mb / first, "MB/s")
    result("run_json.steady", mb / steady, "MB/s")


def bench_step(spec_json):
    bt = StreamingBacktest(spec_json)
    step = bt.step
    bars = [(100.0 + (i % 7), 101.0 + (i % 7), 99.0 + (i % 7), 100.5 + (i % 5), 10.0, i)
            for i in range(STEPS)]
    start = time.perf_counter()
    for o, h, l, c, v, t in bars:
        step(o, h, l, c, v, t)
    seconds = time.perf_counter() - start
    print(f"StreamingBacktest.step: {STEPS:,} calls, {seconds / STEPS * 1e9:.0f} ns per call "
          f"(Python loop included)")
    result("streaming.step", seconds / STEPS * 1e9, "ns/step")


# The strategy of the live-loop figures: five indicators, long and short.
LIVE_SPEC = {
    "symbol": "BENCH",
    "timeframe": "1m",
    "indicators": {"fast": {"type": "Ema", "params": [10]},
                   "slow": {"type": "Sma", "params": [30]},
                   "rsi": {"type": "Rsi", "params": [14]},
                   "bb": {"type": "BollingerBands", "params": [20, 2]},
                   "atr": {"type": "Atr", "params": [14]}},
    "entry": {"cross_above": ["fast", "slow"]},
    "exit": {"any": [{"cross_below": ["fast", "slow"]}, {"gt": ["rsi", 80]}]},
    "short_entry": {"lt": [{"price": "close"}, "bb.lower"]},
    "short_exit": {"gt": [{"price": "close"}, "bb.middle"]},
    "sizing": {"type": "fixed_fraction", "fraction": 0.5},
    "costs": {"taker_bps": 5},
    "risk": {"stop_loss_pct": 2.0},
}
LIVE_STEPS = 50_000


def bench_live():
    from ostrel_backtest import LiveBacktest

    open_, high, low, close, volume, times = random_walk(LIVE_STEPS)
    bars = list(zip(open_.tolist(), high.tolist(), low.tolist(), close.tolist(),
                    volume.tolist(), times.tolist()))
    live = LiveBacktest(LIVE_SPEC)
    start = time.perf_counter()
    for bar in bars:
        live.step(*bar)
        live.position, live.pending, live.equity, live.signal
    seconds = time.perf_counter() - start
    step_ns = seconds / LIVE_STEPS * 1e9
    print(f"LiveBacktest.step with position, pending, equity and signal read: "
          f"{LIVE_STEPS:,} calls, {step_ns:.0f} ns per call (Python loop included)")
    result("live.step", step_ns, "ns/call")
    # A peek per bar of the second half: the forming bar over a run already under way.
    live = LiveBacktest(LIVE_SPEC)
    half = LIVE_STEPS // 2
    for bar in bars[:half]:
        live.step(*bar)
    peek = live.peek
    start = time.perf_counter()
    for bar in bars[half:]:
        peek(bar)
    seconds = time.perf_counter() - start
    peek_ns = seconds / (LIVE_STEPS - half) * 1e9
    print(f"LiveBacktest.peek after {half:,} bars: {peek_ns:.0f} ns per call "
          f"(Python loop included)")
    result("live.peek", peek_ns, "ns/call")


# The strategy of the table-to-result comparison: an Sma(10)/Sma(30) crossover with fees and
# slippage, long only, all in.
CROSSOVER_SPEC = {
    "symbol": "BENCH", "timeframe": "1m",
    "indicators": {"fast": {"type": "Sma", "params": [10]},
                   "slow": {"type": "Sma", "params": [30]}},
    "entry": {"cross_above": ["fast", "slow"]}, "exit": {"cross_below": ["fast", "slow"]},
    "sizing": {"type": "fixed_fraction", "fraction": 1.0},
    "costs": {"taker_bps": 5, "slippage": {"type": "fixed_bps", "bps": 2}},
}


def pandas_crossover(df, capital=10000.0, cost_bps=7.0):
    """The usual vectorised crossover: long while Sma 10 > Sma 30 (acting on the next bar),
    costs on each change of position; signals and equity only."""
    close = df["close"]
    fast = close.rolling(10).mean()
    slow = close.rolling(30).mean()
    position = (fast > slow).astype("float64").shift(1).fillna(0.0)
    returns = close.pct_change().fillna(0.0)
    costs = position.diff().abs().fillna(0.0) * (cost_bps / 10000.0)
    return capital * (1.0 + position * returns - costs).cumprod()


def bench_results():
    try:
        import pandas as pd
    except ImportError:
        for key in ("results.backtest", "results.pandas", "results.run_loads"):
            print(f"FAILED {key}.first pandas is not installed")
            print(f"FAILED {key}.steady pandas is not installed")
        print("FAILED results.vs_pandas pandas is not installed")
        print("FAILED results.vs_run_loads pandas is not installed")
        return
    from ostrel_backtest import backtest

    open_, high, low, close, volume, times = random_walk(BARS)
    times = times + 1_600_000_000_000  # minutes from September 2020, in milliseconds
    df = pd.DataFrame({"open": open_, "high": high, "low": low, "close": close,
                       "volume": volume},
                      index=pd.DatetimeIndex(times.astype("datetime64[ms]"), name="time"))
    spec_json = json.dumps(CROSSOVER_SPEC)
    sample = backtest(df, CROSSOVER_SPEC)
    print(f"backtest() vs pandas vs run() + json.loads: {BARS:,} bars, Sma 10/30 crossover "
          f"with 5 bps fees and 2 bps slippage; {sample.metrics['num_trades']} trades, equity "
          f"curve of {len(sample.equity):,} points")
    del sample
    contenders = (
        ("results.backtest", "backtest(DataFrame) -> Result with equity",
         lambda: backtest(df, CROSSOVER_SPEC)),
        ("results.pandas", "pandas vectorised crossover (signals, equity)",
         lambda: pandas_crossover(df)),
        ("results.run_loads", "run() + json.loads of the report",
         lambda: json.loads(run(open_, high, low, close, volume, times, spec_json))))
    # Rounds of one call each, so that a busy spell of the machine falls on all three alike.
    walls = {key: [] for key, _, _ in contenders}
    cpus = {key: [] for key, _, _ in contenders}
    for _ in range(RUNS):
        for key, _, call in contenders:
            start, cpu = time.perf_counter(), time.process_time()
            out = call()
            walls[key].append(time.perf_counter() - start)
            cpus[key].append(time.process_time() - cpu)
            del out
    figures = {}
    for key, label, _ in contenders:
        first, rest = walls[key][0], sorted(walls[key][1:])
        steady = rest[len(rest) // 2]
        cpu = sorted(cpus[key][1:])[len(rest) // 2]
        figures[key] = steady
        print(f"  {label:<48} first {first * 1e3:7.1f} ms, steady {steady * 1e3:7.1f} ms "
              f"({cpu * 1e3:7.1f} ms CPU)")
        print(f"RESULT {key}.first {first * 1e3:.6g} ms")
        print(f"RESULT {key}.steady {steady * 1e3:.6g} ms")
    vs_pandas = figures["results.pandas"] / figures["results.backtest"]
    vs_loads = figures["results.run_loads"] / figures["results.backtest"]
    print(f"  backtest() is {vs_pandas:.2f}x the speed of the pandas crossover and "
          f"{vs_loads:.2f}x that of run() + json.loads (steady state)")
    result("results.vs_pandas", vs_pandas, "x")
    result("results.vs_run_loads", vs_loads, "x")


# The sweep: SWEEP_COMBOS combinations of the crossover's two lengths and a stop over
# SWEEP_BARS bars, on one thread and on SWEEP_THREADS. 200 combinations keep make bench short;
# OSTREL_BENCH_SWEEP_COMBOS=1000 runs the full size.
SWEEP_BARS = 100_000
SWEEP_COMBOS = int(os.environ.get("OSTREL_BENCH_SWEEP_COMBOS", "200"))
SWEEP_THREADS = 2


def sweep_grid(combos):
    """A grid of about `combos` combinations: fast x slow x stop (fast < slow always)."""
    stops = [1.0, 2.0, 3.0, 4.0, 5.0]
    side = max(1, round(math.sqrt(combos / len(stops))))
    fast = list(range(5, 5 + 2 * side, 2))
    slow = list(range(40, 40 + 5 * side, 5))
    return {"indicators.fast.params[0]": fast, "indicators.slow.params[0]": slow,
            "risk.stop_loss_pct": stops[:max(1, combos // (side * side))]}


def peak_rss_mb():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0


def bench_sweeps():
    try:
        from ostrel_backtest import optimize
    except ImportError as error:  # pandas missing
        for key in ("sweeps.serial", "sweeps.threaded", "sweeps.speedup", "sweeps.peak_growth"):
            print(f"FAILED {key} {error}")
        return
    open_, high, low, close, volume, times = random_walk(SWEEP_BARS)
    data = {"time": times + 1_600_000_000_000, "open": open_, "high": high, "low": low,
            "close": close, "volume": volume}
    spec = dict(CROSSOVER_SPEC, risk={"stop_loss_pct": 2.0})
    grid = sweep_grid(SWEEP_COMBOS)
    count = math.prod(len(v) for v in grid.values())
    # Peak memory: a quarter of the sweep first, then all of it; the peak should not grow.
    quarter = dict(grid, **{"indicators.fast.params[0]":
                            grid["indicators.fast.params[0]"][:max(1, len(grid["indicators.fast.params[0]"]) // 4)]})
    optimize(data, spec, quarter, workers=SWEEP_THREADS, progress=False)
    before = peak_rss_mb()
    walls = {}
    for label, workers in (("serial", 1), ("threaded", SWEEP_THREADS)):
        start = time.perf_counter()
        found = optimize(data, spec, grid, workers=workers, progress=False)
        walls[label] = time.perf_counter() - start
        print(f"  optimize(), {count:,} combinations x {SWEEP_BARS:,} bars, {workers} "
              f"thread{'s' if workers > 1 else ''}: {walls[label]:.2f} s "
              f"({count / walls[label]:.1f} combinations/s)")
    growth = peak_rss_mb() - before
    best = found.best_params
    print(f"  best {best}; peak memory {peak_rss_mb():.0f} MB, {growth:+.1f} MB from a "
          f"quarter of the sweep to all of it (twice)")
    result("sweeps.serial", walls["serial"], "s")
    result("sweeps.threaded", walls["threaded"], "s")
    result("sweeps.speedup", walls["serial"] / walls["threaded"], "x")
    result("sweeps.peak_growth", growth, "MB")


MEMORY_BARS = 10_000_000


def status_mb(key):
    """A figure of /proc/self/status in MiB ("VmRSS": now, "VmHWM": the peak)."""
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith(key + ":"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def bench_memory():
    """The memory backtest() takes beyond its input DataFrame: its peak during the call and
    what the Result holds after, from the process's own peak figure (reset before)."""
    try:
        import pandas as pd
        from ostrel_backtest import backtest
    except ImportError as error:
        for key in ("memory.input", "memory.backtest_peak", "memory.backtest_held"):
            print(f"FAILED {key} {error}")
        return
    open_, high, low, close, volume, _ = random_walk(MEMORY_BARS)
    df = pd.DataFrame({"open": open_, "high": high, "low": low, "close": close,
                       "volume": volume},
                      index=pd.date_range("2000-01-01", periods=MEMORY_BARS, freq="min"))
    del open_, high, low, close, volume
    input_mb = df.memory_usage(index=True).sum() / 2**20
    before = status_mb("VmRSS")
    with open("/proc/self/clear_refs", "w") as refs:
        refs.write("5")  # the peak starts again from here
    held = backtest(df, BENCH_SPEC)
    peak, after = status_mb("VmHWM") - before, status_mb("VmRSS") - before
    print(f"backtest() over {MEMORY_BARS:,} bars of a DataFrame ({input_mb:.0f} MiB): peak "
          f"{peak:+.0f} MiB beyond it, {after:+.0f} MiB held by the Result "
          f"({len(held.trades)} trades)")
    result("memory.input", input_mb, "MB")
    result("memory.backtest_peak", peak, "MB")
    result("memory.backtest_held", after, "MB")


# compute() of the floors' indicator types over the whole series, from Python.
COMPUTE_TYPES = (("Sma", [20]), ("Ema", [20]), ("Rsi", [20]), ("BollingerBands", [20, 2]),
                 ("Atr", [20]), ("Stochastic", [20, 3]))


def bench_compute():
    from ostrel_backtest.indicators import compute
    open_, high, low, close, volume, _ = random_walk(BARS)
    print(f"compute() over {BARS:,} bars, steady state (median of calls 2-{RUNS}):")
    for name, params in COMPUTE_TYPES:
        walls = []
        for _ in range(RUNS):
            start = time.perf_counter()
            compute(name, params, open=open_, high=high, low=low, close=close, volume=volume)
            walls.append(time.perf_counter() - start)
        steady = sorted(walls[1:])[len(walls[1:]) // 2]
        print(f"  {name}{params}: {steady * 1e9 / BARS:6.2f} ns/bar")
        result(f"compute.{name}", steady * 1e9 / BARS, "ns/bar")


def main():
    spec_json = json.dumps(BENCH_SPEC)
    bench_compute()
    bench_run(spec_json)
    bench_run_json(spec_json)
    bench_step(spec_json)
    bench_live()
    bench_results()
    bench_sweeps()
    bench_memory()


if __name__ == "__main__":
    main()
