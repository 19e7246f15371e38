"""Candlestick patterns in a strategy: entries and exits on pattern scores."""

import json

import pytest

from ostrel_backtest import run_json
from ostrel_backtest.indicators import Indicator

# (open, high, low, close); times count from 1. Bar 7 is a white candle whose
# body covers bar 6's black one (bullish engulfing, +1); bar 10 is the bearish
# form (-1).
BARS = [(100, 101, 99, 100.5), (100.5, 101.5, 100, 101), (101, 102, 100.5, 101.5),
        (101.5, 102.5, 101, 102), (102, 103, 101.5, 102.5), (103, 103.5, 101, 101.5),
        (101, 105, 100.5, 104), (104, 105, 103.5, 104.5), (104.5, 106, 104, 105.5),
        (106, 106.5, 103, 104), (104, 105, 103, 104.5), (104.5, 105, 104, 104.8)]


def request(trend_test):
    spec = {
        "symbol": "X", "timeframe": "1h",
        "indicators": {
            "engulf": {"type": "Engulfing", "params": []},
            "star": {"type": "MorningEveningStar", "params": []},
            "top": {"type": "DumplingTop", "params": [5]},
            "gator": {"type": "Alligator", "params": [5, 3, 2]},
        },
        "entry": {"all": [{"eq": ["engulf", 1]},
                          {trend_test: [{"price": "close"}, "gator.lips"]}]},
        "exit": {"any": [{"eq": ["engulf", -1]}, {"eq": ["star", -1]}, {"eq": ["top", -1]}]},
        "sizing": {"type": "fixed_qty", "qty": 1},
        "execution": {"fill_timing": "close"},
    }
    return json.dumps({"spec": spec, "candles": [[t + 1, *b, 10.0] for t, b in enumerate(BARS)]})


def test_pattern_scores_drive_entries_and_exits():
    engulf = Indicator("Engulfing", [])
    scores = [engulf.update(*b, 10.0, t + 1) for t, b in enumerate(BARS)]
    assert scores == [None, 0, 0, 0, 0, -1, 1, 0, 0, -1, 0, 0]

    trades = json.loads(run_json(request("gt")))["trades"]
    assert [(t["entry_time"], t["exit_time"], t["reason"]) for t in trades] == [(7, 10, "signal")]
    assert (trades[0]["entry_price"], trades[0]["exit_price"]) == (104.0, 104.0)


def test_the_component_gates_the_entry():
    # The same engulfing with the close required below the lips line: no trade.
    assert json.loads(run_json(request("lt")))["trades"] == []


@pytest.mark.parametrize("params, message", [
    ([4], "invalid parameters for indicator DumplingTop: invalid period: "
          "dumpling top needs period >= 5"),
    ([], "invalid parameters for indicator DumplingTop: missing parameter #0"),
])
def test_window_pattern_parameters_are_checked(params, message):
    doc = json.loads(request("gt"))
    doc["spec"]["indicators"]["top"]["params"] = params
    with pytest.raises(ValueError) as info:
        run_json(json.dumps(doc))
    assert str(info.value) == message
