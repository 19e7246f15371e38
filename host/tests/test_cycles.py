"""Cycle filters in a strategy through run_json: the smoother crossing above the
decycler while Trendflex is negative for entries, the Hilbert phasor's components
for exits."""

import json
import math
import random

from conftest import computed_values, crossed_above, fills, gt, lt, replay, report_trades
from ostrel_backtest import run_json


def bars(n=500, seed=11):
    # A 24-bar swing over a slow drift, with noise.
    rng = random.Random(seed)
    out, close = [], 100.0
    for i in range(n):
        open_ = close
        close = 100.0 + 0.02 * i + 5.0 * math.sin(2 * math.pi * i / 24) + rng.gauss(0, 0.4)
        out.append([i, open_, max(open_, close) + 0.3, min(open_, close) - 0.3, close, 10.0])
    return out


INDICATORS = {
    "ss": {"type": "SuperSmoother", "params": [8]},
    "dec": {"type": "Decycler", "params": [30]},
    "tf": {"type": "Trendflex", "params": [20]},
    "phasor": {"type": "HtPhasor", "params": []},
    "mode": {"type": "HtTrendMode", "params": []},
}


def test_entries_and_exits_follow_the_filters_they_name():
    candles = bars()
    spec = {"symbol": "X", "timeframe": "1h", "indicators": INDICATORS,
            "entry": {"all": [{"cross_above": ["ss", "dec"]}, {"lt": ["tf", 0]},
                              {"gt": ["mode", -1]}]},
            "exit": {"cross_above": ["phasor.quadrature", "phasor"]},
            "sizing": {"type": "fixed_qty", "qty": 1}}
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": candles})))
    trades = report["trades"]
    assert len(trades) >= 5

    values = computed_values(INDICATORS, candles)
    inphase, quadrature = values["phasor.inphase"], values["phasor.quadrature"]
    # The phasor's value is its in-phase component, from bar 22 on.
    assert math.isnan(inphase[20]) and inphase[21:] == values["phasor"][21:]

    # Rules run from the longest warm-up on (HtTrendMode: 50 bars); each order fills
    # at the open after the bar that signalled.
    signals = replay(lambda i: (crossed_above(values["ss"], values["dec"], i)
                                and lt(values["tf"][i], 0) and gt(values["mode"][i], -1)),
                     lambda i: crossed_above(quadrature, inphase, i), len(candles), 49)
    assert report_trades(report) == fills(candles, signals)
