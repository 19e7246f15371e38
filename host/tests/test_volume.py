"""A strategy over the volume types, run through run_json."""

import json
import math
import random

from conftest import computed_values, fills, gt, lt, replay, report_trades
from ostrel_backtest import run_json
from ostrel_backtest.indicators import types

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

    values = computed_values(INDICATORS, bars)
    assert set(values) == {"cv", "cv.body", "cv.width", "macd", "macd.macd", "macd.signal",
                           "macd.histogram", "mfi", "vwap"}
    # The histogram exists from the 34th candle on, and no rule is read earlier.
    histogram = values["macd.histogram"]
    assert math.isnan(histogram[32]) and not math.isnan(histogram[33])
    close = [bar[4] for bar in bars]
    signals = replay(lambda i: (gt(values["cv.width"][i], 1.2) and gt(close[i], values["vwap"][i])
                                and gt(histogram[i], 0)),
                     lambda i: lt(values["mfi"][i], 40) or lt(histogram[i], 0), len(bars), 33)
    assert report_trades(report) == fills(bars, signals, "close")
    for i, _ in signals:
        assert histogram[i] == values["macd.macd"][i] - values["macd.signal"][i]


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
