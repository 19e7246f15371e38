"""Relative-strength oscillators in a strategy: values and components as rule keys."""

import json
import random

from ostrel_backtest import run_json
from ostrel_backtest.indicators import Indicator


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


def signals(candles):
    """The bars on which the entry rule holds, recomputed indicator by indicator."""
    rsi, stoch, cci = Indicator("Rsi", [14]), Indicator("Stochastic", [14, 3]), Indicator("Cci", [20])
    out, previous = set(), None
    for t, o, h, l, c, v in candles:
        r, k, x = rsi.update(o, h, l, c, v, t), stoch.update(o, h, l, c, v, t), cci.update(o, h, l, c, v, t)
        current = (stoch.outputs["k"], stoch.outputs["d"]) if stoch.outputs else None
        if (r is not None and r < 50 and x is not None and x > -250 and current and previous
                and previous[0] <= previous[1] and current[0] > current[1]):
            out.add(t)
        previous = current
    return out


def test_entries_follow_the_rule_over_values_and_components():
    candles = bars()
    by_components = report(ENTRY, EXIT, candles)
    trades = by_components["trades"]
    assert len(trades) >= 3
    # The Stochastic's value is its k component: either key gives the same run.
    by_value = report({"all": [{"lt": ["rsi", 50]}, {"cross_above": ["stoch", "stoch.d"]},
                               {"gt": ["cci", -250]}]}, EXIT, candles)
    assert by_value == by_components
    # Every entry fills on the bar after one where the rule held; ConnorsRsi's
    # warm-up (101 bars) is the longest, so none comes before it.
    held = signals(candles)
    for trade in trades:
        assert trade["entry_time"] - 1 in held
        assert trade["entry_time"] >= 101
