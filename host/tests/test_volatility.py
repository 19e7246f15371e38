"""A strategy over the volatility and band types, end to end through run_json."""

import json
import math

from conftest import computed_values, fills, gt, lt, replay, report_trades
from ostrel_backtest import run_json


def bars(n=400):
    # A quiet range that breaks out upwards after bar 250, then falls back.
    out, close = [], 100.0
    for i in range(n):
        step = 0.9 * math.sin(i / 3.0) + (1.5 if 250 <= i < 270 else 0.0) - (1.0 if i >= 300 else 0.0)
        open_ = close
        close = max(1.0, close + step)
        out.append([1_000 * i, open_, max(open_, close) + 0.5, min(open_, close) - 0.5, close,
                    10.0 + i % 7])
    return out


def test_breakout_above_the_upper_band_enters_on_the_next_open():
    candles = bars()
    spec = {
        "symbol": "X", "timeframe": "1h",
        "indicators": {
            "bb": {"type": "Bollinger", "params": [20, 2]},
            "kc": {"type": "Keltner", "params": [20, 10, 1.5]},
            "atr": {"type": "Atr", "params": [14]},
            "hv": {"type": "HistoricalVolatility", "params": [10, 252]},
        },
        "entry": {"all": [{"gt": [{"price": "close"}, "bb.upper"]}, {"gt": ["atr", 0]},
                          {"gt": ["hv", 0]}]},
        "exit": {"lt": [{"price": "close"}, "kc.middle"]},
        "sizing": {"type": "fixed_qty", "qty": 1},
    }
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": candles})))
    assert report["trades"], "the breakout should trade"

    # Rules are read from the first bar after the warm-up (21 bars, from
    # HistoricalVolatility) on: the entry when the close is above the upper band,
    # the exit below the Keltner middle; each fills at the next open.
    values = computed_values(spec["indicators"], candles)
    close = [c[4] for c in candles]
    signals = replay(lambda i: (gt(close[i], values["bb.upper"][i]) and gt(values["atr"][i], 0)
                                and gt(values["hv"][i], 0)),
                     lambda i: lt(close[i], values["kc.middle"][i]), len(candles), 21)
    assert report_trades(report) == fills(candles, signals)
