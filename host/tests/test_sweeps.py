"""optimize, walk_forward and backtest_many: the same tables serially, on threads and on a
Dask cluster; constraints, random samples, windows that never see their test data."""

import io
import json
import sys
import threading
import time

import numpy as np
import pytest

pd = pytest.importorskip("pandas")

from ostrel_backtest import _results, backtest, backtest_many, optimize, walk_forward  # noqa: E402
from ostrel_backtest.results import StrategyWarning  # noqa: E402

HOUR = 3_600_000
T0 = 1_600_000_000_000

SPEC = {
    "symbol": "S", "timeframe": "1h",
    "indicators": {"fast": {"type": "Sma", "params": [5]}, "slow": {"type": "Sma", "params": [20]}},
    "entry": {"cross_above": ["fast", "slow"]}, "exit": {"cross_below": ["fast", "slow"]},
    "short_entry": {"lt": ["fast", "slow"]}, "short_exit": {"gt": ["fast", "slow"]},
    "sizing": {"type": "fixed_fraction", "fraction": 0.5},
    "costs": {"taker_bps": 5},
    "risk": {"stop_loss_pct": 3.0},
}
FAST, SLOW, STOP = "indicators.fast.params[0]", "indicators.slow.params[0]", "risk.stop_loss_pct"
GRID = {FAST: [3, 5, 8], SLOW: [5, 10, 20], STOP: [1.0, 3.0]}


def market(n=600, seed=11):
    rng = np.random.default_rng(seed)
    close = 100.0 * np.cumprod(1.0 + (rng.random(n) - 0.5) * 0.03)
    open_ = np.concatenate(([100.0], close[:-1]))
    high = np.maximum(open_, close) * (1.0 + rng.random(n) * 0.01)
    low = np.minimum(open_, close) * (1.0 - rng.random(n) * 0.01)
    return {"time": T0 + np.arange(n, dtype=np.int64) * HOUR, "open": open_, "high": high,
            "low": low, "close": close, "volume": 1000.0 + rng.random(n) * 100.0}


def with_params(params):
    spec = json.loads(json.dumps(SPEC))
    spec["indicators"]["fast"]["params"][0] = params[FAST]
    spec["indicators"]["slow"]["params"][0] = params[SLOW]
    spec["risk"]["stop_loss_pct"] = params[STOP]
    return spec


def fast_below_slow(p):
    return p[FAST] < p[SLOW]


@pytest.fixture(scope="module")
def serial():
    return optimize(market(), SPEC, GRID, constraint=fast_below_slow, workers=1,
                    progress=False)


def test_table_is_every_allowed_combination_best_first(serial):
    table = serial.table
    allowed = [(f, s, x) for f in GRID[FAST] for s in GRID[SLOW] for x in GRID[STOP] if f < s]
    assert sorted(map(tuple, table[[FAST, SLOW, STOP]].values.tolist())) == sorted(allowed)
    assert (table[FAST] < table[SLOW]).all()
    scores = table["score"].to_numpy(dtype=float)
    assert (np.diff(scores[~np.isnan(scores)]) <= 0).all()
    assert table["score"].tolist() == table["sharpe"].tolist()
    # Each row is the run backtest() gives for that combination.
    data = market()
    for i in (0, len(table) - 1):
        params = {p: table[p].iloc[i].item() for p in (FAST, SLOW, STOP)}
        alone = backtest(data, with_params(params), equity=False)
        assert table["sharpe"].iloc[i] == alone.metrics["sharpe"]
        assert table["return_pct"].iloc[i] == alone.stats["return_pct"]
        assert table["num_trades"].iloc[i] == alone.stats["num_trades"]
    # The best is re-run with its equity curve.
    assert serial.best.has_equity
    assert serial.best_params == {p: table[p].iloc[0] for p in (FAST, SLOW, STOP)}
    assert serial.best.metrics["sharpe"] == table["sharpe"].iloc[0]


def test_threads_give_the_same_table(serial):
    for workers in (2, 5):
        threaded = optimize(market(), SPEC, GRID, constraint=fast_below_slow, workers=workers,
                            progress=False)
        pd.testing.assert_frame_equal(threaded.table, serial.table)
        assert threaded.best_params == serial.best_params


def test_dask_cluster_gives_the_same_table(serial):
    distributed = pytest.importorskip("distributed", reason="python3-distributed not installed")
    # Two worker processes talking over loopback TCP.
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  host="127.0.0.1", dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        on_cluster = optimize(market(), SPEC, GRID, constraint=fast_below_slow, client=client,
                              progress=False)
        pd.testing.assert_frame_equal(on_cluster.table, serial.table)
        assert on_cluster.best_params == serial.best_params
        data = {"A": market(seed=1), "B": market(seed=2)}
        many = backtest_many(data, SPEC, client=client, progress=False)
        pd.testing.assert_frame_equal(many.stats,
                                      backtest_many(data, SPEC, workers=1, progress=False).stats)


