"""A strategy over the level tools, end to end through run_json."""

import json
import math

from conftest import computed_values, fills, gt, lt, replay, report_trades
from ostrel_backtest import run_json


def bars(n=400):
    # Swings of about 10 % around 100, so the 5 % swing tools find swings.
    out, close = [], 100.0
    for i in range(n):
        open_ = close
        close = 100.0 + 10.0 * math.sin(i / 9.0) + 0.5 * math.sin(i * 1.7)
        out.append([1_000 * i, open_, max(open_, close) + 0.3, min(open_, close) - 0.3, close,
                    5.0])
    return out


def test_retracement_zone_entry_and_pivot_exit():
    candles = bars()
    spec = {
        "symbol": "X", "timeframe": "1h",
        "indicators": {
            "pivots": {"type": "ClassicPivots", "params": []},
            "fib": {"type": "FibRetracement", "params": []},
            "gp": {"type": "GoldenPocket", "params": []},
            "mm": {"type": "MurreyMathLines", "params": [20]},
        },
        "entry": {"all": [{"gt": ["gp.mid", "fib.level_500"]},
                          {"gt": ["pivots.r1", "mm.mm4_8"]}]},
        "exit": {"lt": ["pivots.pp", "mm.mm2_8"]},
        "sizing": {"type": "fixed_qty", "qty": 1},
    }
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": candles})))
    assert report["trades"]

    values = computed_values(spec["indicators"], candles)
    assert values["pivots"] == values["pivots.pp"]
    signals = replay(lambda i: (gt(values["gp.mid"][i], values["fib.level_500"][i])
                                and gt(values["pivots.r1"][i], values["mm.mm4_8"][i])),
                     lambda i: lt(values["pivots.pp"][i], values["mm.mm2_8"][i]), len(candles))
    assert report_trades(report) == fills(candles, signals)
