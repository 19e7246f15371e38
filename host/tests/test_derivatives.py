"""Derivatives-feed indicators in a strategy: the same ticks reach the types
through run_json (`derivs`), StreamingBacktest.step_json (`feeds.deriv`) and
Indicator.update(derivatives=...), and the trades follow their values."""

import json
import random

from conftest import fills, gt, lt, replay, report_trades, streamed_values
from ostrel_backtest import StreamingBacktest, run_json

INDICATORS = {
    "fz": {"type": "FundingRateZScore", "params": [10]},
    "liq": {"type": "LiquidationFeatures", "params": []},
    "div": {"type": "OIPriceDivergence", "params": [5]},
}


def market(n=400, seed=5):
    """Candles and one derivatives tick per bar; every seventh tick is invalid
    (a zero mark price) and so absent for its bar."""
    rng = random.Random(seed)
    candles, ticks = [], []
    price, oi = 100.0, 5000.0
    for i in range(n):
        p0 = price
        price = max(1.0, price * (1.0 + rng.gauss(0, 0.01)))
        oi = max(0.0, oi + rng.gauss(0, 80))
        t = i * 60_000
        candles.append([t, p0, max(p0, price) + 0.2, min(p0, price) - 0.2, price, 10.0])
        ticks.append({
            "funding_rate": rng.gauss(0, 0.0001),
            "mark_price": 0.0 if i % 7 == 6 else price * (1 + rng.gauss(0, 0.001)),
            "index_price": price, "futures_price": price * 1.001, "open_interest": oi,
            "long_size": 1 + rng.random(), "short_size": 1 + rng.random(),
            "taker_buy_volume": 1 + rng.random(), "taker_sell_volume": 1 + rng.random(),
            "long_liquidation": rng.random() * 5, "short_liquidation": rng.random() * 5,
            "timestamp": t,
        })
    return candles, ticks


def test_derivatives_feed_reaches_the_types_the_same_way_on_every_road():
    candles, ticks = market()
    spec = {"symbol": "X", "timeframe": "1m", "indicators": INDICATORS,
            "entry": {"all": [{"lt": ["fz", -0.8]}, {"gt": ["liq.imbalance", -0.5]}]},
            "exit": {"any": [{"gt": ["fz", 0.8]}, {"gt": ["div", 0.05]}]},
            "sizing": {"type": "fixed_qty", "qty": 1}, "execution": {"fill_timing": "close"}}
    by_request = run_json(json.dumps({"spec": spec, "candles": candles, "derivs": ticks}))
    bt = StreamingBacktest(json.dumps(spec))
    for candle, tick in zip(candles, ticks):
        bt.step_json(json.dumps({"candle": candle, "feeds": {"deriv": tick}}))
    assert bt.finish_json() == by_request

    values = streamed_values(INDICATORS, candles, derivatives=ticks)
    # An invalid tick is absent: no value and no window advance.
    assert values["fz"][6] is None and values["liq.imbalance"][6] is None
    assert all(values["fz"][i] is None for i in range(10))
    assert values["fz"][10] is not None

    signals = replay(lambda i: lt(values["fz"][i], -0.8) and gt(values["liq.imbalance"][i], -0.5),
                     lambda i: gt(values["fz"][i], 0.8) or gt(values["div"][i], 0.05),
                     len(candles))
    trades = report_trades(json.loads(by_request))
    assert sum(tr.exit_time is not None for tr in trades) >= 3
    assert trades == fills(candles, signals, "close")
