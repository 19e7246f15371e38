"""A strategy over the trend-strength types, end to end through run_json."""

import json
import math

from conftest import computed_values, fills, gt, lt, replay, report_trades
from ostrel_backtest import run_json


def bars(n=400):
    # Sideways swings, a steady climb from bar 150 to 230, then a slide.
    out, close = [], 100.0
    for i in range(n):
        step = (0.8 * math.sin(i / 2.5) + (1.2 if 150 <= i < 230 else 0.0)
                - (0.9 if i >= 300 else 0.0))
        open_ = close
        close = max(1.0, close + step)
        out.append([1_000 * i, open_, max(open_, close) + 0.4, min(open_, close) - 0.4, close,
                    10.0 + i % 5])
    return out


def test_strong_uptrend_enters_and_the_vortex_cross_exits():
    candles = bars()
    spec = {
        "symbol": "X", "timeframe": "1h",
        "indicators": {
            "adx": {"type": "Adx", "params": [14]},
            "aroon": {"type": "Aroon", "params": [25]},
            "vx": {"type": "Vortex", "params": [14]},
            "chop": {"type": "ChoppinessIndex", "params": [14]},
        },
        "entry": {"all": [{"gt": ["adx.adx", 25]}, {"gt": ["adx.plus_di", "adx.minus_di"]},
                          {"gt": ["aroon", 50]}, {"lt": ["chop", 100]}]},
        "exit": {"lt": ["vx.plus", "vx.minus"]},
        "sizing": {"type": "fixed_qty", "qty": 1},
    }
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": candles})))
    assert report["trades"], "the climb should trade"

    values = computed_values(spec["indicators"], candles)
    # The warm-up is Adx's 28 bars; the entry signals on a bar meeting every entry
    # condition (Aroon's value is its up line), the exit on a Vortex cross; each
    # fills at the next open.
    signals = replay(lambda i: (gt(values["adx.adx"][i], 25)
                                and gt(values["adx.plus_di"][i], values["adx.minus_di"][i])
                                and gt(values["aroon.up"][i], 50) and lt(values["chop"][i], 100)),
                     lambda i: lt(values["vx.plus"][i], values["vx.minus"][i]), len(candles), 28)
    signal = signals[0][0]
    assert values["adx"][signal] == values["adx.plus_di"][signal]
    assert report_trades(report) == fills(candles, signals)
