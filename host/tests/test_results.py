"""backtest() and Result: the same run as run(), inputs as tables, statistics, bad data."""

import json
import math
import warnings

import numpy as np
import pytest

pd = pytest.importorskip("pandas")

from ostrel_backtest import Result, backtest, results, run, run_json  # noqa: E402
from ostrel_backtest.results import StrategyWarning  # noqa: E402

HOUR = 3_600_000
T0 = 1_600_000_000_000  # 2020-09-13 12:26:40 UTC

# Crossovers both ways with fees, slippage and a stop: long and short trades, several exit
# reasons.
SPEC = {
    "symbol": "TEST", "timeframe": "1h",
    "indicators": {"fast": {"type": "Sma", "params": [5]}, "slow": {"type": "Sma", "params": [15]}},
    "entry": {"cross_above": ["fast", "slow"]}, "exit": {"cross_below": ["fast", "slow"]},
    "short_entry": {"lt": ["fast", "slow"]}, "short_exit": {"gt": ["fast", "slow"]},
    "sizing": {"type": "fixed_fraction", "fraction": 0.5},
    "costs": {"taker_bps": 5, "slippage": {"type": "fixed_bps", "bps": 2}},
    "risk": {"stop_loss_pct": 3.0},
}


def market(n=400, seed=3):
    rng = np.random.default_rng(seed)
    close = 100.0 * np.cumprod(1.0 + (rng.random(n) - 0.5) * 0.03)
    open_ = np.concatenate(([100.0], close[:-1]))
    high = np.maximum(open_, close) * (1.0 + rng.random(n) * 0.01)
    low = np.minimum(open_, close) * (1.0 - rng.random(n) * 0.01)
    volume = 1000.0 + rng.random(n) * 100.0
    time = T0 + np.arange(n, dtype=np.int64) * HOUR
    return {"time": time, "open": open_, "high": high, "low": low, "close": close,
            "volume": volume}


def frame(m):
    index = pd.DatetimeIndex(m["time"].astype("datetime64[ms]"), name="date")
    return pd.DataFrame({k: m[k] for k in ("open", "high", "low", "close", "volume")},
                        index=index)


def run_report(m, spec=SPEC, capital=10000.0):
    return json.loads(run(m["open"], m["high"], m["low"], m["close"], m["volume"], m["time"],
                          json.dumps(spec), capital))


@pytest.fixture(scope="module")
def m():
    return market()


@pytest.fixture(scope="module")
def result(m):
    return backtest(frame(m), SPEC)


def test_report_is_the_report_of_run(m, result):
    expected = run_report(m)
    assert expected["metrics"]["num_trades"] > 5
    assert {t["qty"] < 0 for t in expected["trades"]} == {True, False}
    assert result.report() == expected
    assert json.loads(result.to_json()) == expected
    assert result.metrics == expected["metrics"]
    assert isinstance(result, Result)
    # Capital and the spec as text reach the engine as in run().
    again = backtest(frame(m), json.dumps(SPEC), capital=2500.0)
    assert again.report() == run_report(m, capital=2500.0)


def test_feeds_run_as_a_run_request(m):
    # Slippage from the order book: the books feed changes every fill price.
    spec = dict(SPEC, costs={"taker_bps": 5, "slippage": {"type": "spread"}})
    books = [{"bids": [[c * 0.99, 5.0]], "asks": [[c * 1.01, 5.0]]} for c in m["close"]]
    candles = [[int(t), o, h, l, c, v] for t, o, h, l, c, v in
               zip(m["time"], m["open"], m["high"], m["low"], m["close"], m["volume"])]
    expected = json.loads(run_json(json.dumps({"spec": spec, "candles": candles,
                                               "books": books})))
    got = backtest(frame(m), spec, feeds={"books": books})
    assert got.report() == expected
    assert expected != run_report(m)
    with pytest.raises(ValueError, match="unknown feed 'book'"):
        backtest(frame(m), spec, feeds={"book": books})
    with pytest.raises(ValueError, match="capital must be finite"):
        backtest(frame(m), spec, capital=math.inf, feeds={"books": books})


