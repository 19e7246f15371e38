"""Cycle filters in a strategy through run_json: the smoother crossing above the
decycler while Trendflex is negative for entries, the Hilbert phasor's components
for exits."""

import json
import math
import random

from ostrel_backtest import run_json
from ostrel_backtest.indicators import compute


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


def crossed_above(a, b, i):
    return a[i - 1] <= b[i - 1] and a[i] > b[i]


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

    columns = {k: [c[j] for c in candles] for j, k in enumerate(
        ("time", "open", "high", "low", "close", "volume"))}
    ss = list(compute("SuperSmoother", [8], **columns)["value"])
    dec = list(compute("Decycler", [30], **columns)["value"])
    tf = list(compute("Trendflex", [20], **columns)["value"])
    phasor = compute("HtPhasor", [], **columns)
    inphase, quadrature = list(phasor["inphase"]), list(phasor["quadrature"])
    # The phasor's value is its in-phase component, from bar 22 on.
    assert math.isnan(inphase[20]) and inphase[21:] == list(phasor["value"])[21:]

    # Rules run from the longest warm-up on (HtTrendMode: 50 bars); each order fills
    # at the open after the bar that signalled.
    for trade in trades:
        entry = trade["entry_time"] - 1
        assert entry >= 49
        assert crossed_above(ss, dec, entry) and tf[entry] < 0
        assert trade["entry_price"] == candles[entry + 1][1]
        if trade["reason"] != "end":
            exit_ = trade["exit_time"] - 1
            assert crossed_above(quadrature, inphase, exit_)
