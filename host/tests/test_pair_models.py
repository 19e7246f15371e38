"""Pair models in a strategy: the reference candles of run_json feed a cointegration
test, a Kalman hedge and mean-reversion diagnostics, whose values decide the trades."""

import json
import math
import random
import statistics

from conftest import computed_values, fills, gt, lt, replay, report_trades
from ostrel_backtest import run_json
from ostrel_backtest.indicators import Indicator

INDICATORS = {
    "coint": {"type": "Cointegration", "params": [40, 1]},
    "kalman": {"type": "KalmanHedgeRatio", "params": [0.0001, 0.01]},
    "half": {"type": "OuHalfLife", "params": [30]},
    "vr": {"type": "VarianceRatio", "params": [30, 4]},
    "lead": {"type": "LeadLagCrossCorrelation", "params": [20, 3]},
    "info": {"type": "HasbrouckInformationShare", "params": [20]},
}
WARMUP = 40  # the largest warm-up: Cointegration's period


def markets(n=600, seed=17):
    """A reference random walk and a traded instrument tied to it by a reverting spread."""
    rng = random.Random(seed)
    traded, reference = [], []
    y, spread = 60.0, 0.0
    x = 0.5 * y + 40.0
    for i in range(n):
        x0, y0 = x, y
        y = max(1.0, y + rng.gauss(0, 1.0))
        spread = 0.8 * spread + rng.gauss(0, 0.3)
        x = 0.5 * y + 40.0 + spread
        t = i * 60_000
        traded.append([t, x0, max(x0, x) + 0.3, min(x0, x) - 0.3, x, 10.0])
        reference.append([t, y0, max(y0, y) + 0.2, min(y0, y) - 0.2, y, 5.0])
    return traded, reference


def test_pair_models_trade_where_their_values_say():
    bars, ref = markets()
    entry = {"all": [{"lt": ["coint.spread", -0.4]}, {"lt": ["coint.adf_stat", -2]},
                     {"gt": ["half", 0]}]}
    exit_ = {"any": [{"gt": ["coint.spread", 0.4]}, {"gt": ["kalman.spread", 1.5]}]}
    spec = {"symbol": "X", "timeframe": "1m", "indicators": INDICATORS, "entry": entry,
            "exit": exit_, "sizing": {"type": "fixed_qty", "qty": 1},
            "execution": {"fill_timing": "close"}}
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": bars,
                                             "reference": ref})))

    values = computed_values(INDICATORS, bars, reference=[r[4] for r in ref])
    signals = replay(
        lambda i: (lt(values["coint.spread"][i], -0.4) and lt(values["coint.adf_stat"][i], -2)
                   and gt(values["half"][i], 0)),
        lambda i: gt(values["coint.spread"][i], 0.4) or gt(values["kalman.spread"][i], 1.5),
        len(bars), WARMUP)
    trades = report_trades(report)
    assert sum(tr.exit_time is not None for tr in trades) >= 3
    assert trades == fills(bars, signals, "close")
    # The answer of a multi-valued model is its first component.
    assert values["coint"][100] == values["coint.hedge_ratio"][100]
    assert values["kalman"][100] == values["kalman.hedge_ratio"][100]
    assert values["lead"][100] == values["lead.correlation"][100]
    # The rolling hedge recovers, typically, the 0.5 the markets were built with.
    assert abs(statistics.median(values["coint"][WARMUP:]) - 0.5) < 0.1
    assert all(0 <= s <= 1 for s in values["info"][22:])
    assert all(-1 <= r <= 1 for r in values["lead"][25:])


def test_bar_by_bar_with_gaps_in_the_reference():
    bars, ref = markets(80, seed=5)
    clean_ind = Indicator("VarianceRatio", [10, 3])
    gapped = Indicator("VarianceRatio", [10, 3])
    clean = [clean_ind.update(b[1], b[2], b[3], b[4], reference=r[4]) for b, r in zip(bars, ref)]
    out = []
    for k, (b, r) in enumerate(zip(bars, ref)):
        if k % 6 == 2:
            assert gapped.update(b[1], b[2], b[3], b[4]) is None
            assert gapped.update(b[1], b[2], b[3], b[4], reference=math.inf) is None
        out.append(gapped.update(b[1], b[2], b[3], b[4], reference=r[4]))
    assert out == clean
    assert clean[8] is None and clean[9] is not None
