"""Risk and performance ratios in a strategy: drawdown measures as entry and exit signals."""

import json
import random

from conftest import computed_values, fills, gt, lt, replay, report_trades
from ostrel_backtest import run_json

INDICATORS = {
    "dd": {"type": "MaxDrawdown", "params": [10]},
    "pain": {"type": "PainIndex", "params": [10]},
    "ulcer": {"type": "UlcerIndex", "params": [5]},
    "rf": {"type": "RecoveryFactor", "params": []},
    "env": {"type": "MaEnvelope", "params": [5, 0.01]},
}


def candles(n=400, seed=21):
    rng = random.Random(seed)
    rows, close = [], 100.0
    for i in range(n):
        open_ = close
        close = max(1.0, close * (1.0 + rng.gauss(0, 0.02)))
        rows.append([i * 60_000, open_, max(open_, close) + 0.5, min(open_, close) - 0.5, close,
                     10.0])
    return rows


def test_drawdown_signals_trade_where_their_values_say():
    bars = candles()
    entry = {"all": [{"gt": ["dd", 0.05]}, {"gt": ["pain", 0.02]},
                     {"lt": [{"price": "close"}, "env.lower"]}]}
    exit_ = {"any": [{"gt": [{"price": "close"}, "env.upper"]}, {"gt": ["ulcer", 6]},
                     {"lt": ["rf", -4]}]}
    spec = {"symbol": "X", "timeframe": "1m", "indicators": INDICATORS, "entry": entry,
            "exit": exit_, "sizing": {"type": "fixed_qty", "qty": 1},
            "execution": {"fill_timing": "close"}}
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": bars})))

    # The same signals from the indicators computed alone.
    values = computed_values(INDICATORS, bars)
    close = [b[4] for b in bars]
    warmup = 10  # the largest warm-up: MaxDrawdown and PainIndex of 10, UlcerIndex 2·5 - 1
    signals = replay(
        lambda i: (gt(values["dd"][i], 0.05) and gt(values["pain"][i], 0.02)
                   and lt(close[i], values["env.lower"][i])),
        lambda i: (gt(close[i], values["env.upper"][i]) or gt(values["ulcer"][i], 6)
                   or lt(values["rf"][i], -4)),
        len(bars), warmup)
    trades = report_trades(report)
    assert sum(tr.exit_time is not None for tr in trades) >= 3
    assert trades == fills(bars, signals, "close")
    # The drawdown of a window is a fraction; the recovery factor starts at 0.
    assert all(0 <= x <= 1 for x in values["dd"][warmup - 1:])
    assert values["rf"][0] == 0.0
