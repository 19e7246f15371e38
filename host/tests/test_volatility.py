"""A strategy over the volatility and band types, end to end through run_json."""

import json
import math

from ostrel_backtest import run_json
from ostrel_backtest.indicators import compute


def bars(n=400):
    # A quiet range that breaks out upwards after bar 250, then falls back.
    out, close = [], 100.0
    for i in range(n):
        step = 0.9 * math.sin(i / 3.0) + (1.5 if 250 <= i < 270 else 0.0) - (1.0 if i >= 300 else 0.0)
        open_ = close
        close = max(1.0, close + step)
        out.append([1_000 * i, open_, max(open_, close) + 0.5, min(open_, close) - 0.5, close,
                    10.0 + i % 7])
    return out


def test_breakout_above_the_upper_band_enters_on_the_next_open():
    candles = bars()
    spec = {
        "symbol": "X", "timeframe": "1h",
        "indicators": {
            "bb": {"type": "Bollinger", "params": [20, 2]},
            "kc": {"type": "Keltner", "params": [20, 10, 1.5]},
            "atr": {"type": "Atr", "params": [14]},
            "hv": {"type": "HistoricalVolatility", "params": [10, 252]},
        },
        "entry": {"all": [{"gt": [{"price": "close"}, "bb.upper"]}, {"gt": ["atr", 0]},
                          {"gt": ["hv", 0]}]},
        "exit": {"lt": [{"price": "close"}, "kc.middle"]},
        "sizing": {"type": "fixed_qty", "qty": 1},
    }
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": candles})))
    assert report["trades"], "the breakout should trade"

    # The first bar after the warm-up (21 bars, from HistoricalVolatility) whose
    # close is above the upper band signals; the entry fills at the next open.
    columns = {k: [c[j] for c in candles] for j, k in enumerate(
        ("time", "open", "high", "low", "close", "volume"))}
    upper = list(compute("BollingerBands", [20, 2], **columns)["upper"])
    signal = next(i for i in range(21, len(candles)) if candles[i][4] > upper[i])
    first = report["trades"][0]
    assert first["entry_time"] == candles[signal + 1][0]
    assert first["entry_price"] == candles[signal + 1][1]

    # The exit signals on the first later bar below the Keltner middle.
    middle = list(compute("Keltner", [20, 10, 1.5], **columns)["middle"])
    exit_signal = next(i for i in range(signal + 1, len(candles)) if candles[i][4] < middle[i])
    assert first["exit_time"] == candles[exit_signal + 1][0]
