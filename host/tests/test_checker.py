"""check(): one finding per likely mistake, nothing for a sound strategy."""

import copy
import json
import math

import pytest

from ostrel_backtest import check
from ostrel_backtest.cli import main

BASE = {
    "symbol": "X", "timeframe": "1h",
    "indicators": {"fast": {"type": "Ema", "params": [3]}, "slow": {"type": "Sma", "params": [5]},
                   "env": {"type": "MaEnvelope", "params": [5, 0.02]}},
    "entry": {"cross_above": ["fast", "slow"]},
    "exit": {"cross_below": ["fast", "slow"]},
    "sizing": {"type": "fixed_fraction", "fraction": 0.5},
}


def variant(path, value):
    spec = copy.deepcopy(BASE)
    *parents, last = path.split(".")
    node = spec
    for key in parents:
        node = node.setdefault(key, {})
    node[last] = value
    return spec


# (strategy, the path and message of the one expected finding, the suggestion)
CASES = [
    (variant("risk.stop_loss", 5), "risk.stop_loss",
     "unknown key risk.stop_loss: did you mean stop_loss_pct?", "use stop_loss_pct"),
    (variant("exitt", {"lt": [{"price": "close"}, 0]}), "exitt",
     "unknown key exitt: did you mean exit?", "use exit"),
    (variant("indicators.fast.param", [4]), "indicators.fast.param",
     "unknown key indicators.fast.param: did you mean params?", "use params"),
    (variant("costs.slippage", {"type": "fixed_bps", "bp": 2}), "costs.slippage.bp",
     "unknown key costs.slippage.bp: did you mean bps?", "use bps"),
    (variant("exit", {"lt": ["env.lowr", 0]}), "exit",
     "env.lowr: MaEnvelope publishes upper, middle, lower", "did you mean env.lower?"),
    (variant("exit", {"lt": ["fast.upper", 0]}), "exit",
     "fast.upper: Ema publishes no components", "read its value as 'fast'"),
    (variant("exit", {"lt": ["close", 0]}), "exit",
     "exit: close: no indicator is named 'close'; prices are read with price",
     'write {"price": "close"}'),
    (variant("risk.stop_loss_pct", -3), "risk.stop_loss_pct",
     "risk.stop_loss_pct is -3: it should be positive (a percent below the entry (long) or "
     "above it (short))", "give risk.stop_loss_pct a positive value or leave it out"),
    (variant("sizing.fraction", -1), "sizing.fraction",
     "sizing.fraction is -1: it should be positive (the fraction of equity to invest)",
     "give sizing.fraction a positive value or leave it out"),
    (variant("risk.max_leverage", 0), "risk.max_leverage",
     "risk.max_leverage is 0: it should be positive (the largest position value over equity)",
     "give risk.max_leverage a positive value or leave it out"),
    (variant("costs.taker_bps", -5), "costs.taker_bps",
     "costs.taker_bps is -5: it should be non-negative (basis points)",
     "give costs.taker_bps a non-negative value or leave it out"),
    (variant("indicators.fast.type", "EMA"), "indicators.fast.type",
     "indicators.fast: unknown indicator type: EMA", "did you mean 'Ema'?"),
    (variant("indicators.fast.params", [3, 7]), "indicators.fast.params",
     "indicators.fast.params has 2 values; Ema takes 1 (n) and ignores the rest",
     "drop the values after 1"),
    (dict(variant("short_entry", {"cross_below": ["fast", "slow"]}),
          short_exit={"gt": ["fast", "slow"]}), "short_entry",
     "short_entry fires on the same crossing as exit: while the other side is open only exit "
     "is evaluated, and on the next bar the crossing is over, so the strategy never goes short "
     "after it", "write short_entry as a state that still holds on the next bar, e.g. lt/gt on "
     "the same pair"),
    ({"spec": BASE, "candles": [[i * 3_600_000, 1, 1, 1, 1, 1] for i in range(30)],
      "capitol": 5000}, "capitol", "unknown key capitol: did you mean capital?", "use capital"),
]


@pytest.mark.parametrize("strategy, path, message, suggestion", CASES)
def test_one_finding_per_mistake(strategy, path, message, suggestion):
    assert [tuple(f) for f in check(strategy)] == [(path, message, suggestion)]


