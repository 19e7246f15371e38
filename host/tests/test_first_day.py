"""A new user's inputs: times of every unit and form, the one CSV reader of every command,
data without a volume, LiveBacktest's times, feeds and thread, and the messages of bad
data."""

import datetime as dt
import json
import os
import subprocess
import sys
import threading
import warnings

import numpy as np
import pytest

pd = pytest.importorskip("pandas")

from ostrel_backtest import (LiveBacktest, backtest, backtest_many, check, optimize,  # noqa: E402
                             read_csv, walk_forward)
from ostrel_backtest.cli import main  # noqa: E402

HOUR = 3_600_000
T0 = 1_600_000_000_000  # 2020-09-13 12:26:40 UTC
N = 300

SPEC = {"symbol": "X", "timeframe": "1h",
        "indicators": {"fast": {"type": "Sma", "params": [5]},
                       "slow": {"type": "Sma", "params": [20]}},
        "entry": {"cross_above": ["fast", "slow"]}, "exit": {"cross_below": ["fast", "slow"]},
        "sizing": {"type": "fixed_fraction", "fraction": 0.5},
        "costs": {"taker_bps": 5}}


def market(n=N, seed=4):
    rng = np.random.default_rng(seed)
    close = 100.0 * np.cumprod(1.0 + (rng.random(n) - 0.5) * 0.03)
    open_ = np.concatenate(([100.0], close[:-1]))
    return {"time": T0 + np.arange(n, dtype=np.int64) * HOUR, "open": open_,
            "high": np.maximum(open_, close) * 1.004, "low": np.minimum(open_, close) * 0.996,
            "close": close, "volume": 1000.0 + rng.random(n) * 100.0}


M = market()
REFERENCE = backtest(M, SPEC).to_json()


def with_time(time):
    return {**M, "time": time}


def frame(index):
    return pd.DataFrame({k: M[k] for k in ("open", "high", "low", "close", "volume")},
                        index=index)


def caught(call):
    with warnings.catch_warnings(record=True) as seen:
        warnings.simplefilter("always")
        out = call()
    return out, [str(w.message) for w in seen]


# ---- times ----

STAMPS = pd.to_datetime(M["time"], unit="ms", utc=True)

