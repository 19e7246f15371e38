import json
import math
import random

import pytest

np = pytest.importorskip("numpy")

from ostrel_backtest import LiveBacktest, backtest, run  # noqa: E402

INDICATORS = {"fast": {"type": "Ema", "params": [8]}, "slow": {"type": "Sma", "params": [21]},
              "rsi": {"type": "Rsi", "params": [14]}, "bb": {"type": "BollingerBands",
                                                            "params": [20, 2]},
              "atr": {"type": "Atr", "params": [14]}}


def strategy(**extra):
    spec = {"symbol": "LIVE", "timeframe": "1h", "indicators": INDICATORS,
            "entry": {"cross_above": ["fast", "slow"]},
            "exit": {"any": [{"cross_below": ["fast", "slow"]}, {"gt": ["rsi", 75]}]},
            "short_entry": {"lt": [{"price": "close"}, "bb.lower"]},
            "short_exit": {"gt": [{"price": "close"}, "bb.middle"]},
            "sizing": {"type": "fixed_fraction", "fraction": 0.5},
            "costs": {"maker_bps": 1, "taker_bps": 5}}
    spec.update(extra)
    return spec


# One strategy per order path: the fills, the stops and the partial fills.
CASES = {
    "market": strategy(risk={"stop_loss_pct": 2.0, "take_profit_pct": 4.0}),
    "latency_limit": strategy(execution={"order_type": "limit", "limit_offset_pct": -0.2,
                                         "latency_bars": 2}, risk={"trailing_stop_pct": 1.5}),
    "stop_limit": strategy(execution={"order_type": "stop_limit", "stop_offset_pct": 0.1,
                                      "limit_offset_pct": 0.6}),
    "close_fills": strategy(execution={"fill_timing": "close"}),
    "partial": strategy(execution={"partial_fills": True, "max_participation": 0.00001}),
}


T0 = 1_600_000_000_000  # 2020-09-13 12:26:40 UTC


def bars(n=600, seed=7):
    rng = random.Random(seed)
    out, close = [], 100.0
    for i in range(n):
        o = close
        close = max(1.0, o * (1 + rng.gauss(0, 0.012)))
        h = max(o, close) * (1 + abs(rng.gauss(0, 0.004)))
        l = min(o, close) * (1 - abs(rng.gauss(0, 0.004)))
        out.append((o, h, l, close, rng.uniform(500, 1500), T0 + 3_600_000 * i))
    return out


BARS = bars()


def run_report(spec, data=BARS):
    o, h, l, c, v, t = (list(x) for x in zip(*data))
    return run(o, h, l, c, v, t, json.dumps(spec))


@pytest.mark.parametrize("name", CASES)
def test_state_after_every_step_is_what_the_report_implies(name):
    spec = CASES[name]
    live = LiveBacktest(spec)
    states, events = [], []
    for bar in BARS:
        events.append(live.step(*bar))
        states.append((live.position, live.pending, live.equity, live.cash, live.bars,
                       len(live.trades)))
    trades_seen = live.trades
    text = live.finish_json()
    assert text == run_report(spec)
    report = json.loads(text)
    trades = report["trades"]
    assert len([t for t in trades if t["reason"] != "end"]) > 3

    # Equity points, bar counts and the trades closed so far.
    for i, (position, pending, equity, cash, count, closed) in enumerate(states):
        assert equity == report["equity"][i]["equity"]
        assert count == i + 1
        assert closed == sum(1 for t in trades if t["reason"] != "end"
                             and t["exit_time"] <= BARS[i][5])
        if position is None and not events[i]:  # a fill at the close follows the equity point
            assert equity == cash
    assert trades_seen == [t for t in trades if t["reason"] != "end"]

    # Position spans: after each bar the position is the trade open over it.
    for i, (position, *_rest) in enumerate(states):
        t_now = BARS[i][5]
        open_trade = [t for t in trades
                      if t["entry_time"] <= t_now and (t_now < t["exit_time"] or t["reason"] == "end")]
        if not open_trade:
            assert position is None
            continue
        (t,) = open_trade
        assert (position["entry_time"], position["entry_price"], position["qty"]) == (
            t["entry_time"], t["entry_price"], t["qty"])
        assert position["side"] == ("long" if t["qty"] > 0 else "short")
        entry_index = next(j for j, b in enumerate(BARS) if b[5] == t["entry_time"])
        assert position["bars_since_entry"] == i - entry_index

    # Events match the trades: one fill per entry, one closing per exit, in order.
    flat = [e for bar_events in events for e in bar_events]
    fills = [e for e in flat if e["kind"] in ("filled", "partly_filled")]
    closings = [e for e in flat if e["kind"] == "closed"]
    assert [(e["time"], e["price"], e["qty"]) for e in fills] == [
        (t["entry_time"], t["entry_price"], t["qty"]) for t in trades]
    assert [(e["time"], e["price"], e["qty"], e["pnl"], e["reason"]) for e in closings] == [
        (t["exit_time"], t["exit_price"], t["qty"], t["pnl"], t["reason"])
        for t in trades if t["reason"] != "end"]
    assert all(e["time"] == BARS[i][5] for i, bar_events in enumerate(events) for e in bar_events)
    if name == "partial":
        assert fills and all(e["kind"] == "partly_filled" for e in fills)
    else:
        assert all(e["kind"] == "filled" for e in fills)
    placed = [e for e in flat if e["kind"] == "order_placed"]
    if name == "close_fills":
        assert placed == []
    else:
        assert len(placed) >= len(trades)


