"""Rolling statistics in a strategy: z-score entries, regression and volatility exits."""

import json
import math
import random

from conftest import computed_values, fills, gt, lt, replay, report_trades
from ostrel_backtest import run_json

INDICATORS = {
    "z": {"type": "ZScore", "params": [20]},
    "r2": {"type": "RSquared", "params": [20]},
    "slope": {"type": "LinRegSlope", "params": [20]},
    "rv": {"type": "RealizedVolatility", "params": [10]},
    "regime": {"type": "RegimeLabel", "params": [5, 20]},
    "env": {"type": "MaEnvelope", "params": [10, 0.02]},
}
WARMUP = 25  # the largest warm-up: RegimeLabel's 5 + 20


def candles(n=500, seed=8):
    rng = random.Random(seed)
    rows, close = [], 100.0
    for i in range(n):
        open_ = close
        close = max(1.0, close * (1.0 + rng.gauss(0, 0.02)))
        rows.append([i * 3_600_000, open_, max(open_, close) + 0.5, min(open_, close) - 0.5, close,
                     10.0])
    return rows


def test_statistics_signals_trade_where_their_values_say():
    bars = candles()
    entry = {"all": [{"lt": ["z", -1]}, {"lt": ["regime", 1]}]}
    exit_ = {"any": [{"gt": ["z", 1]}, {"gt": [{"price": "close"}, "env.upper"]},
                     {"all": [{"gt": ["r2", 0.6]}, {"lt": ["slope", 0]}]}, {"gt": ["rv", 0.12]}]}
    spec = {"symbol": "X", "timeframe": "1h", "indicators": INDICATORS, "entry": entry,
            "exit": exit_, "sizing": {"type": "fixed_qty", "qty": 1},
            "execution": {"fill_timing": "close"}}
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": bars})))

    # The same signals from the indicators computed alone.
    values = computed_values(INDICATORS, bars)
    close = [b[4] for b in bars]
    signals = replay(
        lambda i: lt(values["z"][i], -1) and lt(values["regime"][i], 1),
        lambda i: (gt(values["z"][i], 1) or gt(close[i], values["env.upper"][i])
                   or (gt(values["r2"][i], 0.6) and lt(values["slope"][i], 0))
                   or gt(values["rv"][i], 0.12)),
        len(bars), WARMUP)
    trades = report_trades(report)
    assert sum(tr.exit_time is not None for tr in trades) >= 3
    assert trades == fills(bars, signals, "close")
    # Bounded values: R² in [0, 1], the regime a label, the first values on their warm-up bars.
    assert all(0 <= x <= 1 for x in values["r2"][19:])
    assert set(values["regime"][WARMUP - 1:]) <= {-1.0, 0.0, 1.0}
    assert math.isnan(values["rv"][9]) and not math.isnan(values["rv"][10])
