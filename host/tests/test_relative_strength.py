"""Relative-strength oscillators in a strategy: values and components as rule keys."""

import json
import random

from conftest import crossed_above, fills, gt, lt, replay, report_trades, streamed_values
from ostrel_backtest import run_json


def bars(n=500, seed=8):
    rng = random.Random(seed)
    out, close = [], 100.0
    for i in range(n):
        open_ = close
        close = max(1.0, close + rng.gauss(0, 1))
        out.append([i, open_, max(open_, close) + rng.random(), min(open_, close) - rng.random(),
                    close, 10.0])
    return out


INDICATORS = {
    "rsi": {"type": "Rsi", "params": [14]},
    "stoch": {"type": "Stochastic", "params": [14, 3]},
    "wr": {"type": "WilliamsR", "params": [14]},
    "cci": {"type": "Cci", "params": [20]},
    "crsi": {"type": "ConnorsRsi", "params": [3, 2, 100]},
}
ENTRY = {"all": [{"lt": ["rsi", 50]}, {"cross_above": ["stoch.k", "stoch.d"]},
                 {"gt": ["cci", -250]}]}
EXIT = {"any": [{"gt": ["crsi", 75]}, {"gt": ["wr", -5]}]}


def report(entry, exit_, candles):
    spec = {"symbol": "X", "timeframe": "1h", "indicators": INDICATORS, "entry": entry,
            "exit": exit_, "sizing": {"type": "fixed_qty", "qty": 1}}
    return json.loads(run_json(json.dumps({"spec": spec, "candles": candles})))


def test_entries_follow_the_rule_over_values_and_components():
    candles = bars()
    by_components = report(ENTRY, EXIT, candles)
    trades = by_components["trades"]
    assert len(trades) >= 3
    # The Stochastic's value is its k component: either key gives the same run.
    by_value = report({"all": [{"lt": ["rsi", 50]}, {"cross_above": ["stoch", "stoch.d"]},
                               {"gt": ["cci", -250]}]}, EXIT, candles)
    assert by_value == by_components
    # Every entry fills on the bar after one where the rule held, and every exit
    # likewise; ConnorsRsi's warm-up (101 bars) is the longest, so the rules are
    # read from there on.
    values = streamed_values(INDICATORS, candles)
    signals = replay(lambda i: (lt(values["rsi"][i], 50) and gt(values["cci"][i], -250)
                                and crossed_above(values["stoch.k"], values["stoch.d"], i)),
                     lambda i: gt(values["crsi"][i], 75) or gt(values["wr"][i], -5),
                     len(candles), 100)
    assert report_trades(by_components) == fills(candles, signals)