@pytest.mark.filterwarnings("ignore::ostrel_backtest.results.StrategyWarning")
def test_feeds_keep_prices_json_cannot_carry(m):
    # A bar without a close runs with feeds as without: the candles reach the engine as
    # columns, not as JSON text. A book without spread costs nothing.
    gap = {k: v.copy() for k, v in m.items()}
    gap["close"][200] = math.nan
    books = [{"bids": [[100.0, 5.0]], "asks": [[100.0, 5.0]]} for _ in gap["close"]]
    spec = dict(SPEC, costs={"taker_bps": 5})
    with_books = backtest(gap, dict(spec, costs={"taker_bps": 5, "slippage": {"type": "spread"}}),
                          feeds={"books": books})
    assert with_books.report() == backtest(gap, spec).report() == run_report(gap, spec)


def test_dataframe_dict_and_structured_array_agree(m, result):
    expected = result.report()
    by_column = pd.DataFrame({"Time": m["time"], **{k.upper(): m[k] for k in
                                                    ("open", "high", "low", "close", "volume")}})
    structured = np.zeros(len(m["time"]), dtype=[("time", "i8")] + [
        (k, "f8") for k in ("open", "high", "low", "close", "volume")])
    for k in m:
        structured[k] = m[k]
    lists = {k: v.tolist() for k, v in m.items()}
    for data in (by_column, dict(m), lists, structured):
        assert backtest(data, SPEC).report() == expected


@pytest.mark.parametrize("index, expected_ms", [
    # naive times are UTC
    (pd.DatetimeIndex(["2021-03-01 00:00", "2021-03-01 01:00"]), [1614556800000, 1614560400000]),
    (pd.DatetimeIndex(["2021-03-01 00:00", "2021-03-01 01:00"], tz="UTC"),
     [1614556800000, 1614560400000]),
    # 09:00 in Tokyo is 00:00 UTC; New York in summer time is UTC-4
    (pd.DatetimeIndex(["2021-03-01 09:00", "2021-03-01 10:00"], tz="Asia/Tokyo"),
     [1614556800000, 1614560400000]),
    (pd.DatetimeIndex(["2021-07-01 20:00", "2021-07-01 20:00:00.250"], tz="America/New_York"),
     [1625184000000, 1625184000250]),
])
def test_times_become_utc_milliseconds(index, expected_ms):
    prices = {"open": [1.0, 1.0], "high": [1.0, 1.0], "low": [1.0, 1.0], "close": [1.0, 1.0],
              "volume": [0.0, 0.0]}
    spec = dict(SPEC, indicators={})
    spec.update(entry={"gt": [{"price": "close"}, 0]}, exit={"lt": [{"price": "close"}, 0]})
    del spec["short_entry"], spec["short_exit"]
    as_index = backtest(pd.DataFrame(prices, index=index), spec)
    as_column = backtest(pd.DataFrame(dict(prices, timestamp=index)), spec)
    for got in (as_index, as_column):
        assert [p["time"] for p in got.report()["equity"]] == expected_ms
        assert list(got.equity.index) == list(index.tz_localize("UTC") if index.tz is None
                                              else index.tz_convert("UTC"))


# ---- statistics against a recomputation from the equity curve and the trades ----

def test_trades_frame(m, result):
    report = run_report(m)
    trades = result.trades
    assert len(trades) == len(report["trades"])
    time = list(m["time"])
    for row, t in zip(trades.itertuples(), report["trades"]):
        assert row.side == ("short" if t["qty"] < 0 else "long")
        assert row.quantity == abs(t["qty"])
        assert (row.entry_price, row.exit_price, row.pnl, row.return_pct) == (
            t["entry_price"], t["exit_price"], t["pnl"], t["return_pct"])
        assert row.exit_reason == t["reason"]
        assert row.entry_time.value // 1_000_000 == t["entry_time"]
        assert row.bars == time.index(t["exit_time"]) - time.index(t["entry_time"])
        assert row.duration == pd.Timedelta(t["exit_time"] - t["entry_time"], unit="ms")
    assert set(trades.exit_reason) >= {"signal", "stop_loss"}


