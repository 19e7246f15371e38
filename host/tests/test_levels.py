"""A strategy over the level tools, end to end through run_json."""

import json
import math

from ostrel_backtest import run_json
from ostrel_backtest.indicators import compute


def bars(n=400):
    # Swings of about 10 % around 100, so the 5 % swing tools find swings.
    out, close = [], 100.0
    for i in range(n):
        open_ = close
        close = 100.0 + 10.0 * math.sin(i / 9.0) + 0.5 * math.sin(i * 1.7)
        out.append([1_000 * i, open_, max(open_, close) + 0.3, min(open_, close) - 0.3, close,
                    5.0])
    return out


def present(x):
    return x is not None and not math.isnan(x)


def test_retracement_zone_entry_and_pivot_exit():
    candles = bars()
    spec = {
        "symbol": "X", "timeframe": "1h",
        "indicators": {
            "pivots": {"type": "ClassicPivots", "params": []},
            "fib": {"type": "FibRetracement", "params": []},
            "gp": {"type": "GoldenPocket", "params": []},
            "mm": {"type": "MurreyMathLines", "params": [20]},
        },
        "entry": {"all": [{"gt": ["gp.mid", "fib.level_500"]},
                          {"gt": ["pivots.r1", "mm.mm4_8"]}]},
        "exit": {"lt": ["pivots.pp", "mm.mm2_8"]},
        "sizing": {"type": "fixed_qty", "qty": 1},
    }
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": candles})))
    assert report["trades"]

    columns = {k: [c[j] for c in candles] for j, k in enumerate(
        ("time", "open", "high", "low", "close", "volume"))}
    piv = compute("ClassicPivots", [], **columns)
    fib = compute("FibRetracement", [], **columns)
    gp = compute("GoldenPocket", [], **columns)
    mm = compute("MurreyMathLines", [20], **columns)
    assert list(piv["value"]) == list(piv["pp"])
    signal = next(i for i in range(len(candles))
                  if present(gp["mid"][i]) and present(fib["level_500"][i])
                  and present(mm["mm4_8"][i])
                  and gp["mid"][i] > fib["level_500"][i] and piv["r1"][i] > mm["mm4_8"][i])
    first = report["trades"][0]
    assert first["entry_time"] == candles[signal + 1][0]
    assert first["entry_price"] == candles[signal + 1][1]
    exit_signal = next(i for i in range(signal + 1, len(candles))
                       if present(mm["mm2_8"][i]) and piv["pp"][i] < mm["mm2_8"][i])
    assert first["exit_time"] == candles[exit_signal + 1][0]