SAME_TIMES = [  # (data, the unit named by the one warning, or None)
    ("int ms", with_time(M["time"]), None),
    ("int s", with_time(M["time"] // 1000), "seconds"),
    ("int us", with_time(M["time"] * 1000), "microseconds"),
    ("int ns", with_time(M["time"] * 1_000_000), "nanoseconds"),
    ("float ms", with_time(M["time"].astype(np.float64)), None),
    ("uint s", with_time((M["time"] // 1000).astype(np.uint64)), "seconds"),
    *[(f"datetime64[{u}]", with_time(M["time"].astype("datetime64[ms]").astype(
        f"datetime64[{u}]")), None) for u in ("s", "ms", "us", "ns")],
    ("naive DatetimeIndex", frame(pd.DatetimeIndex(STAMPS.tz_localize(None))), None),
    ("aware DatetimeIndex", frame(pd.DatetimeIndex(STAMPS).tz_convert("America/New_York")),
     None),
    ("aware column", frame(None).assign(Date=STAMPS.tz_convert("Asia/Tokyo")), None),
    ("object Timestamps", with_time(np.array(list(STAMPS), dtype=object)), None),
    ("object datetimes", with_time(np.array([t.to_pydatetime() for t in STAMPS],
                                            dtype=object)), None),
    ("object ISO texts", with_time(np.array([t.isoformat() for t in STAMPS], dtype=object)),
     None),
    ("object ints", with_time(np.array([int(t) for t in M["time"]], dtype=object)), None),
    ("object floats", with_time(np.array([float(t) for t in M["time"]], dtype=object)), None),
    ("object s ints", with_time(np.array([int(t) // 1000 for t in M["time"]], dtype=object)),
     "seconds"),
    ("list of texts", with_time([str(t) for t in STAMPS.tz_localize(None)]), None),
]


@pytest.mark.parametrize("name, data, unit", SAME_TIMES, ids=[c[0] for c in SAME_TIMES])
def test_every_unit_and_form_of_time_gives_the_same_run(name, data, unit):
    result, seen = caught(lambda: backtest(data, SPEC))
    assert result.to_json() == REFERENCE
    assert result.stats["bars_per_year"] == 8766.0
    assert len(seen) == (unit is not None)
    if unit:
        assert f"the integer times are {unit} since 1970" in seen[0]
        assert "converted to milliseconds" in seen[0]
        with pytest.raises(ValueError, match=f"are {unit} since 1970 .*strict=True takes only "
                                             "milliseconds"):
            backtest(data, SPEC, strict=True)


REFUSED_TIMES = [
    (with_time(np.arange(N)), r"column 'time': times up to 299 fit no unit of epoch time"),
    (with_time(M["time"] // 100), r"times up to 16010764000 fit no unit"),  # between s and ms
    (with_time(np.where(np.arange(N) % 7 == 3, np.datetime64("NaT"),
                        M["time"].astype("datetime64[ms]"))),
     r"column 'time': row 3 has no time \(NaT\) \(43 rows are affected\)"),
    (with_time(np.array([*list(STAMPS[:5]), "soon", *list(STAMPS[6:])], dtype=object)),
     r"row 5: column 'time': 'soon' is neither a number nor an ISO 8601 date"),
    (with_time(np.array([None] * N, dtype=object)),
     r"row 0: column 'time': None is not a time \(300 rows are affected\)"),
    (with_time(np.array([{"ms": int(t)} for t in M["time"]], dtype=object)),
     r"row 0: column 'time': dict \{'ms': 1600000000000\} is not a time"),
]


@pytest.mark.parametrize("data, message", REFUSED_TIMES)
def test_times_that_fit_no_unit_are_refused(data, message):
    with pytest.raises(ValueError, match=message):
        backtest(data, SPEC)


def test_the_sweeps_and_check_follow_the_same_rule():
    seconds = with_time(M["time"] // 1000)
    grid = {"indicators.fast.params[0]": [3, 5]}
    found, seen = caught(lambda: optimize(seconds, SPEC, grid, workers=1, progress=False))
    expected = optimize(M, SPEC, grid, workers=1, progress=False)
    assert found.table.equals(expected.table) and found.best.to_json() == expected.best.to_json()
    assert any("are seconds since 1970" in s for s in seen)
    many, seen = caught(lambda: backtest_many({"A": seconds, "B": M}, SPEC, workers=2,
                                              progress=False))
    assert many["A"].to_json() == many["B"].to_json() == REFERENCE
    assert [s.split(":")[0] for s in seen] == ["A"]  # the warning names the instrument
    findings = check(SPEC, seconds)
    assert [(f.path, "backtest() converts them" in f.message) for f in findings] == [
        ("data", True)]
    assert "fit no unit" in check(SPEC, with_time(np.arange(N)))[0].message
    index_frame = frame(pd.DatetimeIndex(STAMPS))
    assert check(SPEC, index_frame) == []


# ---- bad data: the first row and how many ----

BAD_ROWS = [
    (lambda t: np.where(np.arange(N) % 50 == 10, t - 2 * HOUR, t),
     r"row 10: time 2020-09-13 20:26:40 UTC is before row 9 \(2020-09-13 21:26:40 UTC\) "
     r"\(6 rows go back in time\); sort the bars by time"),
    (lambda t: np.where(np.arange(N) % 100 == 7, t - HOUR, t),
     r"row 7: time 2020-09-13 18:26:40 UTC repeats row 6 \(3 rows repeat the time before "
     r"them\); drop or merge the duplicate bars"),
]


@pytest.mark.parametrize("change, message", BAD_ROWS)
def test_data_errors_count_the_rows(change, message):
    with pytest.raises(ValueError, match=message):
        backtest(with_time(change(M["time"])), SPEC)
    low = M["low"].copy()
    low[[4, 9]] = M["high"][[4, 9]] + 1
    with pytest.raises(ValueError, match=r"row 4: high .* is below low .* \(2 rows have high "
                                         r"below low\)"):
        backtest({**M, "low": low}, SPEC)


def test_mean_durations_are_whole_seconds():
    stats = backtest(M, SPEC).stats
    assert stats["num_trades"] > 2
    for key in ("avg_trade_duration", "max_trade_duration", "bar_spacing", "duration"):
        assert stats[key].value % 1_000_000_000 == 0, key
    assert "." not in str(stats["avg_trade_duration"])


def test_walk_forward_closes_at_each_test_window_end():
    # Long from the first bar the indicators allow: each test window ends in an "end" close.
    spec = dict(SPEC, entry={"gt": ["fast", 0]}, exit={"lt": ["fast", 0]})
    oos = walk_forward(M, spec, {"indicators.fast.params[0]": [3, 5]}, train=100, test=50,
                       workers=1, progress=False)
    trades = oos.trades
    assert len(oos.windows) == 4
    assert list(trades["exit_reason"]) == ["end"] * 4
    assert list(trades["exit_time"]) == [STAMPS[stop - 1] for stop in oos.windows["test_stop"]]
    # each window is a run of its own, its indicators warming up again: its entry is that of
    # a backtest over the window alone
    for window, entry in zip(oos.windows.itertuples(), trades["entry_time"]):
        alone = dict(spec, indicators={**spec["indicators"], "fast": {
            "type": "Sma", "params": [window[oos.windows.columns.get_loc(
                "indicators.fast.params[0]") + 1]]}})
        part = {k: v[window.test_start:window.test_stop] for k, v in M.items()}
        assert backtest(part, alone).trades["entry_time"].iloc[0] == entry
        assert entry > STAMPS[window.test_start + 19]  # after the slow Sma's warm-up


# ---- data without a volume ----

def test_data_without_volume_runs_and_check_names_what_reads_it():
    prices = {k: v for k, v in M.items() if k != "volume"}
    assert backtest(prices, SPEC).to_json() == backtest({**prices, "volume": np.full(
        N, np.nan)}, SPEC).to_json()
    assert check(SPEC, prices) == []  # prices alone: nothing reads the volume
    spec = dict(SPEC, indicators={**SPEC["indicators"], "vwap": {"type": "Vwap", "params": []},
                                  "obv": {"type": "Obv", "params": []}},
                entry={"all": [{"cross_above": ["fast", "slow"]},
                               {"gt": [{"price": "volume"}, 0]}]},
                costs={"slippage": {"type": "volume_impact", "coef": 0.1}},
                execution={"partial_fills": True, "max_participation": 0.1})
    found = [(f.path, f.message) for f in check(spec, prices)]
    paths = [p for p, _ in found]
    assert paths == ["indicators.vwap", "indicators.obv", "costs.slippage",
                     "execution.max_participation", "entry"], found
    assert all("the data has no volume" in m for _, m in found)
    assert check(spec, M) == []  # the same strategy with a volume
    frame_without = frame(pd.DatetimeIndex(STAMPS)).drop(columns="volume")
    _, seen = caught(lambda: backtest(frame_without, spec))
    assert sum("the data has no volume" in s for s in seen) == 5


# ---- LiveBacktest ----

def bars(count=120):
    return [(M["open"][i], M["high"][i], M["low"][i], M["close"][i], M["volume"][i],
             int(M["time"][i])) for i in range(count)]


TIME_FORMS = [
    ("ms", lambda ms: ms),
    ("Timestamp", lambda ms: pd.Timestamp(ms, unit="ms", tz="UTC")),
    ("naive Timestamp", lambda ms: pd.Timestamp(ms, unit="ms")),
    ("aware datetime", lambda ms: dt.datetime.fromtimestamp(ms / 1000, tz=dt.timezone(
        dt.timedelta(hours=5)))),
    ("datetime64[s]", lambda ms: np.datetime64(ms // 1000, "s")),
    ("datetime64[ns]", lambda ms: np.datetime64(ms * 1_000_000, "ns")),
]


@pytest.mark.parametrize("name, form", TIME_FORMS, ids=[f[0] for f in TIME_FORMS])
def test_live_step_takes_datetimes(name, form):
    live = LiveBacktest(SPEC)
    for o, h, l, c, v, t in bars():
        if t == int(M["time"][60]):
            assert live.peek((o, h, l, c, v, form(t))).bars == 61
        live.step(o, h, l, c, v, form(t))
    assert live.finish().to_json() == backtest({k: v[:120] for k, v in M.items()},
                                               SPEC).to_json()


@pytest.mark.parametrize("offset", [0, -HOUR])
def test_live_times_must_increase(offset):
    live = LiveBacktest(SPEC)
    first, second = bars(2)
    live.step(*first)
    late = (*second[:5], first[5] + offset)
    message = (f"bar time {first[5] + offset} \\(2020-09-13 {'12' if offset == 0 else '11'}"
               r":26:40 UTC\) does not follow the previous bar's time 1600000000000 "
               r"\(2020-09-13 12:26:40 UTC\): bar times must increase")
    for call in (lambda: live.step(*late), lambda: live.peek(late),
                 lambda: live.step(*late, feeds={})):
        with pytest.raises(ValueError, match=message):
            call()
    assert live.bars == 1
    live.step(*second)
    assert live.bars == 2


def test_live_step_takes_feeds_as_peek_does():
    spec = dict(SPEC, indicators={**SPEC["indicators"], "basis": {
        "type": "FundingBasis", "params": [], "feed": "derivatives"}})
    plain, fed = LiveBacktest(spec), LiveBacktest(spec)
    for i, bar in enumerate(bars(40)):
        deriv = dict.fromkeys(["futures_price", "open_interest", "long_size", "short_size",
                               "taker_buy_volume", "taker_sell_volume", "long_liquidation",
                               "short_liquidation"], 1.0)
        deriv.update(funding_rate=0.001, mark_price=100.0 + i, index_price=100.0,
                     timestamp=bar[5])
        feeds = {"deriv": deriv}
        view = fed.peek(bar, feeds=feeds)
        assert fed.step(*bar, feeds=feeds) == view.events
        assert fed.values == view.values
        plain.step_json(json.dumps({"candle": dict(zip(
            ("open", "high", "low", "close", "volume", "time"), bar)), "feeds": feeds}))
    assert fed.values == plain.values and fed.values["basis"] == pytest.approx(0.39)


@pytest.mark.parametrize("short", [False, True])
def test_an_exit_names_the_side_it_closes(short):
    spec = dict(SPEC, indicators={}, entry={"gt": [{"price": "close"}, 0]},
                exit={"gt": [{"price": "close"}, 0]})
    if short:
        spec = dict(spec, entry={"lt": [{"price": "close"}, 0]},
                    short_entry={"gt": [{"price": "close"}, 0]},
                    short_exit={"gt": [{"price": "close"}, 0]})
    side = "short" if short else "long"
    live = LiveBacktest(spec)
    seen = []
    for bar in bars(6):
        events = live.step(*bar)
        seen += [(e["kind"], e.get("order"), e["side"]) for e in events]
        if live.pending is not None and live.pending["kind"] == "exit":
            assert live.pending["side"] == side
    assert ("order_placed", "exit", side) in seen and ("closed", None, side) in seen
    assert {s for _, _, s in seen} == {side}


def test_one_live_backtest_serves_one_thread():
    live = LiveBacktest(SPEC)
    first, second = bars(2)
    outcome = []

    def elsewhere():
        try:
            live.step(*first)
        except RuntimeError as e:
            outcome.append(str(e))

    worker = threading.Thread(target=elsewhere)
    worker.start()
    worker.join()
    assert outcome == [] and live.bars == 1  # the first thread to step owns it
    for call in (lambda: live.step(*second), lambda: live.peek(second), live.finish):
        with pytest.raises(RuntimeError, match=r"this LiveBacktest belongs to thread \d+, the "
                                               r"first that stepped it, and is called from "
                                               r"thread \d+: bars from two threads would "
                                               "interleave"):
            call()
    assert live.bars == 1 and live.position is None  # reading stays possible


# ---- one CSV reader ----

def written(tmp_path, name, text):
    path = tmp_path / name
    path.write_text(text)
    return str(path)


def to_csv_forms(tmp_path):
    """The same candles in the forms a user has them."""
    index = pd.DatetimeIndex(STAMPS)
    df = frame(index)
    lines = lambda times: "Time,OPEN,high,Low,close,Volume\n" + "".join(  # noqa: E731
        f"{t},{o!r},{h!r},{l!r},{c!r},{v!r}\n" for t, o, h, l, c, v in zip(
            times, M["open"], M["high"], M["low"], M["close"], M["volume"]))
    return {
        "to_csv unnamed index": written(tmp_path, "a.csv", df.to_csv()),
        "to_csv Date index": written(tmp_path, "b.csv", df.rename_axis("Date").to_csv()),
        "to_csv naive index": written(tmp_path, "c.csv", frame(index.tz_localize(None)).to_csv()),
        "to_csv time column": written(tmp_path, "d.csv", df.reset_index(names="timestamp")
                                      .to_csv(index=False)),
        "ISO with Z": written(tmp_path, "e.csv", lines(
            [t.strftime("%Y-%m-%dT%H:%M:%SZ") for t in STAMPS])),
        **{f"epoch {u}": written(tmp_path, f"{u}.csv", lines(M["time"] * m // d))
           for u, m, d in (("s", 1, 1000), ("ms", 1, 1), ("us", 1000, 1),
                           ("ns", 1_000_000, 1))},
    }


def test_read_csv_takes_every_form_and_gives_what_backtest_takes(tmp_path):
    for name, path in to_csv_forms(tmp_path).items():
        data, seen = caught(lambda: read_csv(path))
        assert isinstance(data, pd.DataFrame), name
        assert backtest(data, SPEC).to_json() == REFERENCE, name
        assert len(seen) == (name in ("epoch s", "epoch us", "epoch ns")), (name, seen)
    without = written(tmp_path, "fx.csv", frame(pd.DatetimeIndex(STAMPS)).drop(
        columns="volume").to_csv())
    assert list(read_csv(without).columns) == ["open", "high", "low", "close"]
    with pytest.raises(ValueError, match="strict=True takes only milliseconds"):
        read_csv(to_csv_forms(tmp_path)["epoch s"], strict=True)


def command(*args):
    return subprocess.run([sys.executable, "-m", "ostrel_backtest", *args], capture_output=True,
                          text=True, env=os.environ)


HEADER = "time,open,high,low,close,volume\n"
ROW = "{t},10,11,9,10,5\n"
BAD_FILES = [
    ("no number", HEADER + ROW.format(t=T0) + f"{T0 + HOUR},10,11,9,ten,5\n"
     + f"{T0 + 2 * HOUR},10,x,9,10,5\n",
     "line 3: column 'close': 'ten' is not a number (2 rows are affected)"),
    ("bad date", HEADER + ROW.format(t="2024-03-01") + ROW.format(t="2024-03-32"),
     "line 3: column 'time': '2024-03-32' is neither a number nor an ISO 8601 date"),
    ("fraction", HEADER + ROW.format(t=T0) + ROW.format(t=T0 + 0.5),
     "line 3: column 'time': 1600000000000.5 is not a whole number"),
    ("short row", HEADER + ROW.format(t=T0) + f"{T0 + HOUR},10,11\n",
     "line 3: column 'low': missing: the row has 3 fields, the header 6"),
    ("not increasing", HEADER + "".join(ROW.format(t=T0 + k * HOUR) for k in (0, 1, 1, 3, 2)),
     "line 4: column 'time': 2020-09-13 13:26:40 UTC does not follow line 3 (2020-09-13 "
     "13:26:40 UTC); times must increase (2 rows are affected)"),
    ("bar numbers", HEADER + "".join(ROW.format(t=k) for k in range(5)),
     ": column 'time': times up to 4 fit no unit of epoch time"),
    ("no time column", "when,open,high,low,close\n1,2,3,4,5\n",
     "line 1: the header names no time column (time, timestamp, date or datetime"),
    ("no close", "Date,Open,High,Low\n2024-03-01,1,2,3\n",
     "line 1: the header lacks close (it has Date, Open, High, Low)"),
    ("case twice", "time,Close,open,high,low,close\n",
     "line 1: the columns 'Close' and 'close' differ only in case"),
    ("empty", "", "line 1: empty file"),
    ("header only", HEADER, ": no candles after the header"),
]


@pytest.mark.parametrize("name, text, message", BAD_FILES, ids=[b[0] for b in BAD_FILES])
def test_a_bad_file_gets_one_message_from_every_command(tmp_path, capsys, name, text,
                                                        message):
    path = written(tmp_path, "bad.csv", text)
    strategy = written(tmp_path, "s.json", json.dumps(SPEC))
    expected = f"{path}{'' if message.startswith(':') else ' '}{message}"
    with pytest.raises(ValueError) as raised:
        read_csv(path)
    assert str(raised.value).startswith(expected)
    for args in (("run", "--csv", path, "--strategy", strategy), ("demo", "--csv", path),
                 ("check", strategy, "--csv", path)):
        assert main(list(args)) == 1, args
        out, err = capsys.readouterr()
        assert (out, err) == ("", f"error: {raised.value}\n"), args


def test_run_csv_summary_prints_the_annualised_statistics(tmp_path):
    path = written(tmp_path, "c.csv", frame(pd.DatetimeIndex(STAMPS)).to_csv())
    strategy = written(tmp_path, "s.json", json.dumps(SPEC))
    done = command("run", "--csv", path, "--strategy", strategy, "--summary")
    assert done.returncode == 0, done.stderr
    out = done.stdout
    stats = backtest(M, SPEC).stats
    assert "Statistics (annualised with 8766 bars a year):" in out
    line = next(x for x in out.splitlines() if x.startswith("sharpe_ann"))
    assert line.split()[-1] == f"{stats['sharpe_ann']:.6g}"
    line = next(x for x in out.splitlines() if x.startswith("avg_trade_duration"))
    assert line.split(None, 1)[1].strip() == str(stats["avg_trade_duration"])
    assert "start" in out and "2020-09-13 12:26:40 UTC" in out


def test_check_csv_reports_the_conversion_and_the_missing_volume(tmp_path):
    rows = "".join(f"{t // 1000},10,11,9,10\n" for t in M["time"][:40])
    path = written(tmp_path, "c.csv", "time,open,high,low,close\n" + rows)
    spec = dict(SPEC, indicators={**SPEC["indicators"], "v": {"type": "Vwap", "params": []}})
    strategy = written(tmp_path, "s.json", json.dumps(spec))
    done = command("check", strategy, "--csv", path)
    assert done.returncode == 1
    lines = done.stdout.splitlines()
    assert lines[0].startswith(f"data: {path}: column 'time': the integer times are seconds")
    assert lines[1].startswith("indicators.v: indicators.v (Vwap) does not work without the bar "
                               "volume")
    assert len(lines) == 2
