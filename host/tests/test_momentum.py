"""Momentum oscillators in a strategy: main values and components as rule keys."""

import json
import random

from conftest import (crossed_above, crossed_below, fills, gt, lt, replay, report_trades,
                      streamed_values)
from ostrel_backtest import run_json


def bars(n=400, seed=5):
    rng = random.Random(seed)
    out, close = [], 100.0
    for i in range(n):
        open_ = close
        close = max(1.0, close + rng.gauss(0, 1))
        out.append([i, open_, max(open_, close) + rng.random(), min(open_, close) - rng.random(),
                    close, 10.0])
    return out


INDICATORS = {
    "macd": {"type": "Macd", "params": [12, 26, 9]},
    "uo": {"type": "UltimateOscillator", "params": [7, 14, 28]},
    "wt": {"type": "WaveTrend", "params": [10, 21, 4]},
    "roc": {"type": "Roc", "params": [10]},
}


def report(entry, exit_, candles):
    spec = {"symbol": "X", "timeframe": "1h", "indicators": INDICATORS, "entry": entry,
            "exit": exit_, "sizing": {"type": "fixed_qty", "qty": 1}}
    return json.loads(run_json(json.dumps({"spec": spec, "candles": candles})))


def test_components_drive_the_rules_like_the_lines_they_name():
    candles = bars()
    by_lines = report({"all": [{"cross_above": ["macd", "macd.signal"]}, {"gt": ["uo", 30]}]},
                      {"any": [{"cross_below": ["wt", "wt.wt2"]}, {"lt": ["roc", -3]}]}, candles)
    by_components = report(
        {"all": [{"cross_above": ["macd.histogram", 0]}, {"gt": ["uo", 30]}]},
        {"any": [{"cross_below": [{"sub": ["wt.wt1", "wt.wt2"]}, 0]}, {"lt": ["roc", -3]}]},
        candles)
    assert by_lines == by_components
    trades = by_lines["trades"]
    assert len(trades) >= 3

    # No rule is evaluated before the longest warm-up (WaveTrend: 2·10 + 21 + 4 − 3 = 42);
    # every entry fills at the open after a bar on which the MACD line crossed above
    # its signal, recomputed bar by bar.
    values = streamed_values(INDICATORS, candles)
    signals = replay(lambda i: (crossed_above(values["macd.histogram"], 0, i)
                                and gt(values["uo"][i], 30)),
                     lambda i: (crossed_below(values["wt"], values["wt.wt2"], i)
                                or lt(values["roc"][i], -3)),
                     len(candles), 41)
    assert report_trades(by_lines) == fills(candles, signals)
