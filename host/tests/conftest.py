import json
import math
from collections import namedtuple

import pytest

import ostrel_backtest
from ostrel_backtest.indicators import Indicator, compute


def spec_json(**extra):
    """A spec without indicators: long while the close is positive, fixed quantity 1."""
    spec = {
        "symbol": "X",
        "timeframe": "1d",
        "indicators": {},
        "entry": {"gt": [{"price": "close"}, 0]},
        "exit": {"lt": [{"price": "close"}, 0]},
        "sizing": {"type": "fixed_qty", "qty": 1},
    }
    spec.update(extra)
    return json.dumps(spec)


# Three bars as (time, open, high, low, close, volume).
BARS = [(1, 100.0, 101.0, 99.0, 100.0, 5.0), (2, 100.0, 111.0, 99.0, 110.0, 6.0),
        (3, 110.0, 121.0, 109.0, 120.0, 7.0)]


def columns(bars=BARS):
    """The arrays of run() in parameter order: open, high, low, close, volume, time."""
    t, o, h, l, c, v = (list(x) for x in zip(*bars))
    return [o, h, l, c, v, t]


@pytest.fixture
def spec():
    return spec_json()


@pytest.fixture
def module():
    return ostrel_backtest._ostrel_backtest


# Signals recomputed outside the engine. The family tests compute each declared
# indicator alone, read the strategy's rules over its values and replay the
# trades the engine should make from them.

CANDLE_FIELDS = ("time", "open", "high", "low", "close", "volume")


def _rule_key(name, output):
    """The key a rule names an indicator's output by: "name" or "name.component"."""
    return name if output == "value" else f"{name}.{output}"


def computed_values(indicators, candles, **columns):
    """Every declared indicator computed alone with compute() over candle rows
    (time, open, high, low, close, volume), as lists keyed like the rules' keys;
    NaN where it has no value. `columns` adds inputs such as the reference closes."""
    columns = {**dict(zip(CANDLE_FIELDS, (list(c) for c in zip(*candles)))), **columns}
    return {_rule_key(name, output): list(values)
            for name, d in indicators.items()
            for output, values in compute(d["type"], d.get("params", []), **columns).items()}


def streamed_values(indicators, candles, **feeds):
    """The same through Indicator.update bar by bar; None where it has no value.
    `feeds` maps an update keyword (cross_section, derivatives, order_book,
    trades) to its records, one a bar."""
    built = {name: Indicator(d["type"], d.get("params", [])) for name, d in indicators.items()}
    rows = []
    for k, (t, o, h, l, c, v) in enumerate(candles):
        on_bar = {keyword: records[k] for keyword, records in feeds.items()}
        row = {}
        for name, indicator in built.items():
            value = indicator.update(o, h, l, c, v, t, **on_bar)
            row[name] = value
            row.update({_rule_key(name, output): None if value is None else x
                        for output, x in indicator.outputs.items()})
        rows.append(row)
    keys = {key for row in rows for key in row}
    return {key: [row.get(key) for row in rows] for key in keys}


def present(x):
    """Whether an indicator had a value: neither None nor NaN."""
    return x is not None and not math.isnan(x)


def _on_bar(series, i):
    return series if isinstance(series, (int, float)) else series[i]


def gt(a, b):
    """a > b as a rule reads it: false where either side has no value."""
    return present(a) and present(b) and a > b


def lt(a, b):
    return gt(b, a)


def le(a, b):
    return present(a) and present(b) and a <= b


def crossed_above(a, b, i):
    """Series a (or a number) at or below b on bar i - 1 and above it on bar i."""
    return i > 0 and le(_on_bar(a, i - 1), _on_bar(b, i - 1)) and gt(_on_bar(a, i), _on_bar(b, i))


def crossed_below(a, b, i):
    return crossed_above(b, a, i)


def replay(entry, exit_, bar_count, start=0):
    """The (entry, exit) signal bars of a long-only strategy: flat, the entry rule
    is read from bar `start` on; long, the exit rule from the bar after the entry
    on. The exit of a position still open at the end is None."""
    signals, opened = [], None
    for i in range(start, bar_count):
        if opened is None:
            if entry(i):
                opened = i
        elif exit_(i):
            signals.append((opened, i))
            opened = None
    return signals if opened is None else signals + [(opened, None)]


Trade = namedtuple("Trade", "entry_time entry_price exit_time")


def fills(candles, signals, fill_timing="next_open"):
    """The trades the signals make: filled at the signal bar's close, or at the
    next bar's open. A signal on the last bar fills nothing; the run's end
    closes what is still open (exit_time None)."""
    shift, price = (0, 4) if fill_timing == "close" else (1, 1)
    trades = []
    for entry, exit_ in signals:
        if entry + shift >= len(candles):
            break
        closed = exit_ is not None and exit_ + shift < len(candles)
        trades.append(Trade(candles[entry + shift][0], candles[entry + shift][price],
                            candles[exit_ + shift][0] if closed else None))
    return trades


def report_trades(report):
    """A report's trades in fills()'s form: exit_time None unless a signal closed it."""
    return [Trade(tr["entry_time"], tr["entry_price"],
                  tr["exit_time"] if tr["reason"] == "signal" else None)
            for tr in report["trades"]]
