"""Reports of seeded strategies must stay byte-identical across changes to the engine,
the indicators and the report writer.

Each seed draws one strategy (every order type, sizing mode and slippage model, with the
risk and execution settings around them) and one market with every side feed. The SHA-256
of each report is kept in fixtures/report_digests.json. Run this file as a script with
--record to write the digests again, only when a change of results is intended.
"""
import hashlib
import json
import pathlib
import random
import sys

import ostrel_backtest
from ostrel_backtest import run, run_json

FIXTURE = pathlib.Path(__file__).parent / "fixtures" / "report_digests.json"
SEEDS = range(240)

ORDER_TYPES = ["market", "limit", "stop", "stop_limit"]
SIZINGS = [
    lambda r: {"type": "fixed_fraction", "fraction": r.choice([0.25, 0.5, 1.0, 1.7])},
    lambda r: {"type": "fixed_qty", "qty": r.choice([0.3, 1, 7.5])},
    lambda r: {"type": "fixed_cash", "cash": r.choice([500, 2500.5, 20000])},
    lambda r: {"type": "vol_target", "target_vol": r.choice([0.005, 0.02]),
               "lookback": r.choice([5, 20])},
    lambda r: {"type": "risk_per_trade", "risk_pct": r.choice([0.5, 1.0, 3.0])},
]
SLIPPAGES = [
    lambda r: {"type": "fixed_bps", "bps": r.choice([0, 2, 12.5])},
    lambda r: {"type": "spread"},
    lambda r: {"type": "volume_impact", "coef": r.choice([0.1, 1.0, 5.0])},
]
INDICATORS = {
    "fast": lambda r: {"type": r.choice(["Sma", "Ema", "Wma", "Hma"]), "params": [r.randint(3, 12)]},
    "slow": lambda r: {"type": r.choice(["Sma", "Ema", "Kama"]),
                       "params": r.choice([[r.randint(15, 40)], [r.randint(15, 40)]])},
    "rsi": lambda r: {"type": "Rsi", "params": [r.randint(5, 21)]},
    "bb": lambda r: {"type": "BollingerBands", "params": [r.randint(10, 30), r.choice([1.5, 2, 2.5])]},
    "atr": lambda r: {"type": "Atr", "params": [r.randint(5, 20)]},
    "st": lambda r: {"type": "Stochastic", "params": [r.randint(5, 20), 3]},
}


