"""Order-book and trade indicators in a strategy: the same books and trade
prints reach the types through run_json (`books`, `trades`),
StreamingBacktest.step_json (`feeds.orderbook`, `feeds.trades`) and
Indicator.update(order_book=..., trades=...), and the trades follow their values."""

import json
import random

from conftest import fills, gt, lt, replay, report_trades, streamed_values
from ostrel_backtest import StreamingBacktest, run_json

INDICATORS = {
    "vpin": {"type": "Vpin", "params": [20, 5]},
    "ofi": {"type": "OrderFlowImbalance", "params": [3]},
    "qs": {"type": "QuotedSpread", "params": []},
    "es": {"type": "EffectiveSpread", "params": []},
}


def market(n=400, seed=9):
    """Candles, one book and a few trade prints per bar. Every ninth book is
    crossed and so absent for its bar; every eleventh bar has no prints, and
    prints with a zero price are dropped one by one."""
    rng = random.Random(seed)
    candles, books, trades = [], [], []
    price = 100.0
    for i in range(n):
        p0 = price
        bar = []
        for k in range(rng.randrange(1, 5) if i % 11 else 0):
            price = max(1.0, price * (1.0 + rng.gauss(0, 0.002)))
            bar.append({"price": 0.0 if rng.random() < 0.05 else price, "size": round(rng.random() * 10, 2),
                        "side": "buy" if rng.random() < 0.5 else "sell", "timestamp": i * 60_000 + k})
        t = i * 60_000
        candles.append([t, p0, max(p0, price) + 0.1, min(p0, price) - 0.1, price, 10.0])
        bid = price - 0.01 * rng.randrange(1, 6)
        ask = price + 0.01 * rng.randrange(1, 6)
        if i % 9 == 8:
            bid, ask = ask + 0.05, bid
        books.append({"bids": [[bid, 1 + rng.random() * 4]], "asks": [[ask, 1 + rng.random() * 4]]})
        trades.append(bar)
    return candles, books, trades


def test_book_and_trade_feeds_reach_the_types_the_same_way_on_every_road():
    candles, books, trades = market()
    spec = {"symbol": "X", "timeframe": "1m", "indicators": INDICATORS,
            "entry": {"all": [{"gt": ["vpin", 0.3]}, {"lt": ["qs", 6]}]},
            "exit": {"any": [{"gt": ["ofi", 3]}, {"lt": ["es", -4]}]},
            "sizing": {"type": "fixed_qty", "qty": 1}, "execution": {"fill_timing": "close"}}
    by_request = run_json(json.dumps({"spec": spec, "candles": candles, "books": books, "trades": trades}))
    bt = StreamingBacktest(json.dumps(spec))
    for candle, book, bar in zip(candles, books, trades):
        bt.step_json(json.dumps({"candle": candle, "feeds": {"orderbook": book, "trades": bar}}))
    assert bt.finish_json() == by_request

    values = streamed_values(INDICATORS, candles, order_book=books, trades=trades)
    # A crossed book is absent: book members answer nothing; a bar without
    # prints leaves the trade members without a value.
    assert values["qs"][8] is None and values["qs"][7] is not None
    assert values["vpin"][1] is not None and values["vpin"][11] is None
    # The mid of a bar without its book is the close.
    assert values["es"][8] is not None

    signals = replay(lambda i: gt(values["vpin"][i], 0.3) and lt(values["qs"][i], 6),
                     lambda i: gt(values["ofi"][i], 3) or lt(values["es"][i], -4), len(candles))
    got = report_trades(json.loads(by_request))
    assert sum(tr.exit_time is not None for tr in got) >= 3
    assert got == fills(candles, signals, "close")
