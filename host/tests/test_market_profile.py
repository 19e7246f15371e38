"""A strategy over the market-profile types, run through run_json."""

import json
import math
import random

from conftest import computed_values, fills, gt, le, lt, replay, report_trades
from ostrel_backtest import run_json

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

    values = computed_values(INDICATORS, bars)
    assert {key for key in values if key.partition(".")[0] == "va"} == {"va", "va.poc", "va.vah", "va.val"}
    # No rule is read before the window of 24 candles is full.
    assert math.isnan(values["va.vah"][22])
    close = [bar[4] for bar in bars]
    signals = replay(lambda i: (gt(close[i], values["va.vah"][i])
                                and gt(close[i], values["sr.resistance"][i])),
                     lambda i: lt(close[i], values["va"][i]) or le(close[i], values["day.low"][i]),
                     len(bars), 23)
    assert report_trades(report) == fills(bars, signals, "close")
    for i, _ in signals:
        assert values["va.val"][i] <= values["va.poc"][i] <= values["va.vah"][i]