def indicators(r):
    chosen = {name: make(r) for name, make in INDICATORS.items()}
    if chosen["slow"]["type"] == "Kama":
        chosen["slow"]["params"] = [chosen["slow"]["params"][0] // 2, 2, 30]
    return chosen


def rules(r):
    long_entry = r.choice([
        {"cross_above": ["fast", "slow"]},
        {"all": [{"cross_above": ["fast", "slow"]}, {"lt": ["rsi", 70]}]},
        {"lt": [{"price": "close"}, "bb.lower"]},
        {"all": [{"lt": ["st.k", 20]}, {"rising": ["fast", 2]}]},
    ])
    long_exit = r.choice([
        {"cross_below": ["fast", "slow"]},
        {"any": [{"gt": ["rsi", 75]}, {"bars_since_entry": {"ge": r.randint(5, 40)}}]},
        {"gt": [{"price": "close"}, {"add": ["bb.middle", {"mul": ["atr", 0.5]}]}]},
    ])
    out = {"entry": long_entry, "exit": long_exit}
    if r.random() < 0.6:
        out["short_entry"] = r.choice([
            {"cross_below": ["fast", "slow"]},
            {"gt": [{"price": "close"}, "bb.upper"]},
            {"all": [{"gt": ["st.k", 80]}, {"falling": ["fast", 2]}]},
        ])
        out["short_exit"] = r.choice([
            {"cross_above": ["fast", "slow"]},
            {"lt": [{"price": "close"}, {"sub": ["bb.middle", {"prev": ["atr", 1]}]}]},
        ])
    return out


def strategy(seed):
    r = random.Random(seed)
    order_type = ORDER_TYPES[seed % 4]
    spec = {"symbol": "SEED%d" % seed, "timeframe": "1h", "indicators": indicators(r),
            **rules(r),
            "sizing": SIZINGS[(seed // 4) % 5](r),
            "costs": {"maker_bps": r.choice([0, 1, 2.5]), "taker_bps": r.choice([0, 5, 7.5]),
                      "slippage": SLIPPAGES[(seed // 20) % 3](r),
                      "funding": r.random() < 0.4},
            "risk": {"stop_loss_pct": r.choice([1.0, 2.5, 5.0])},
            "execution": {"order_type": order_type}}
    risk, execution = spec["risk"], spec["execution"]
    for key, values in [("take_profit_pct", [2.0, 6.0]), ("trailing_stop_pct", [1.5, 3.0]),
                        ("max_leverage", [1.0, 3.0]), ("max_position_pct", [50.0, 150.0])]:
        if r.random() < 0.4:
            risk[key] = r.choice(values)
    risk["liquidation"] = r.random() < 0.3
    if order_type in ("limit", "stop_limit"):
        execution["limit_offset_pct"] = r.choice([-0.5, -0.1, 0.2, 0.6])
    if order_type in ("stop", "stop_limit"):
        execution["stop_offset_pct"] = r.choice([-0.2, 0.1, 0.3])
    if order_type == "market" and r.random() < 0.5:
        execution["fill_timing"] = "close"
    else:
        execution["latency_bars"] = r.choice([0, 0, 1, 3])
    if r.random() < 0.3:
        execution["partial_fills"] = True
        execution["max_participation"] = r.choice([0.0001, 0.001, 0.05])
    if r.random() < 0.2:
        spec["warmup"] = r.randint(0, 60)
    return spec


def market(seed, n=500):
    r = random.Random(1_000_003 + seed)
    candles, derivs, books = [], [], []
    close = 100.0 * (1 + r.random())
    for i in range(n):
        t = 1_600_000_000_000 + 3_600_000 * i
        o = close
        close = max(0.5, o * (1 + r.gauss(0.0002, 0.015)))
        h = max(o, close) * (1 + abs(r.gauss(0, 0.005)))
        l = min(o, close) * (1 - abs(r.gauss(0, 0.005)))
        candles.append([t, o, h, l, close, r.uniform(50, 5000)])
        derivs.append({"funding_rate": r.gauss(0.0001, 0.0003), "mark_price": close,
                       "index_price": close * (1 + r.gauss(0, 0.0005)),
                       "futures_price": close * 1.001, "open_interest": 1e6,
                       "long_size": 1.0, "short_size": 1.0, "taker_buy_volume": 1.0,
                       "taker_sell_volume": 1.0, "long_liquidation": 0.0,
                       "short_liquidation": 0.0, "timestamp": t})
        spread = close * r.uniform(0.0001, 0.004)
        books.append({"bids": [[close - spread / 2, r.uniform(1, 20)]],
                      "asks": [[close + spread / 2, r.uniform(1, 20)]]})
    return candles, derivs, books


def report(seed):
    candles, derivs, books = market(seed)
    return run_json(json.dumps({"spec": strategy(seed), "candles": candles,
                                "capital": 10000.0 + 37 * seed,
                                "derivs": derivs, "books": books}))


def digests():
    return {str(seed): hashlib.sha256(report(seed).encode()).hexdigest() for seed in SEEDS}


def test_reports_of_seeded_strategies_are_unchanged():
    expected = json.loads(FIXTURE.read_text())
    got = digests()
    changed = [seed for seed in expected if got[seed] != expected[seed]]
    assert len(expected) >= 200
    assert changed == [], "reports changed for seeds %s" % changed[:20]


def test_seeded_strategies_cover_every_path():
    seen = {"order": set(), "sizing": set(), "slippage": set(), "reasons": set()}
    trading = 0
    for seed in SEEDS:
        spec = strategy(seed)
        seen["order"].add(spec["execution"]["order_type"])
        seen["sizing"].add(spec["sizing"]["type"])
        seen["slippage"].add(spec["costs"]["slippage"]["type"])
        trades = json.loads(report(seed))["trades"]
        trading += len(trades) > 2
        seen["reasons"].update(t["reason"] for t in trades)
    assert seen["order"] == set(ORDER_TYPES)
    assert len(seen["sizing"]) == 5 and len(seen["slippage"]) == 3
    assert trading >= 180
    assert {"signal", "stop_loss", "end"} <= seen["reasons"]


def test_columns_give_the_report_of_the_request():
    # run() reads columns without feeds: the same text as a request without them.
    spec = strategy(1)
    spec["costs"]["funding"] = False
    candles, _, _ = market(1)
    t, o, h, l, c, v = (list(x) for x in zip(*candles))
    by_request = run_json(json.dumps({"spec": spec, "candles": candles}))
    assert run(o, h, l, c, v, t, json.dumps(spec)) == by_request


if __name__ == "__main__" and sys.argv[1:] == ["--record"]:
    FIXTURE.parent.mkdir(exist_ok=True)
    FIXTURE.write_text(json.dumps(digests(), indent=0) + "\n")
    print("recorded", len(SEEDS), "digests with", ostrel_backtest.__file__)