def test_equity_frame(m, result):
    points = run_report(m)["equity"]
    eq = result.equity
    assert list(eq.columns) == ["equity", "drawdown_pct"]
    assert str(eq.index.tz) == "UTC"
    assert eq.equity.tolist() == [p["equity"] for p in points]
    peak = -math.inf
    for value, dd in zip(eq.equity, eq.drawdown_pct):
        peak = max(peak, value)
        assert dd == pytest.approx((value / peak - 1) * 100, abs=1e-12)


def recomputed_stats(m, result, capital=10000.0):
    """Each statistic from the equity points and the trades of the report, in plain Python."""
    report = run_report(m, capital=capital)
    eq = [p["equity"] for p in report["equity"]]
    times = [p["time"] for p in report["equity"]]
    trades = report["trades"]
    gaps = sorted(b - a for a, b in zip(times, times[1:]))
    spacing = (gaps[(len(gaps) - 1) // 2] + gaps[len(gaps) // 2]) / 2
    per_year = 365.25 * 86_400_000 / spacing
    rets = [b / a - 1 for a, b in zip(eq, eq[1:])]
    mean = sum(rets) / len(rets)
    sd = math.sqrt(sum((r - mean) ** 2 for r in rets) / len(rets))
    downside = math.sqrt(sum(min(r, 0) ** 2 for r in rets) / len(rets))
    years = (times[-1] - times[0]) / (365.25 * 86_400_000)
    cagr = ((eq[-1] / capital) ** (1 / years) - 1) * 100
    peak, depth, depths, start, longest = eq[0], 0.0, [], 0, 0
    for k, e in enumerate(eq):
        if e >= peak:
            if depth < 0:
                depths.append(depth)
                longest = max(longest, times[k] - times[start])
            peak, depth, start = e, 0.0, k
        else:
            depth = min(depth, (e / peak - 1) * 100)
    if depth < 0:
        depths.append(depth)
        longest = max(longest, times[-1] - times[start])
    max_dd = max((max(eq[:k + 1]) - e) / max(eq[:k + 1]) * 100 for k, e in enumerate(eq))
    pnls = [t["pnl"] for t in trades]
    rpct = [t["return_pct"] for t in trades]
    held = [t["exit_time"] - t["entry_time"] for t in trades]
    wins = sum(p for p in pnls if p > 0)
    losses = -sum(p for p in pnls if p < 0)
    sd_pnl = math.sqrt(sum((p - sum(pnls) / len(pnls)) ** 2 for p in pnls) / (len(pnls) - 1))
    closes = list(m["close"])
    ms = lambda x: pd.Timedelta(x, unit="ms")  # noqa: E731
    return {
        "start": pd.Timestamp(times[0], unit="ms", tz="UTC"),
        "end": pd.Timestamp(times[-1], unit="ms", tz="UTC"),
        "duration": ms(times[-1] - times[0]),
        "bar_spacing": ms(spacing),
        "bars_per_year": per_year,
        "exposure_pct": sum(times.index(t["exit_time"]) - times.index(t["entry_time"])
                            + (t["reason"] == "end") for t in trades) / len(times) * 100,
        "equity_final": eq[-1],
        "equity_peak": max(eq),
        "return_pct": (eq[-1] - capital) / capital * 100,
        "buy_hold_return_pct": (closes[-1] / closes[0] - 1) * 100,
        "cagr_pct": cagr,
        "volatility_ann_pct": sd * math.sqrt(per_year) * 100,
        "sharpe_ann": mean / sd * math.sqrt(per_year),
        "sortino_ann": mean / downside * math.sqrt(per_year),
        "calmar_ann": cagr / max_dd,
        "max_drawdown_pct": -max_dd,
        "max_drawdown_duration": ms(longest),
        "avg_drawdown_pct": sum(depths) / len(depths),
        "num_trades": len(trades),
        "win_rate_pct": sum(p > 0 for p in pnls) / len(pnls) * 100,
        "best_trade_pct": max(rpct),
        "worst_trade_pct": min(rpct),
        "avg_trade_pct": sum(rpct) / len(rpct),
        "max_trade_duration": ms(max(held)),
        "avg_trade_duration": ms(round(sum(held) / len(held))),
        "profit_factor": wins / losses,
        "expectancy": sum(pnls) / len(pnls),
        "sqn": math.sqrt(len(pnls)) * (sum(pnls) / len(pnls)) / sd_pnl,
        "fees_paid": report["fees_paid"],
    }


def test_each_statistic_recomputed(m, result):
    stats = result.stats
    expected = recomputed_stats(m, result)
    assert list(stats.index) == list(expected)
    for key, value in expected.items():
        if isinstance(value, float):
            assert stats[key] == pytest.approx(value, rel=1e-9, abs=1e-9), key
        else:
            assert stats[key] == value, key


def test_statistics_of_a_known_fixture():
    # Daily bars; long from the open of bar 1 to the open of bar 3, one unit, no costs.
    closes = [100.0, 110.0, 121.0, 110.0, 99.0, 120.0]
    opens = [100.0, 100.0, 110.0, 121.0, 110.0, 99.0]
    data = {"time": [T0 + k * 86_400_000 for k in range(6)], "open": opens,
            "high": [max(o, c) for o, c in zip(opens, closes)],
            "low": [min(o, c) for o, c in zip(opens, closes)], "close": closes,
            "volume": [1.0] * 6}
    spec = {"symbol": "K", "timeframe": "1d", "indicators": {},
            "entry": {"lt": [{"price": "close"}, 105]}, "exit": {"gt": [{"price": "close"}, 115]},
            "sizing": {"type": "fixed_qty", "qty": 1}}
    s = backtest(data, spec, capital=1000.0).stats
    # Trades: bought at the open of bar 1 (100), sold at the open of bar 3 (121): +21; bought
    # at the open of bar 5 (99), closed by the end of the data at 120: +21. Held at the close
    # of bars 1, 2 and 5.
    assert s["num_trades"] == 2
    assert s["bars_per_year"] == 365.25
    assert s["bar_spacing"] == pd.Timedelta(days=1)
    assert s["equity_final"] == 1042.0
    assert s["return_pct"] == pytest.approx(4.2)
    assert s["buy_hold_return_pct"] == pytest.approx(20.0)
    assert s["exposure_pct"] == pytest.approx(50.0)
    assert s["best_trade_pct"] == pytest.approx(21 / 99 * 100)
    assert s["worst_trade_pct"] == pytest.approx(21.0)
    assert s["expectancy"] == pytest.approx(21.0)
    assert s["win_rate_pct"] == 100.0
    assert s["max_trade_duration"] == pd.Timedelta(days=2)
    assert s["avg_trade_duration"] == pd.Timedelta(days=1)
    assert s["cagr_pct"] == pytest.approx((1.042 ** (365.25 / 5) - 1) * 100)
    assert math.isnan(s["profit_factor"])  # no losing trade
    assert math.isnan(s["sqn"])  # the two pnls are equal: no spread


def test_without_equity(m, result):
    lean = backtest(frame(m), SPEC, equity=False)
    assert not lean.has_equity
    assert lean.metrics == result.metrics
    pd.testing.assert_frame_equal(lean.trades, result.trades)
    with pytest.raises(ValueError, match="equity=False"):
        lean.equity
    with pytest.raises(ValueError, match="equity=False"):
        lean.report()
    full, part = result.stats, lean.stats
    curve_only = {"equity_peak", "volatility_ann_pct", "max_drawdown_duration",
                  "avg_drawdown_pct"}
    for key in full.index:
        if key in curve_only:
            assert pd.isna(part[key]), key
        else:
            assert part[key] == full[key], key


def test_without_pandas(monkeypatch, m, result):
    expected = result.equity, result.trades, result.stats
    monkeypatch.setattr(results, "pd", None)
    plain = backtest(dict(m), SPEC)
    trades, equity, stats = plain.trades, plain.equity, plain.stats
    assert isinstance(trades, dict) and isinstance(equity, dict) and isinstance(stats, dict)
    assert equity["time"].dtype == np.dtype("datetime64[ms]")
    np.testing.assert_array_equal(equity["equity"], expected[0]["equity"].to_numpy())
    np.testing.assert_array_equal(trades["pnl"], expected[1]["pnl"].to_numpy())
    assert list(trades["side"]) == list(expected[1]["side"])
    assert stats["sharpe_ann"] == expected[2]["sharpe_ann"]
    assert stats["start"] == np.datetime64(int(m["time"][0]), "ms")
    assert plain.report() == result.report()
    with pytest.raises(TypeError, match="DataFrame"):
        backtest(frame(m), SPEC)


# ---- bad input ----

def bad(change):
    m = {k: v.copy() for k, v in market(20).items()}
    change(m)
    return m


@pytest.mark.parametrize("data, message", [
    (bad(lambda m: m.__setitem__("time", m["time"][[0, 1, 2, 4, 3] + list(range(5, 20))])),
     r"row 4: time 2020-09-13 15:26:40 UTC is before row 3 \(2020-09-13 16:26:40 UTC\)"),
    (bad(lambda m: m["time"].__setitem__(7, m["time"][6])), r"row 7: time .* repeats row 6"),
    (bad(lambda m: m.pop("close")), r"missing column 'close'"),
    (bad(lambda m: m.pop("time")), r"missing column 'time'"),
    (bad(lambda m: m["high"].__setitem__(5, m["low"][5] - 1)), r"row 5: high .* is below low"),
    (bad(lambda m: m.__setitem__("close", m["close"][:-1])), r"column 'open' has 20 rows, 'close' has 19"),
    (bad(lambda m: m.__setitem__("open", ["x"] * 20)), r"column 'open': not numbers"),
    (bad(lambda m: m.__setitem__("time", np.arange(20) + 0.5)),
     r"column 'time': row 0: time 0.5 is not a whole number"),
    # times that would wrap around in 64 bits
    (bad(lambda m: m.__setitem__("time", np.arange(20, dtype=np.uint64) + 2 ** 63)),
     r"column 'time': row 0: time 9223372036854775808 is out of range"),
    (bad(lambda m: m.__setitem__("time", np.arange(20) * 1e19)),
     r"column 'time': row 1: time 1e\+19 is not a whole number"),
])
def test_bad_data_names_the_row_or_column(data, message):
    with pytest.raises(ValueError, match=message):
        backtest(data, SPEC)


@pytest.mark.filterwarnings("ignore::ostrel_backtest.results.StrategyWarning")
def test_engine_errors_and_wrong_types(m):
    with pytest.raises(ValueError, match="unknown indicator type: Smaa"):
        backtest(dict(m), dict(SPEC, indicators={"fast": {"type": "Smaa", "params": [5]},
                                                 "slow": {"type": "Sma", "params": [15]}}))
    with pytest.raises(ValueError, match="invalid strategy spec"):
        backtest(dict(m), "{not json")
    with pytest.raises(ValueError, match="capital must be finite"):
        backtest(dict(m), SPEC, capital=float("nan"))
    with pytest.raises(ValueError, match="no candles"):
        backtest({k: v[:0] for k, v in m.items()}, SPEC)
    with pytest.raises(TypeError):
        backtest([1, 2, 3], SPEC)
    with pytest.raises(TypeError):
        backtest(dict(m), 42)


def test_check_findings_warn_or_raise(m):
    spec = dict(SPEC, risk={"stop_los_pct": 3.0})
    with pytest.warns(StrategyWarning, match="risk.stop_los_pct.*did you mean stop_loss_pct"):
        backtest(dict(m), spec)
    with pytest.raises(ValueError, match="stop_los_pct"):
        backtest(dict(m), spec, strict=True)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        backtest(dict(m), SPEC, strict=True)  # nothing found: no warning


def test_large_columns_are_checked_quickly():
    # The data checks of check() run whole-array on numpy columns.
    import time

    big = market(300_000)
    start = time.perf_counter()
    backtest(big, SPEC, equity=False)
    assert time.perf_counter() - start < 2.0
