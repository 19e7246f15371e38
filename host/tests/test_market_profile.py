"""A strategy over the market-profile types, run through run_json."""

import json
import math
import random

from ostrel_backtest import run_json
from ostrel_backtest.indicators import compute

HOUR = 3_600_000


def market(n=600, seed=8):
    rng = random.Random(seed)
    bars, close = [], 100.0
    for i in range(n):
        open_ = close
        close = max(1.0, close + rng.gauss(0, 1))
        high = max(open_, close) + rng.random()
        low = min(open_, close) - rng.random()
        bars.append([i * HOUR, open_, high, low, close, rng.random() * 1000])
    return bars


INDICATORS = {
    "va": {"type": "ValueArea", "params": [24, 12, 0.7]},
    "sr": {"type": "VolumeWeightedSr", "params": [24]},
    "day": {"type": "SessionHighLow", "params": [-300]},
}


def test_rules_read_profile_components():
    bars = market()
    spec = {"symbol": "X", "timeframe": "1h", "indicators": INDICATORS,
            # Long above the value area and the volume-weighted resistance;
            # out below the point of control or under the session's low.
            "entry": {"all": [{"gt": [{"price": "close"}, "va.vah"]},
                              {"gt": [{"price": "close"}, "sr.resistance"]}]},
            "exit": {"any": [{"lt": [{"price": "close"}, "va"]},
                             {"le": [{"price": "close"}, "day.low"]}]},
            "sizing": {"type": "fixed_qty", "qty": 1},
            "execution": {"fill_timing": "close"}}
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": bars})))
    trades = report["trades"]
    assert len(trades) >= 3

    t, o, h, l, c, v = (list(col) for col in zip(*bars))
    va = compute("ValueArea", [24, 12, 0.7], open=o, high=h, low=l, close=c, volume=v, time=t)
    sr = compute("VolumeWeightedSr", [24], open=o, high=h, low=l, close=c, volume=v, time=t)
    day = compute("SessionHighLow", [-300], open=o, high=h, low=l, close=c, volume=v, time=t)
    assert set(va) == {"value", "poc", "vah", "val"}
    row = {time: i for i, time in enumerate(t)}
    for trade in trades:
        i = row[trade["entry_time"]]
        assert c[i] > va["vah"][i] and c[i] > sr["resistance"][i]
        assert va["val"][i] <= va["poc"][i] <= va["vah"][i]
        if trade["reason"] == "signal":
            j = row[trade["exit_time"]]
            assert c[j] < va["value"][j] or c[j] <= day["low"][j]
    # No entry before the window of 24 candles is full.
    assert math.isnan(va["vah"][22]) and row[trades[0]["entry_time"]] >= 23
