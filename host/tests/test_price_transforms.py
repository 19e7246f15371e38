"""A strategy over the price transforms, end to end through run_json."""

import json
import random

from conftest import fills, gt, lt, replay, report_trades, streamed_values
from ostrel_backtest import run_json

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

    # The same values bar by bar, outside the engine. Rules run from bar 10
    # (MidPrice's warm-up) on; fills come at the next open.
    values = streamed_values(spec["indicators"], candles)
    signals = replay(lambda i: (gt(values["ha.close"][i], values["ha.open"][i])
                                and gt(values["tp"][i], values["mid"][i])
                                and gt(values["gap"][i], -0.5)),
                     lambda i: lt(values["ha.close"][i], values["ha.open"][i]), len(candles), 10)
    assert report_trades(report) == fills(candles, signals)