def test_random_sampling_is_reproducible_and_within_the_grid():
    data = market(300)
    runs = [optimize(data, SPEC, GRID, method="random", max_tries=5, random_state=seed,
                     workers=2, progress=False) for seed in (7, 7, 8)]
    picked = [sorted(map(tuple, r.table[[FAST, SLOW, STOP]].values.tolist())) for r in runs]
    assert len(picked[0]) == 5 and len(set(picked[0])) == 5
    assert picked[0] == picked[1]
    assert picked[0] != picked[2]
    full = {(f, s, x) for f in GRID[FAST] for s in GRID[SLOW] for x in GRID[STOP]}
    assert set(picked[0]) <= full
    # More tries than combinations: each once.
    every = optimize(data, SPEC, {FAST: [3, 5]}, method="random", max_tries=10, random_state=1,
                     workers=1, progress=False)
    assert sorted(every.table[FAST]) == [3, 5]


def test_checker_refusals_are_skipped_and_listed():
    found = optimize(market(300), SPEC, {FAST: [3, 5], STOP: [2.0, -4.0]}, workers=2,
                     progress=False)
    assert sorted(found.table[STOP].unique()) == [2.0]
    assert len(found.skipped) == 2
    assert (found.skipped[STOP] == -4.0).all()
    assert all(any("stop_loss_pct" in f for f in fs) for fs in found.skipped["findings"])


def test_maximize_a_statistic_or_a_callable_and_the_heatmap():
    data = market(400)
    by_return = optimize(data, SPEC, GRID, maximize="return_pct", workers=2, progress=False)
    assert by_return.table["score"].tolist() == by_return.table["return_pct"].tolist()
    fewest = optimize(data, SPEC, GRID, maximize=lambda r: -r.metrics["num_trades"], workers=2,
                      progress=False)
    assert fewest.table["num_trades"].iloc[0] == fewest.table["num_trades"].min()
    heat = by_return.heatmap(FAST, SLOW)
    assert list(heat.index) == GRID[SLOW] and list(heat.columns) == GRID[FAST]
    # Over the stop, which is not drawn, the best.
    for f in GRID[FAST]:
        for s in GRID[SLOW]:
            rows = by_return.table[(by_return.table[FAST] == f) & (by_return.table[SLOW] == s)]
            assert heat.loc[s, f] == rows["score"].max()


@pytest.mark.parametrize("call, message", [
    (lambda d: optimize(d, SPEC, {"indicators.nope.params[0]": [1]}),
     "the strategy has no 'nope' there"),
    (lambda d: optimize(d, SPEC, {"indicators.fast.params[3]": [1]}), "outside the list"),
    (lambda d: optimize(d, SPEC, {"entry.cross_above.x": [1]}), "no 'x'"),
    (lambda d: optimize(d, SPEC, {"risk..x": [1]}), "grid path"),
    (lambda d: optimize(d, SPEC, {FAST: []}), "no values"),
    (lambda d: optimize(d, SPEC, {}), "grid maps"),
    (lambda d: optimize(d, SPEC, GRID, maximize="nonsense"), "no statistic"),
    (lambda d: optimize(d, SPEC, GRID, method="anneal"), "method"),
    (lambda d: optimize(d, SPEC, GRID, method="random"), "max_tries"),
    (lambda d: optimize(d, SPEC, GRID, workers=0), "workers"),
    (lambda d: walk_forward(d, SPEC, GRID, train=500, test=200), "fewer than"),
    (lambda d: walk_forward(d, SPEC, GRID, train=0, test=10), "at least 1"),
])
def test_bad_arguments_are_value_errors(call, message):
    with pytest.raises(ValueError, match=message):
        call(market(300))


def test_walk_forward_windows_never_see_their_test_data():
    data = market(700)
    seen = []  # the last training bar of each scored run

    def score(result):
        seen.append(int(result._candles["time"][-1]))
        return result.metrics["return_pct"]

    grid = {FAST: [3, 5, 8], SLOW: [10, 20]}
    out = walk_forward(data, SPEC, grid, train=300, test=100, maximize=score, workers=2,
                       progress=False)
    windows = out.windows
    assert windows["test_start"].tolist() == [300, 400, 500, 600]
    assert (windows["test_start"] == windows["train_stop"]).all()
    firsts = data["time"][windows["test_start"].to_numpy()]
    assert max(seen) < firsts[-1]
    assert all(any(t == data["time"][stop - 1] for t in seen) for stop in windows["train_stop"])
    # Rewriting everything from the first test bar on changes nothing in the first choice.
    future = {k: v.copy() for k, v in data.items()}
    for k in ("open", "high", "low", "close"):
        future[k][300:] = future[k][300:][::-1]
    again = walk_forward(future, SPEC, grid, train=300, test=100, workers=1, progress=False)
    first = walk_forward(data, SPEC, grid, train=300, test=100, workers=1, progress=False)
    assert again.windows[[FAST, SLOW]].iloc[0].tolist() == \
        first.windows[[FAST, SLOW]].iloc[0].tolist()
    # The out-of-sample result: the test bars only, its equity chained across windows.
    assert len(out.equity) == 400
    assert out.equity.index[0].value // 1_000_000 == data["time"][300]