def test_pending_orders_and_signals_are_shown():
    live = LiveBacktest(CASES["latency_limit"])
    seen = []
    for bar in BARS:
        events = live.step(*bar)
        if live.signal in ("entry_long", "entry_short"):
            placed = [e for e in events if e["kind"] == "order_placed"]
            assert len(placed) == 1 and placed[0]["order"] == "limit"
            assert live.pending == {"kind": "limit", "side": placed[0]["side"], "bars_left": 2,
                                    "trigger_price": placed[0]["trigger_price"],
                                    "limit_price": None}
            assert placed[0]["trigger_price"] == pytest.approx(bar[3] * 0.998)
            seen.append(live.signal)
        if live.signal == "exit":
            # an exit names the side of the position it closes, as its events do
            assert live.pending["kind"] == "exit"
            assert live.pending["side"] == live.position["side"]
    assert {"entry_long", "entry_short"} <= set(seen)
    values = live.values
    assert set(values) >= {"fast", "slow", "rsi", "bb", "atr", "bb.upper", "bb.middle", "bb.lower"}
    assert values["bb.lower"] < values["bb.middle"] < values["bb.upper"]


def test_peek_shows_the_next_step_and_commits_nothing():
    spec = CASES["latency_limit"]
    live = LiveBacktest(spec, 5000.0)
    fields = ("position", "pending", "cash", "equity", "bars", "trades", "values", "signal")
    for i, bar in enumerate(BARS):
        o, h, l, c, v, t = bar
        # A forming bar that differs from the final one, then the bar itself.
        live.peek({"open": o, "high": h * 1.01, "low": l, "close": h, "volume": v, "time": t})
        view = live.peek(bar)
        events = live.step(*bar)
        assert view.events == events
        for f in fields:
            assert getattr(view, f) == getattr(live, f), (i, f)
    o, h, l, c, v, t = (list(x) for x in zip(*BARS))
    assert live.finish_json() == run(o, h, l, c, v, t, json.dumps(spec), 5000.0)


def test_finish_gives_the_result_of_backtest():
    spec = CASES["market"]
    live = LiveBacktest(json.dumps(spec))
    for bar in BARS:
        live.step(*bar)
    result = live.finish()
    o, h, l, c, v, t = (np.array(x) for x in zip(*BARS))
    expected = backtest({"time": t.astype(np.int64), "open": o, "high": h, "low": l,
                         "close": c, "volume": v}, spec)
    assert result.to_json() == expected.to_json()
    assert result.metrics == expected.metrics
    assert live.is_finished and repr(live) == "LiveBacktest(finished)"


def test_feeds_and_funding_through_step_json_and_peek():
    spec = strategy(costs={"taker_bps": 5, "funding": True}, execution={"fill_timing": "close"})
    live = LiveBacktest(spec)
    funded = 0
    for o, h, l, c, v, t in BARS[:200]:
        deriv = dict.fromkeys(["index_price", "futures_price", "open_interest", "long_size",
                               "short_size", "taker_buy_volume", "taker_sell_volume",
                               "long_liquidation", "short_liquidation"], 1.0)
        deriv.update(funding_rate=0.001, mark_price=100.0, timestamp=t)
        request = {"candle": [t, o, h, l, c, v], "feeds": {"deriv": deriv}}
        view = live.peek((o, h, l, c, v, t), feeds={"deriv": deriv})
        held = live.position  # fills at the close come after the funding charge
        events = live.step_json(json.dumps(request))
        assert view.events == events
        funding = [e for e in events if e["kind"] == "funding"]
        if held is not None:
            assert funding == [{"kind": "funding", "time": t,
                                "payment": 0.001 * 100.0 * held["qty"]}]
            funded += 1
        else:
            assert funding == []
    assert funded > 0


def test_refusals_leave_the_run_usable():
    live = LiveBacktest(CASES["market"])
    with pytest.raises(TypeError):
        live.step("a", 1, 1, 1, 1, 0)
    with pytest.raises(TypeError):
        live.peek((1.0, 1.0, 1.0, 1.0, 1.0, None))
    with pytest.raises(ValueError):
        live.peek((1.0, 1.0, 1.0))
    with pytest.raises(ValueError):
        live.peek_json("{")
    with pytest.raises(ValueError, match="order-book feed"):  # a feed the spec needs is missing
        LiveBacktest(strategy(costs={"slippage": {"type": "spread"}})).step(*BARS[0])
    with pytest.raises(ValueError, match="capital must be finite"):
        LiveBacktest(CASES["market"], math.inf)
    assert live.step(*BARS[0]) == [] and live.bars == 1
    live.finish_json()
    for call in (lambda: live.step(*BARS[1]), lambda: live.peek(BARS[1]), live.finish,
                 live.finish_json, lambda: live.position, lambda: live.trades):
        with pytest.raises(ValueError, match="this backtest is finished"):
            call()


def test_peek_refuses_a_strategy_whose_indicator_cannot_be_copied():
    live = LiveBacktest(strategy(indicators=dict(INDICATORS, poc={"type": "NakedPoc",
                                                                 "params": [5, 10]})))
    live.step(*BARS[0])
    with pytest.raises(ValueError, match="cannot be copied"):
        live.peek(BARS[1])
    assert live.step(*BARS[1]) == [] and live.bars == 2
