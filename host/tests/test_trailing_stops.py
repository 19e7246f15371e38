"""A strategy over the trailing-stop and reversal types, end to end through run_json."""

import json
import math

from conftest import computed_values, fills, gt, lt, replay, report_trades
from ostrel_backtest import run_json


def bars(n=500):
    # Swings of about 40 bars on a slow rise, with one sharp drop at bar 300.
    out, close = [], 100.0
    for i in range(n):
        step = 1.2 * math.sin(i / 6.0) + 0.05 - (8.0 if i == 300 else 0.0)
        open_ = close
        close = max(1.0, close + step)
        out.append([60_000 * i, open_, max(open_, close) + 0.4, min(open_, close) - 0.4, close,
                    5.0 + i % 3])
    return out


def test_trend_entries_and_a_chandelier_exit_follow_the_indicators():
    candles = bars()
    spec = {
        "symbol": "X", "timeframe": "1m",
        "indicators": {
            "st": {"type": "SuperTrend", "params": [10, 2]},
            "sar": {"type": "Psar", "params": [0.02, 0.02, 0.2]},
            "ce": {"type": "ChandelierExit", "params": [22, 3]},
            "tlb": {"type": "ThreeLineBreak", "params": [3]},
        },
        "entry": {"all": [{"gt": ["st.direction", 0]}, {"gt": [{"price": "close"}, "sar"]},
                          {"gt": ["tlb", 0]}]},
        "exit": {"lt": [{"price": "close"}, "ce.long_stop"]},
        "sizing": {"type": "fixed_qty", "qty": 1},
    }
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": candles})))
    assert len(report["trades"]) >= 2

    values = computed_values(spec["indicators"], candles)
    assert set(x for x in values["st.direction"] if not math.isnan(x)) == {-1.0, 1.0}

    # Rules run from bar 22 (the Chandelier warm-up); an entry signal fills at
    # the next open, and the exit signals on the first later close below the
    # long stop, filling at the open after it.
    close = [c[4] for c in candles]
    signals = replay(lambda i: (gt(values["st.direction"][i], 0) and gt(close[i], values["sar"][i])
                                and gt(values["tlb"][i], 0)),
                     lambda i: lt(close[i], values["ce.long_stop"][i]), len(candles), 22)
    assert report_trades(report) == fills(candles, signals)
