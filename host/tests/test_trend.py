"""A strategy over the trend-strength types, end to end through run_json."""

import json
import math

from ostrel_backtest import run_json
from ostrel_backtest.indicators import compute


def bars(n=400):
    # Sideways swings, a steady climb from bar 150 to 230, then a slide.
    out, close = [], 100.0
    for i in range(n):
        step = (0.8 * math.sin(i / 2.5) + (1.2 if 150 <= i < 230 else 0.0)
                - (0.9 if i >= 300 else 0.0))
        open_ = close
        close = max(1.0, close + step)
        out.append([1_000 * i, open_, max(open_, close) + 0.4, min(open_, close) - 0.4, close,
                    10.0 + i % 5])
    return out


def test_strong_uptrend_enters_and_the_vortex_cross_exits():
    candles = bars()
    spec = {
        "symbol": "X", "timeframe": "1h",
        "indicators": {
            "adx": {"type": "Adx", "params": [14]},
            "aroon": {"type": "Aroon", "params": [25]},
            "vx": {"type": "Vortex", "params": [14]},
            "chop": {"type": "ChoppinessIndex", "params": [14]},
        },
        "entry": {"all": [{"gt": ["adx.adx", 25]}, {"gt": ["adx.plus_di", "adx.minus_di"]},
                          {"gt": ["aroon", 50]}, {"lt": ["chop", 100]}]},
        "exit": {"lt": ["vx.plus", "vx.minus"]},
        "sizing": {"type": "fixed_qty", "qty": 1},
    }
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": candles})))
    assert report["trades"], "the climb should trade"

    columns = {k: [c[j] for c in candles] for j, k in enumerate(
        ("time", "open", "high", "low", "close", "volume"))}
    adx = compute("Adx", [14], **columns)
    aroon = compute("Aroon", [25], **columns)
    vortex = compute("Vortex", [14], **columns)
    chop = compute("ChoppinessIndex", [14], **columns)
    # The warm-up is Adx's 28 bars; the first later bar meeting every entry
    # condition signals, and the entry fills at the next open.
    signal = next(i for i in range(28, len(candles))
                  if adx["adx"][i] > 25 and adx["plus_di"][i] > adx["minus_di"][i]
                  and aroon["up"][i] > 50 and chop["value"][i] < 100)
    assert adx["value"][signal] == adx["plus_di"][signal]
    first = report["trades"][0]
    assert first["entry_time"] == candles[signal + 1][0]
    assert first["entry_price"] == candles[signal + 1][1]

    exit_signal = next(i for i in range(signal + 1, len(candles))
                       if vortex["plus"][i] < vortex["minus"][i])
    assert first["exit_time"] == candles[exit_signal + 1][0]
