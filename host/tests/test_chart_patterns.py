"""Chart patterns in a strategy: a double bottom enters, a double top exits."""

import json

from ostrel_backtest import run_json
from ostrel_backtest.indicators import Indicator

# Flat candles (open = high = low = close). Ten quiet bars at 150, then swings
# 150 (high), 100 (low), 130 (high), 101 (low, confirmed at bar 14 by the rise
# to 120: a double bottom), 131 (high, confirmed at bar 16 by the fall to 100:
# a double top).
PRICES = [150] * 10 + [100, 130, 101, 120, 131, 100, 100]


def request(trend_test):
    spec = {
        "symbol": "X", "timeframe": "1h",
        "indicators": {
            "double": {"type": "DoubleTopBottom", "params": []},
            "flag": {"type": "FlagPennant", "params": []},
            "gartley": {"type": "Gartley", "params": []},
            "gator": {"type": "Alligator", "params": [5, 3, 2]},
        },
        "entry": {"all": [{"eq": ["double", 1]},
                          {trend_test: [{"price": "close"}, "gator.lips"]}]},
        "exit": {"any": [{"eq": ["double", -1]}, {"eq": ["flag", -1]}, {"eq": ["gartley", -1]}]},
        "sizing": {"type": "fixed_qty", "qty": 1},
        "execution": {"fill_timing": "close"},
    }
    candles = [[t + 1, p, p, p, p, 10.0] for t, p in enumerate(PRICES)]
    return json.dumps({"spec": spec, "candles": candles})


def test_double_bottom_enters_and_double_top_exits():
    double = Indicator("DoubleTopBottom", [])
    scores = [double.update(p, p, p, p, 10.0, t + 1) for t, p in enumerate(PRICES)]
    assert scores == [None] * 12 + [0, 1, 0, -1, 0]

    trades = json.loads(run_json(request("gt")))["trades"]
    assert [(t["entry_time"], t["exit_time"], t["reason"]) for t in trades] == [(14, 16, "signal")]
    assert (trades[0]["entry_price"], trades[0]["exit_price"]) == (120.0, 100.0)


def test_the_component_gates_the_entry():
    # The same double bottom with the close required below the lips line: no trade.
    assert json.loads(run_json(request("lt")))["trades"] == []