def test_a_sound_strategy_has_no_findings():
    assert check(BASE) == [] and check(json.dumps(BASE)) == []


HOUR = 3_600_000


def candles(n=30, **changes):
    data = {"time": [1_600_000_000_000 + i * HOUR for i in range(n)],
            "open": [100.0] * n, "high": [101.0] * n, "low": [99.0] * n, "close": [100.0] * n,
            "volume": [5.0] * n}
    for column, (row, value) in changes.items():
        data[column][row] = value
    return data


DATA_CASES = [
    (candles(time=(7, 1_600_000_000_000)), ["data row 7: time 1600000000000 is before the time "
                                            "of row 6 (1600021600000)"]),
    (candles(time=(7, 1_600_000_000_000 + 6 * HOUR)), ["data row 7: time 1600021600000 "
                                                       "repeats row 6"]),
    (dict(candles(), time=[1_600_000_000 + i * 3600 for i in range(30)]),
     ["column 'time': the integer times are seconds since 1970 (up to 1600104400, 2020-09-14 "
      "17:26:40 UTC): backtest() converts them to milliseconds"]),
    (dict(candles(), time=[1_600_000_000_000_000_000 + i * HOUR * 10 ** 6 for i in range(30)]),
     ["column 'time': the integer times are nanoseconds since 1970 (up to 1600104400000000000, "
      "2020-09-14 17:26:40 UTC): backtest() converts them to milliseconds"]),
    (dict(candles(), time=list(range(30))),
     ["column 'time': times up to 29 fit no unit of epoch time (seconds from 1e+08, "
      "milliseconds from 1e+11, microseconds from 1e+14, nanoseconds from 1e+17, each up to "
      "the year 2262): give datetimes, or milliseconds since 1970-01-01 UTC; backtest() "
      "refuses them"]),
    (candles(high=(12, 98.0)), ["data row 12: invalid candle: high must be >= low"]),
    (candles(close=(3, math.nan)), ["data row 3: invalid candle: open, high, low, close must "
                                    "all be finite"]),
    (candles(n=5), ["indicators.slow needs 5 bars to warm up; the data has 5",
                    "indicators.env needs 5 bars to warm up; the data has 5"]),
]


DATA_CASES += [
    (candles(volume=(4, -1.0)), ["data row 4: invalid candle: volume must be non-negative"]),
    (candles(volume=(9, math.inf), low=(11, 100.5)),
     ["data row 9: invalid candle: volume must be finite"]),
    (candles(time=(3, 1_600_000_000_000 + 2 * HOUR), **{"open": (20, 101.5)}),
     ["data row 3: time 1600007200000 repeats row 2",
      "data row 20: invalid candle: high must be >= open and >= close"]),
]


@pytest.mark.parametrize("form", ["lists", "numpy"])
@pytest.mark.parametrize("data, messages", DATA_CASES)
def test_data_findings_name_their_row(data, messages, form):
    if form == "numpy":  # numpy columns are checked whole-array: the same findings
        np = pytest.importorskip("numpy")
        data = {k: np.array(v, dtype=np.int64 if k == "time" else np.float64)
                for k, v in data.items()}
    assert [f.message for f in check(BASE, data)] == messages


def test_latency_and_warmup_longer_than_the_data():
    spec = dict(variant("execution.latency_bars", 30), warmup=40)
    assert [f.path for f in check(spec, candles())] == ["execution.latency_bars", "warmup"]


def test_command_line_prints_findings_and_exits_1(tmp_path, capsys):
    bad, good = tmp_path / "bad.json", tmp_path / "good.json"
    bad.write_text(json.dumps(variant("risk.stop_loss", 5)))
    good.write_text(json.dumps(BASE))
    csv = tmp_path / "c.csv"
    csv.write_text("time,open,high,low,close,volume\n" + "".join(
        f"{1_600_000_000_000 + i * HOUR},100,101,99,100,5\n" for i in range(30)))
    assert main(["check", str(bad)]) == 1
    assert "unknown key risk.stop_loss: did you mean stop_loss_pct?" in capsys.readouterr().out
    assert main(["check", str(good), "--csv", str(csv)]) == 0
    assert capsys.readouterr().out == "no findings\n"
