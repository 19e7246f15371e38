"""A strategy over the price transforms, end to end through run_json."""

import json
import random

from ostrel_backtest import run_json
from ostrel_backtest.indicators import Indicator

SIX_HOURS = 6 * 3_600_000


def bars(n=300, seed=11):
    rng = random.Random(seed)
    out, close = [], 100.0
    for i in range(n):
        open_ = close + rng.gauss(0, 0.3)
        close = max(1.0, open_ + rng.gauss(0, 1))
        out.append([i * SIX_HOURS, open_, max(open_, close) + rng.random(),
                    min(open_, close) - rng.random(), close, 10.0])
    return out


def test_heikin_ashi_trend_above_the_mid_price():
    candles = bars()
    spec = {
        "symbol": "X", "timeframe": "6h",
        "indicators": {
            "ha": {"type": "HeikinAshi", "params": []},
            "mid": {"type": "MidPrice", "params": [10]},
            "tp": {"type": "TypicalPrice", "params": []},
            "gap": {"type": "OvernightGap", "params": [0]},
        },
        "entry": {"all": [{"gt": ["ha.close", "ha.open"]}, {"gt": ["tp", "mid"]},
                          {"gt": ["gap", -0.5]}]},
        "exit": {"lt": ["ha.close", "ha.open"]},
        "sizing": {"type": "fixed_qty", "qty": 1},
    }
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": candles})))
    trades = report["trades"]
    assert len(trades) >= 3

    # The same values bar by bar, outside the engine.
    ha, mid, tp = Indicator("HeikinAshi", []), Indicator("MidPrice", [10]), Indicator("TypicalPrice", [])
    rising, above = [], []
    for t, o, h, l, c, v in candles:
        ha.update(o, h, l, c, v, t)
        m, p = mid.update(o, h, l, c, v, t), tp.update(o, h, l, c, v, t)
        rising.append(ha.outputs["close"] - ha.outputs["open"])
        above.append(m is not None and p > m)

    # Rules run from bar 10 (MidPrice's warm-up) on; fills come at the next open.
    signal = next(i for i in range(10, len(candles)) if rising[i] > 0 and above[i])
    first = trades[0]
    assert first["entry_time"] == candles[signal + 1][0]
    assert first["entry_price"] == candles[signal + 1][1]
    exit_signal = next(i for i in range(signal + 1, len(candles)) if rising[i] < 0)
    assert first["exit_time"] == candles[exit_signal + 1][0]
