"""A strategy over the volume types, run through run_json."""

import json
import math
import random

from ostrel_backtest import run_json
from ostrel_backtest.indicators import compute, types

HOUR = 3_600_000


def market(n=600, seed=5):
    rng = random.Random(seed)
    bars, close = [], 100.0
    for i in range(n):
        open_ = close
        close = max(1.0, close + rng.gauss(0, 1))
        high = max(open_, close) + rng.random()
        low = min(open_, close) - rng.random()
        bars.append([i * HOUR, open_, high, low, close, rng.random() * 1000])
    return bars


INDICATORS = {
    "cv": {"type": "CandleVolume", "params": [10]},
    "macd": {"type": "VolumeWeightedMacd", "params": [12, 26, 9]},
    "mfi": {"type": "Mfi", "params": [14]},
    "vwap": {"type": "SessionVwap", "params": [-300]},
}


def test_rules_read_volume_components():
    bars = market()
    spec = {"symbol": "X", "timeframe": "1h", "indicators": INDICATORS,
            # Long on a heavy bar above the session's average price while the
            # volume-weighted MACD is above its signal; out when money flow
            # dries up or the histogram turns negative.
            "entry": {"all": [{"gt": ["cv.width", 1.2]},
                              {"gt": [{"price": "close"}, "vwap"]},
                              {"gt": ["macd.histogram", 0]}]},
            "exit": {"any": [{"lt": ["mfi", 40]}, {"lt": ["macd.histogram", 0]}]},
            "sizing": {"type": "fixed_qty", "qty": 1},
            "execution": {"fill_timing": "close"}}
    report = json.loads(run_json(json.dumps({"spec": spec, "candles": bars})))
    trades = report["trades"]
    assert len(trades) >= 3

    t, o, h, l, c, v = (list(col) for col in zip(*bars))
    columns = dict(open=o, high=h, low=l, close=c, volume=v, time=t)
    cv = compute("CandleVolume", [10], **columns)
    macd = compute("VolumeWeightedMacd", [12, 26, 9], **columns)
    mfi = compute("Mfi", [14], **columns)
    vwap = compute("SessionVwap", [-300], **columns)
    assert set(cv) == {"value", "body", "width"}
    assert set(macd) == {"value", "macd", "signal", "histogram"}
    row = {time: i for i, time in enumerate(t)}
    for trade in trades:
        i = row[trade["entry_time"]]
        assert cv["width"][i] > 1.2 and c[i] > vwap["value"][i] and macd["histogram"][i] > 0
        assert macd["histogram"][i] == macd["macd"][i] - macd["signal"][i]
        if trade["reason"] == "signal":
            j = row[trade["exit_time"]]
            assert mfi["value"][j] < 40 or macd["histogram"][j] < 0
    # The histogram exists from the 34th candle on, and no trade comes earlier.
    assert math.isnan(macd["histogram"][32]) and not math.isnan(macd["histogram"][33])
    assert row[trades[0]["entry_time"]] >= 33


def test_every_volume_type_is_listed_with_its_kinds_and_components():
    listed = {entry.name: entry for entry in types()}
    without_parameters = ["AdOscillator", "Adl", "AnchoredVwap", "IntradayIntensity",
                          "MarketFacilitationIndex", "Nvi", "Obv", "Pvi", "VolumePriceTrend",
                          "Vwap", "Wad"]
    one_length = ["BetterVolume", "CandleVolume", "ChaikinMoneyFlow", "DemandIndex",
                  "EaseOfMovement", "Equivolume", "ForceIndex", "Mfi", "RollingVwap", "Tsv",
                  "TwiggsMoneyFlow", "VolumeRsi", "Vzo"]
    two_lengths = ["ChaikinOscillator", "Kvo", "VolumeOscillator"]
    for name in without_parameters:
        assert listed[name].params == ()
    for name in one_length:
        assert listed[name].params == ("positive integer",)
    for name in two_lengths:
        assert listed[name].params == ("positive integer",) * 2
    assert listed["VolumeWeightedMacd"].params == ("positive integer",) * 3
    assert listed["SessionVwap"].params == ("i32",)
    assert listed["TradeVolumeIndex"].params == ("real",)
    assert listed["CandleVolume"].outputs == ("body", "width")
    assert listed["Equivolume"].outputs == ("height", "width")
    assert listed["VolumeWeightedMacd"].outputs == ("macd", "signal", "histogram")
    assert all(listed[name].outputs == () for name in without_parameters + two_lengths)
