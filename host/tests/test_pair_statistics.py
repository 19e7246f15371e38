"""Pair statistics in a strategy: the reference candles of run_json feed spread and
correlation signals, which trade where the indicators computed alone say."""

import json
import math
import random

from conftest import computed_values, fills, gt, lt, replay, report_trades
from ostrel_backtest import run_json
from ostrel_backtest.indicators import Indicator

INDICATORS = {
    "corr": {"type": "PearsonCorrelation", "params": [20]},
    "sb": {"type": "SpreadBollingerBands", "params": [20, 2]},
    "z": {"type": "PairSpreadZScore", "params": [30, 20]},
    "rs": {"type": "RelativeStrengthAB", "params": [10, 14]},
    "beta": {"type": "Beta", "params": [20]},
}
WARMUP = 49  # the largest warm-up: PairSpreadZScore's 30 + 20 - 1


def markets(n=500, seed=31):
    """Candles of the traded instrument and of a related reference instrument."""
    rng = random.Random(seed)
    traded, reference = [], []
    x, y = 100.0, 60.0
    for i in range(n):
        common = rng.gauss(0, 0.01)
        x0, y0 = x, y
        x = max(1.0, x * (1.0 + common + rng.gauss(0, 0.01)))
        y = max(1.0, y * (1.0 + common + rng.gauss(0, 0.005)))
        t = i * 60_000
        traded.append([t, x0, max(x0, x) + 0.3, min(x0, x) - 0.3, x, 10.0])
        reference.append([t, y0, max(y0, y) + 0.2, min(y0, y) - 0.2, y, 5.0])
    return traded, reference


def test_pair_signals_trade_where_their_values_say():
    bars, ref = markets()
    entry = {"all": [{"lt": ["sb.percent_b", 0.1]}, {"gt": ["corr", 0.2]}]}
    exit_ = {"any": [{"gt": ["sb.percent_b", 0.9]}, {"gt": ["z", 2]},
                     {"lt": ["rs.ratio_rsi", 25]}]}
    spec = {"symbol": "X", "timeframe": "1m", "indicators": INDICATORS, "entry": entry,
            "exit": exit_, "sizing": {"type": "fixed_qty", "qty": 1},
            "execution": {"fill_timing": "close"}}
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": bars,
                                             "reference": ref})))

    close, reference = [b[4] for b in bars], [r[4] for r in ref]
    values = computed_values(INDICATORS, bars, reference=reference)
    signals = replay(
        lambda i: lt(values["sb.percent_b"][i], 0.1) and gt(values["corr"][i], 0.2),
        lambda i: (gt(values["sb.percent_b"][i], 0.9) or gt(values["z"][i], 2)
                   or lt(values["rs.ratio_rsi"][i], 25)),
        len(bars), WARMUP)
    trades = report_trades(report)
    assert sum(tr.exit_time is not None for tr in trades) >= 3
    assert trades == fills(bars, signals, "close")
    # The band's answer is its middle; the ratio's answer is the ratio itself.
    assert values["sb"][30] == values["sb.middle"][30]
    assert values["rs"][30] == values["rs.ratio"][30] == close[30] / reference[30]
    assert all(-1 <= r <= 1 for r in values["corr"][19:])


def test_bar_by_bar_with_gaps_in_the_reference():
    bars, ref = markets(60, seed=4)
    beta = Indicator("Beta", [5])
    gapped = Indicator("Beta", [5])
    clean = [beta.update(b[1], b[2], b[3], b[4], reference=r[4]) for b, r in zip(bars, ref)]
    # A bar without a reference, or with a NaN one, answers nothing and is not counted.
    out = []
    for k, (b, r) in enumerate(zip(bars, ref)):
        if k % 7 == 3:
            assert gapped.update(b[1], b[2], b[3], b[4]) is None
            assert gapped.update(b[1], b[2], b[3], b[4], reference=math.nan) is None
        out.append(gapped.update(b[1], b[2], b[3], b[4], reference=r[4]))
    assert out == clean
    assert clean[3] is None and clean[4] is not None