def test_walk_forward_with_one_window_is_that_test_run():
    data = market(400)
    out = walk_forward(data, SPEC, GRID, train=250, test=150, workers=1, progress=False)
    params = {p: out.windows[p].iloc[0].item() for p in (FAST, SLOW, STOP)}
    alone = backtest({k: v[250:] for k, v in data.items()}, with_params(params))
    for key, value in alone.metrics.items():
        assert out.metrics[key] == pytest.approx(value, rel=1e-12, abs=1e-12), key
    np.testing.assert_array_equal(out.equity["equity"].to_numpy(),
                                  alone.equity["equity"].to_numpy())
    assert out.stats["num_trades"] == alone.stats["num_trades"]


def test_backtest_many_matches_separate_backtests():
    data = {"A": market(seed=1), "B": market(seed=2), "C": market(200, seed=3)}
    many = backtest_many(data, SPEC, workers=2, progress=False)
    assert list(many.stats.index) == ["A", "B", "C"]
    for symbol, d in data.items():
        alone = backtest(d, SPEC)
        pd.testing.assert_series_equal(many.stats.loc[symbol], alone.stats.rename(symbol),
                                       check_dtype=False)
        pd.testing.assert_frame_equal(many[symbol].equity, alone.equity)
        pd.testing.assert_frame_equal(many[symbol].trades, alone.trades)
    with pytest.raises(TypeError, match="mapping"):
        backtest_many([market()], SPEC)
    # The checker's findings are warned once per instrument, naming it.
    with pytest.warns(StrategyWarning) as caught:
        backtest_many({"A": market(seed=1), "B": market(seed=2)}, dict(SPEC, colour=1),
                      workers=2, progress=False)
    assert sorted(str(w.message)[:2] for w in caught) == ["A:", "B:"]


class Terminal(io.StringIO):
    def isatty(self):
        return True


def test_progress_on_a_terminal_only(monkeypatch, capsys):
    data = market(200)
    optimize(data, SPEC, {FAST: [3, 5]}, workers=1)
    assert capsys.readouterr().err == ""  # not a terminal
    screen = Terminal()
    monkeypatch.setattr("sys.stderr", screen)
    optimize(data, SPEC, {FAST: [3, 5]}, workers=1, progress=False)
    assert screen.getvalue() == ""
    optimize(data, SPEC, {FAST: [3, 5, 8]}, workers=1)
    text = screen.getvalue()
    assert "3/3" in text and "/s" in text and "left" in text and text.endswith("\n")


def test_the_engine_runs_without_the_interpreter_lock():
    # While one thread is inside run_columns, another keeps running Python code. It looks at
    # the first thread's frame: at the line of the call, that thread is inside it (or has
    # just returned and waits to take the lock back, which only the call's last quarter can
    # hide). Holding the lock, no millisecond of the call's middle half sees it; a busy
    # machine runs the watching thread a fraction of the time, so a few must.
    m = market(1_000_000)
    args = (m["open"], m["high"], m["low"], m["close"], m["volume"], m["time"],
            json.dumps(SPEC), 10000.0)
    span = {}

    def run():
        span["start"] = time.perf_counter()
        _results.run_columns(*args, equity=False)  # the call
        span["end"] = time.perf_counter()

    line = run.__code__.co_firstlineno + 2
    worker = threading.Thread(target=run)
    ticks = []
    worker.start()
    while worker.is_alive():
        frame = sys._current_frames().get(worker.ident)
        if frame is not None and frame.f_code is run.__code__ and frame.f_lineno == line:
            ticks.append(time.perf_counter())
    worker.join()
    start, end = span["start"], span["end"]
    quarter = (end - start) / 4
    ran = {int((t - start) * 1000) for t in ticks if start + quarter < t < end - quarter}
    assert len(ran) >= 5


def test_the_report_draws_a_sweeps_heatmap(tmp_path):
    found = optimize(market(300), SPEC, {FAST: [3, 5], SLOW: [10, 20]}, maximize="return_pct",
                     workers=1, progress=False)
    heat = found.heatmap(FAST, SLOW)
    page = open(found.best.plot(str(tmp_path / "r.html"), heatmap=heat)).read()
    table = page[page.index('<table class="heatmap">'):]
    table = table[:table.index("</table>")]
    assert table.count("<tr>") == 3 and table.count("<td") == 4
    # The best cell green, the worst red.
    best, worst = heat.max().max(), heat.min().min()
    assert f'hsl(120,70%,80%)">{best:,.4f}' in table
    assert f'hsl(0,70%,80%)">{worst:,.4f}' in table
    assert "Parameter sweep" not in open(found.best.plot(str(tmp_path / "p.html"))).read()
