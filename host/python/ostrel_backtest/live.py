"""LiveBacktest: a strategy driven one bar at a time that shows its state after every step."""

import json
from datetime import date

import numpy as np

from . import _results
from .documents import read_strategy
from .refusals import raise_failure
from .results import Result
from .times import cell_time

_CANDLE = ("open", "high", "low", "close", "volume", "time")


def _bar_time(time):
    """A datetime, pandas Timestamp or datetime64 as ms since the epoch (naive ones read as
    UTC); anything else as given: integers are milliseconds."""
    if isinstance(time, (date, np.datetime64)):
        return cell_time(time)[1]
    return time


def _request(values, feeds):
    return json.dumps({"candle": dict(zip(_CANDLE, values)), "feeds": feeds})


class _Peek:
    """What a step with the forming bar would give: `events`, `position`, `pending`, `cash`,
    `equity`, `bars`, `trades`, `values` and `signal`."""

    def __init__(self, live, view):
        self._live = live
        self._closed = view.pop("closed")
        self._new_trades = view.pop("new_trades")
        self.__dict__.update(view)

    @property
    def trades(self):
        """The trades closed before the peek, then those the forming bar would close."""
        return self._live.trades[:self._closed] + self._new_trades

    def __repr__(self):
        return f"<peek: signal {self.signal}, {len(self.events)} events, equity {self.equity}>"


class LiveBacktest(_results.LiveEngine):
    """LiveBacktest(strategy, capital=10000.0): the engine of `StreamingBacktest`, stepped bar
    by bar, readable after every step.

    `step(open, high, low, close, volume, time, feeds=None)` and `step_json(text)` advance by
    one bar and return the bar's events (dicts with `kind`: order_placed, filled,
    partly_filled, closed, funding, and the bar's `time`); `time` is integer milliseconds or a
    datetime, Timestamp or datetime64 (naive ones UTC) and must come after the previous
    bar's; `feeds` the bar's side feeds as in a step request. An exit's order, pending order
    and closing name the side of the position it closes. One LiveBacktest serves one thread:
    the first that steps it. After each step: `position` (None when flat), `pending`
    (None when no order waits), `cash`, `equity`, `bars`, `trades` (closed so far),
    `values` (every indicator's value and components on the latest bar, by key) and
    `signal` (none, entry_long, entry_short or exit). `peek(candle, feeds=None)` shows what
    a step with the forming bar would give without committing it. `finish()` returns the
    `Result` that `backtest()` would; `finish_json()` the report text.
    """

    def __new__(cls, strategy, capital=10000.0):
        doc = read_strategy(strategy, "LiveBacktest")
        raise_failure(doc, books=True, derivs=True)  # the feeds come bar by bar
        self = super().__new__(cls, doc.text, capital)
        self._spec = doc.spec
        return self

    def __init__(self, strategy, capital=10000.0):
        pass

    def __repr__(self):
        if self.is_finished:
            return "LiveBacktest(finished)"
        return f"LiveBacktest(bars={self.bars}, trades={len(self.trades)})"

    def step(self, open, high, low, close, volume, time, feeds=None):
        """Advances by one bar (and its `feeds`, as in a step request) and returns the bar's
        events."""
        time = _bar_time(time)
        if feeds is None:
            return super().step(open, high, low, close, volume, time)
        return super().step_json(_request((open, high, low, close, volume, time), feeds))

    def peek(self, candle, feeds=None):
        """What `step` would do with `candle` (a mapping with open, high, low, close, volume
        and time, or those six in that order), and the bar's `feeds` as in a step request:
        a namespace with the events and the state after the bar. Nothing is committed."""
        if isinstance(candle, dict):
            values = [candle[k] for k in _CANDLE]
        else:
            values = list(candle)
            if len(values) != len(_CANDLE):
                raise ValueError("a candle is open, high, low, close, volume and time")
        values[5] = _bar_time(values[5])
        if feeds is None:
            view = super().peek(*values)
        else:
            view = super().peek_json(_request(values, feeds))
        return _Peek(self, view)

    def finish(self):
        """Closes an open position at the last close and returns the run as a `Result`."""
        raw = super().finish()
        o, h, l, c, v, t = raw.pop("candles")
        candles = {"time": np.asarray(t, dtype=np.int64), "open": np.asarray(o, dtype=np.float64),
                   "high": np.asarray(h, dtype=np.float64), "low": np.asarray(l, dtype=np.float64),
                   "close": np.asarray(c, dtype=np.float64),
                   "volume": np.asarray(v, dtype=np.float64)}
        return Result(raw, candles, self._spec)
