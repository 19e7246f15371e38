"""A strategy over the breadth types, run through run_json with a cross-section
per bar, against the same types fed bar by bar through Indicator.update."""

import json
import random

from conftest import fills, gt, lt, replay, report_trades, streamed_values
from ostrel_backtest import run_json
from ostrel_backtest.indicators import Indicator, types

INDICATORS = {
    "ad": {"type": "AdvanceDecline"},
    "bb": {"type": "BollingerBands", "params": [20, 2]},
    "mco": {"type": "McClellanOscillator", "feed": "cross_section"},
    "pct": {"type": "PercentAboveMa"},
    "thrust": {"type": "BreadthThrust", "params": [10]},
    "trin": {"type": "Trin", "feed": "cross_section"},
}
WARMUP = 20  # the longest warm-up: BollingerBands of 20


def market(n=400, seed=3):
    """Candles on a random walk, and a universe of 4 to 9 members per bar that
    leans the way the close moved; every 17th cross-section is invalid (a
    negative volume, or no member at all)."""
    rng = random.Random(seed)
    candles, sections, close = [], [], 100.0
    for i in range(n):
        open_ = close
        close = max(1.0, close + rng.gauss(0, 1))
        candles.append([i, open_, max(open_, close) + rng.random(),
                        min(open_, close) - rng.random(), close, 100.0])
        lean = 0.3 if close > open_ else -0.3
        members = [{"change": round(rng.gauss(lean, 1), 2), "volume": rng.random() * 50,
                    "new_high": rng.random() < 0.2, "new_low": rng.random() < 0.2}
                   for _ in range(rng.randint(4, 9))]
        if i % 17 == 5:
            members = [] if i % 2 else members[:-1] + [{"change": 1.0, "volume": -1.0}]
        # Array and object forms of the records are both accepted.
        sections.append({"members": members, "timestamp": i} if i % 3 else [members])
    return candles, sections


def entry_signal(v, close, i):
    return (gt(v["mco"][i], 0) and lt(v["trin"][i], 1) and gt(v["thrust"][i], 0.5)
            and v["pct"][i] == 0 and gt(close[i], v["bb.lower"][i]))


def exit_signal(v, i):
    return lt(v["mco"][i], 0) or gt(v["trin"][i], 2)


def test_breadth_rules_follow_the_types_fed_bar_by_bar():
    candles, sections = market()
    spec = {"symbol": "X", "timeframe": "1h", "indicators": INDICATORS,
            "entry": {"all": [{"gt": ["mco", 0]}, {"lt": ["trin", 1]}, {"gt": ["thrust", 0.5]},
                              {"eq": ["pct", 0]}, {"gt": [{"price": "close"}, "bb.lower"]}]},
            "exit": {"any": [{"lt": ["mco", 0]}, {"gt": ["trin", 2]}]},
            "sizing": {"type": "fixed_qty", "qty": 1},
            "execution": {"fill_timing": "close"}}
    request = {"spec": spec, "candles": candles, "sections": sections}
    report = json.loads(run_json(json.dumps(request)))
    assert len(report["trades"]) >= 5

    v = streamed_values(INDICATORS, candles, cross_section=sections)
    # Invalid cross-sections make every breadth value absent on their bar;
    # PercentAboveMa is 0 on all the others.
    invalid = [i for i in range(len(candles)) if i % 17 == 5]
    for name in ("ad", "mco", "pct", "trin"):
        assert [i for i, x in enumerate(v[name]) if x is None] == invalid, name
    assert {x for x in v["pct"] if x is not None} == {0.0}
    # A skipped bar leaves the running line where it was.
    k = invalid[1]
    after_skip = sections[k + 1]
    members = after_skip["members"] if isinstance(after_skip, dict) else after_skip[0]
    net = sum((m["change"] > 0) - (m["change"] < 0) for m in members)
    assert v["ad"][k + 1] == v["ad"][k - 1] + net

    # Each entry is the first entry signal after the warm-up or after the
    # previous exit; each signal exit the first exit signal after its entry.
    close = [candle[4] for candle in candles]
    signals = replay(lambda i: entry_signal(v, close, i), lambda i: exit_signal(v, i),
                     len(candles), WARMUP)
    assert report_trades(report) == fills(candles, signals, "close")


def test_breadth_types_are_listed():
    listed = {t.name: t for t in types()}
    for name in ("AbsoluteBreadthIndex", "AdVolumeLine", "AdvanceDecline", "AdvanceDeclineRatio",
                 "BullishPercentIndex", "CumulativeVolumeIndex", "McClellanOscillator",
                 "McClellanSummationIndex", "NewHighsNewLows", "PercentAboveMa", "TickIndex",
                 "Trin", "UpDownVolumeRatio"):
        assert listed[name].params == () and listed[name].outputs == (), name
    for name in ("BreadthThrust", "HighLowIndex"):
        assert listed[name].params == ("positive integer",) and listed[name].warmup == "n"
    assert Indicator("Trin").feed == "cross_section"
