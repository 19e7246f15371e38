"""DeMark counts and levels in a strategy: a completed buy setup enters, a
close above the setup's resistance line exits."""

import json
import math

import pytest

from ostrel_backtest import run_json
from ostrel_backtest.indicators import Indicator, compute

# Closes fall for four bars (a buy setup of 3 completes on bar 4), then rise
# (a sell setup completes on bar 8); each bar spans close +- 0.5.
CLOSES = [100, 99, 98, 97, 96, 97, 98, 99, 100, 101, 102]
BARS = [(c, c + 0.5, c - 0.5, c) for c in CLOSES]


def request(exit_level="lines.resistance", sequential_params=(1, 3, 1, 13)):
    spec = {
        "symbol": "X", "timeframe": "1h",
        "indicators": {
            "seq": {"type": "TdSequential", "params": list(sequential_params)},
            "lines": {"type": "TdLines", "params": [1, 3]},
            "risk": {"type": "TdRiskLevel", "params": [1, 3]},
            "setup": {"type": "TdSetup", "params": [1, 3]},
        },
        "entry": {"all": [{"eq": ["seq.direction", 1]}, {"gt": ["setup", 0]}]},
        "exit": {"any": [{"gt": [{"price": "close"}, exit_level]},
                         {"lt": [{"price": "close"}, "risk"]}]},
        "sizing": {"type": "fixed_qty", "qty": 1},
        "execution": {"fill_timing": "close"},
    }
    return json.dumps({"spec": spec, "candles": [[t + 1, *b, 10.0] for t, b in enumerate(BARS)]})


def test_setup_direction_and_levels_bar_by_bar():
    seq = Indicator("TdSequential", [1, 3, 1, 13])
    setups = [seq.update(*b, 10.0, t + 1) for t, b in enumerate(BARS)]
    assert setups == [None, 1, 2, 3, 3, -1, -2, -3, -3, -3, -3]

    columns = compute("TdSequential", [1, 3, 1, 13], open=CLOSES, high=[b[1] for b in BARS],
                      low=[b[2] for b in BARS], close=CLOSES)
    assert list(columns["direction"])[1:] == [0, 0, 1, 1, 1, 1, -1, -1, -1, -1]
    assert list(columns["countdown"])[3:5] == [1, 2]  # the completing bar already counts

    lines = compute("TdLines", [1, 3], open=CLOSES, high=[b[1] for b in BARS],
                    low=[b[2] for b in BARS], close=CLOSES)
    assert all(math.isnan(x) for x in list(lines["value"])[:3])
    assert list(lines["resistance"])[3:] == [99.5] * 8
    assert all(math.isnan(x) for x in list(lines["support"])[3:7])
    assert list(lines["support"])[7:] == [96.5] * 4


def test_strategy_enters_on_the_buy_setup_and_exits_above_resistance():
    trades = json.loads(run_json(request()))["trades"]
    assert [(t["entry_time"], t["exit_time"], t["reason"]) for t in trades] == [(4, 9, "signal")]
    assert (trades[0]["entry_price"], trades[0]["exit_price"]) == (97.0, 100.0)


def test_the_support_component_exits_once_the_sell_setup_sets_it():
    # Support exists from bar 8 on (no level before it: the comparison fails).
    trades = json.loads(run_json(request(exit_level="lines.support")))["trades"]
    assert [(t["entry_time"], t["exit_time"], t["reason"]) for t in trades] == [(4, 8, "signal")]


@pytest.mark.parametrize("params, message", [
    ((1, 3, 16777217, 13), "invalid parameters for indicator TdSequential: invalid period: "
                           "period exceeds the maximum supported window length (see MAX_PERIOD)"),
    ((1, 3, 1), "invalid parameters for indicator TdSequential: missing parameter #3"),
])
def test_lookbacks_are_checked(params, message):
    with pytest.raises(ValueError) as info:
        run_json(request(sequential_params=params))
    assert str(info.value) == message
