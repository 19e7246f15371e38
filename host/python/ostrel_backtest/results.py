"""Backtests from tables: `backtest(data, strategy)` runs the engine over a DataFrame, a dict
of arrays or a numpy structured array and returns a `Result` with the engine's metrics,
annualised statistics, the equity curve and the trades as DataFrames (numpy arrays and dicts
when pandas is not installed), the report dict and an HTML report (`Result.plot`).

The run is the one of `run` and `run_json`, through the module `_results`, which hands the
equity curve and the trades back as numpy arrays instead of report text.
"""

import json
import math
import warnings
from typing import Any, Dict, Optional

import numpy as np

from . import _results
from .checker import _check
from .documents import Layout, Raw, StrategyError, duplicate_problem, read_strategy
from .refusals import explain_run_error, raise_failure
from .times import TIME_NAMES, StrategyWarning, date_text, to_ms

try:  # pandas is optional: without it Result gives numpy arrays and dicts
    import pandas as pd
except ImportError:  # pragma: no cover - exercised only where pandas is absent
    pd = None

__all__ = ["backtest", "Result", "StrategyWarning"]

PRICE_COLUMNS = ("open", "high", "low", "close")
FEEDS = ("reference", "derivs", "books", "trades", "sections")
YEAR_MS = 365.25 * 86_400_000


# ---- input ----

def _prices(values, name):
    if pd is not None and isinstance(values, pd.Series):
        values = values.to_numpy()
    try:
        array = np.asarray(values, dtype=np.float64)
    except (ValueError, TypeError) as e:
        raise ValueError(f"column {name!r}: not numbers: {e}") from None
    if array.ndim != 1:
        raise ValueError(f"column {name!r}: expected one dimension, got shape {array.shape}")
    return np.ascontiguousarray(array)


def _by_lower_name(names):
    found = {}
    for name in names:
        key = str(name).lower()
        if key in found:
            raise ValueError(f"columns {found[key]!r} and {name!r} differ only in case")
        found[key] = name
    return found


def _candles(data, strict=False):
    """({"time": int64 ms, "open" ... "volume": float64}, the scan of the rows, the notes of
    the time conversion) from the caller's table. Without a volume column the volume is NaN:
    missing for what reads it."""
    if pd is not None and isinstance(data, pd.DataFrame):
        names = _by_lower_name(data.columns)
        get = data.__getitem__
        index = data.index
    elif isinstance(data, np.ndarray) and data.dtype.names:
        names = _by_lower_name(data.dtype.names)
        get = data.__getitem__
        index = None
    elif isinstance(data, dict):
        names = _by_lower_name(data.keys())
        get = data.__getitem__
        index = None
    else:
        raise TypeError("backtest() takes data as a pandas DataFrame, a dict of arrays or a "
                        f"numpy structured array, not {type(data).__name__}")
    missing = [c for c in PRICE_COLUMNS if c not in names]
    if missing:
        raise ValueError(f"missing column{'s' if len(missing) > 1 else ''} "
                         f"{', '.join(repr(c) for c in missing)} (the data has "
                         f"{', '.join(repr(str(n)) for n in names.values()) or 'no columns'})")
    columns = {c: _prices(get(names[c]), names[c]) for c in PRICE_COLUMNS}
    n = len(columns["close"])
    columns["volume"] = (_prices(get(names["volume"]), names["volume"]) if "volume" in names
                         else np.full(n, np.nan))
    time_name = next((names[t] for t in TIME_NAMES if t in names), None)
    if time_name is not None:
        columns["time"], note = to_ms(get(time_name), str(time_name), strict)
    elif index is not None and pd is not None and isinstance(index, pd.DatetimeIndex):
        columns["time"], note = to_ms(index, "index", strict)
    else:
        raise ValueError("missing column 'time' (or a DatetimeIndex): the bars need times")
    for name, values in columns.items():
        if len(values) != n:
            raise ValueError(f"column {name!r} has {len(values)} rows, 'close' has {n}")
    return columns, _check_rows(columns), [note] if note else []


def _rows(count, what):
    return f"{count} rows {what}" if count > 1 else f"1 row {what}"


def _check_rows(c):
    """Times strictly increasing, and high not below low, else a ValueError naming the first
    row and counting the rows affected. Returns the scan of the rows, for the strategy
    check."""
    t = c["time"]
    scan = _results.scan_candles(t, c["open"], c["high"], c["low"], c["close"], c["volume"])
    backwards, repeat, _, below = scan
    rows = [r for r in (backwards, repeat) if r >= 0]
    if rows:
        row = min(rows)
        steps = np.diff(t)
        if row == repeat:
            count = int(np.count_nonzero(steps == 0))
            raise ValueError(f"row {row}: time {date_text(t[row])} repeats row {row - 1} "
                             f"({_rows(count, 'repeat the time before them')}); drop or merge "
                             "the duplicate bars")
        count = int(np.count_nonzero(steps < 0))
        raise ValueError(f"row {row}: time {date_text(t[row])} is before row {row - 1} "
                         f"({date_text(t[row - 1])}) ({_rows(count, 'go back in time')}); sort "
                         "the bars by time")
    if below >= 0:
        count = int(np.count_nonzero(c["high"] < c["low"]))
        raise ValueError(f"row {below}: high {c['high'][below]!r} is below low "
                         f"{c['low'][below]!r} ({_rows(count, 'have high below low')})")
    return scan


def _strategy(strategy, who="backtest()"):
    """(the strategy as a dict or None, its JSON text). Indicator names declared twice in
    a text, and a dict nested deeper than the engine reads, are refused here."""
    doc = read_strategy(strategy, who)
    if doc.duplicates:
        raise StrategyError("invalid strategy spec", "indicators",
                            *duplicate_problem(doc.duplicates))
    return doc.spec, doc.text


def _finite_or_none(x):
    return x if x is None or math.isfinite(x) else None


def _feed_names(feeds):
    """The names of the feeds given (not None); an unknown name is refused."""
    unknown = [k for k in feeds or () if k not in FEEDS]
    if unknown:
        raise ValueError(f"unknown feed {unknown[0]!r}: feeds are {', '.join(FEEDS)}")
    return {k for k, v in (feeds or {}).items() if v is not None}


def _request_text(spec_text, capital, feeds):
    """The run request around the feeds, its candles left empty for the columns."""
    body = json.dumps({"candles": [], "capital": capital, **feeds}, allow_nan=False,
                      separators=(",", ":"))
    return '{"spec":' + spec_text + "," + body[1:]


def _request_layout(spec_text, capital, feeds):
    """Where each value of `_request_text` lies in it, to name a refused feed record."""
    return Layout({"spec": Raw(spec_text), "candles": [], "capital": capital, **feeds})


def backtest(data, strategy, capital=10000.0, *, feeds=None, equity=True, strict=False):
    """Runs `strategy` (a dict or JSON text) over `data`: a pandas DataFrame (a DatetimeIndex
    or a time column; open, high, low, close and volume columns, names in any case), a dict of
    arrays or a numpy structured array; without a volume column the volume is missing (NaN).
    Datetimes of any unit are converted to milliseconds since the epoch (UTC; naive ones are
    read as UTC). Integer times are epoch times in the unit their magnitude says: seconds,
    microseconds and nanoseconds are converted to milliseconds with a StrategyWarning
    (`strict=True` refuses them), a magnitude that fits no unit is refused (see the README).

    `feeds` adds aligned side feeds ("reference", "derivs", "books", "trades", "sections"),
    lists of records with one entry per bar, as in a run request. `equity=False` leaves the
    equity curve out (faster for parameter sweeps). The strategy and the data are checked
    first (`check`); its findings are issued as StrategyWarning, or raised as ValueError with
    `strict=True`. Bad data (times not increasing, a missing column, high below low) raises a
    ValueError naming the first row or the column and counting the rows affected; the
    engine's own errors are ValueError as in `run`.
    """
    doc = read_strategy(strategy)
    spec, spec_text = doc.spec, doc.text
    candles, scan, notes = _candles(data, strict)
    for note in notes:
        warnings.warn(f"data: {note}", StrategyWarning, stacklevel=2)
    given = _feed_names(feeds)
    raise_failure(doc, books="books" in given, derivs="derivs" in given)
    if spec is not None:
        try:
            findings = _check(spec, candles, scan, feeds=given, capital=capital)
        except TypeError:
            findings = []  # not a strategy object: the engine refuses it below
        if findings:
            lines = [f"{f.path}: {f}" for f in findings]
            if strict:
                raise ValueError("the strategy check found:\n  " + "\n  ".join(lines))
            for line in lines:
                warnings.warn(line, StrategyWarning, stacklevel=2)
    try:
        if feeds:
            if not math.isfinite(float(capital)):  # JSON has no such number: refuse as run does
                raise ValueError("invalid input data: capital must be finite")
            raw = _results.run_feeds(candles["open"], candles["high"], candles["low"],
                                     candles["close"], candles["volume"], candles["time"],
                                     _request_text(spec_text, float(capital), feeds),
                                     equity=equity)
        else:
            raw = _results.run_columns(candles["open"], candles["high"], candles["low"],
                                       candles["close"], candles["volume"], candles["time"],
                                       spec_text, capital, equity=equity)
    except ValueError as error:
        try:
            layout = _request_layout(spec_text, float(capital), feeds) if feeds else None
        except (ValueError, TypeError):  # the feeds (or capital) have no JSON form
            layout = None
        raise explain_run_error(error, spec, layout) from None
    return Result(raw, candles, spec)


# ---- the result ----

def _timestamps(ms):
    """Times as pandas UTC timestamps, or numpy datetime64[ms] without pandas."""
    values = np.asarray(ms, dtype=np.int64).astype("datetime64[ms]")
    if pd is None:
        return values
    return pd.DatetimeIndex(values.astype("datetime64[ns]")).tz_localize("UTC")


def _timedelta(ms):
    if ms is None or (isinstance(ms, float) and math.isnan(ms)):
        return pd.NaT if pd is not None else np.timedelta64("NaT")
    if pd is not None:
        return pd.Timedelta(int(ms), unit="ms")
    return np.timedelta64(int(ms), "ms")


def _mean_duration(ms, spacing):
    """A mean of durations, rounded to the second (to the millisecond when the bars are less
    than a second apart)."""
    if ms != ms:
        return _timedelta(ms)
    step = 1 if spacing < 1000 else 1000
    return _timedelta(int(round(ms / step)) * step)


def _timestamp(ms):
    if pd is not None:
        return pd.Timestamp(int(ms), unit="ms", tz="UTC")
    return np.datetime64(int(ms), "ms")


def drawdown_pct(equity):
    """(equity / running peak - 1) x 100: 0 at a new peak, negative below it."""
    equity = np.asarray(equity, dtype=np.float64)
    if not len(equity):
        return np.empty(0)
    out = np.fmax.accumulate(equity)  # the running peak, turned in place into the drawdown
    with np.errstate(divide="ignore", invalid="ignore"):
        np.divide(equity, out, out=out)
    out -= 1.0
    out *= 100.0
    return out


class Result:
    """The outcome of `backtest`: `metrics`, `stats`, `equity`, `trades`, `report()`,
    `to_json()` and `plot()`."""

    def __init__(self, raw: Dict[str, Any], candles: Dict[str, np.ndarray],
                 spec: Optional[dict], figures: Optional[Dict[str, float]] = None):
        if "equity" in raw and "equity_time" not in raw:
            raw["equity_time"] = candles["time"]  # one equity point per bar, at its time
        self._raw = raw
        self._candles = candles
        self._spec = spec
        self._figures = figures  # candle_figures(candles), when shared by many runs
        self._stats = None
        self.symbol = raw["symbol"]
        self.timeframe = raw["timeframe"]
        self.initial_capital = raw["initial_capital"]
        self.fees_paid = raw["fees_paid"]
        # As in the report: a value that is not finite is None (null in the text).
        self.metrics = {k: _finite_or_none(v) if isinstance(v, float) else v
                        for k, v in raw["metrics"].items()}
        self._bars = None

    def __repr__(self):
        m = self.metrics
        return (f"<Result {self.symbol} {self.timeframe}: {len(self._candles['time'])} bars, "
                f"{m['num_trades']} trades, return {m['return_pct']:.4g}%>")

    def _trade_bars(self):
        """The bar indices of each trade's entry and exit."""
        if self._bars is None:
            trades, time = self._raw["trades"], self._candles["time"]
            self._bars = (np.searchsorted(time, trades["entry_time"]),
                          np.searchsorted(time, trades["exit_time"]))
        return self._bars

    def _raw_reasons(self):
        return [_results.REASONS[r] for r in self._raw["trades"]["reason"].tolist()]

    # ---- arrays ----

    @property
    def has_equity(self):
        return "equity" in self._raw

    def _equity_arrays(self):
        if not self.has_equity:
            raise ValueError("this result was run with equity=False: it has no equity curve")
        return self._raw["equity_time"], self._raw["equity"]

    @property
    def equity(self):
        """The equity curve: a DataFrame indexed by time (UTC) with the columns `equity` and
        `drawdown_pct`; without pandas a dict of arrays (`time` as datetime64[ms])."""
        times, values = self._equity_arrays()
        drawdown = drawdown_pct(values)
        if pd is None:
            return {"time": times.astype("datetime64[ms]"), "equity": values,
                    "drawdown_pct": drawdown}
        index = _timestamps(times)
        index.name = "time"
        return pd.DataFrame({"equity": values, "drawdown_pct": drawdown}, index=index,
                            copy=False)

    @property
    def trades(self):
        """The closed trades, one row each: entry_time, exit_time, side ("long" or
        "short"), quantity (positive), entry_price, exit_price, pnl (after fees), return_pct,
        bars (exit bar - entry bar), duration (exit time - entry time) and exit_reason. A
        DataFrame, or a dict of arrays without pandas."""
        t = self._raw["trades"]
        reasons = np.array(_results.REASONS, dtype=object)[t["reason"]]
        columns = {
            "entry_time": _timestamps(t["entry_time"]),
            "exit_time": _timestamps(t["exit_time"]),
            "side": np.where(t["qty"] < 0, "short", "long").astype(object),
            "quantity": np.abs(t["qty"]),
            "entry_price": t["entry_price"],
            "exit_price": t["exit_price"],
            "pnl": t["pnl"],
            "return_pct": t["return_pct"],
            "bars": (self._trade_bars()[1] - self._trade_bars()[0]).astype(np.int64),
            "duration": (t["exit_time"] - t["entry_time"]).astype("timedelta64[ms]"),
            "exit_reason": reasons,
        }
        if pd is None:
            return columns
        columns["duration"] = pd.to_timedelta(columns["duration"].astype("timedelta64[ns]"))
        return pd.DataFrame(columns)

    # ---- statistics ----

    @property
    def stats(self):
        """The statistics of the run (see the README for each definition): a pandas Series,
        or a dict without pandas."""
        if self._stats is None:
            self._stats = self._compute_stats()
        if pd is None:
            return dict(self._stats)
        return pd.Series(self._stats, dtype=object, name=self.symbol)

    def _compute_stats(self):
        c, raw = self._candles, self._raw
        m = raw["metrics"]
        time = c["time"]
        n = len(time)
        t = raw["trades"]
        capital = raw["initial_capital"]
        nan = float("nan")
        figures = self._figures if self._figures is not None else candle_figures(c)
        spacing = figures["spacing"]
        per_year = YEAR_MS / spacing if spacing > 0 else nan
        root = math.sqrt(per_year) if per_year == per_year else nan
        s = {}
        s["start"] = _timestamp(time[0])
        s["end"] = _timestamp(time[-1])
        s["duration"] = _timedelta(int(time[-1] - time[0]))
        s["bar_spacing"] = _timedelta(spacing if spacing != spacing else int(round(spacing)))
        s["bars_per_year"] = per_year
        # A position is held at the close of its entry bar up to the bar before its exit
        # bar, and at the close of the last bar when it is closed by the end of the data.
        entry_bar, exit_bar = self._trade_bars()
        held = int(np.sum(exit_bar - entry_bar)) + int(
            np.count_nonzero(t["reason"] == _results.REASONS.index("end")))
        s["exposure_pct"] = held / n * 100.0
        final = capital + m["pnl"]
        s["equity_final"] = final
        if self.has_equity:
            e = raw["equity"]
            s["equity_peak"] = float(np.fmax.reduce(e))
        else:
            e = None
            s["equity_peak"] = nan
        s["return_pct"] = m["return_pct"]
        s["buy_hold_return_pct"] = figures["buy_hold_return_pct"]
        years = (time[-1] - time[0]) / YEAR_MS if n > 1 else 0.0
        growth = final / capital if capital else nan
        s["cagr_pct"] = ((growth ** (1.0 / years) - 1.0) * 100.0
                         if years > 0 and growth == growth and growth >= 0 else nan)
        if e is not None and len(e) > 1:
            with np.errstate(divide="ignore", invalid="ignore"):
                r = e[1:] / e[:-1]
            r -= 1.0
            s["volatility_ann_pct"] = float(np.std(r)) * root * 100.0
        else:
            s["volatility_ann_pct"] = nan
        s["sharpe_ann"] = m["sharpe"] * root
        s["sortino_ann"] = m["sortino"] * root
        max_dd = m["max_drawdown"]
        s["calmar_ann"] = s["cagr_pct"] / max_dd if max_dd > 0 else nan
        s["max_drawdown_pct"] = -max_dd
        if e is not None:
            dd_duration, dd_mean = _drawdown_periods(raw["equity_time"], e)
        else:
            dd_duration, dd_mean = nan, nan
        s["max_drawdown_duration"] = _timedelta(dd_duration)
        s["avg_drawdown_pct"] = dd_mean
        trades = len(t["pnl"])
        s["num_trades"] = m["num_trades"]
        s["win_rate_pct"] = m["win_rate"]
        returns, pnl = t["return_pct"], t["pnl"]
        s["best_trade_pct"] = float(returns.max()) if trades else nan
        s["worst_trade_pct"] = float(returns.min()) if trades else nan
        s["avg_trade_pct"] = float(returns.mean()) if trades else nan
        held_ms = t["exit_time"] - t["entry_time"]
        s["max_trade_duration"] = _timedelta(int(held_ms.max()) if trades else nan)
        s["avg_trade_duration"] = _mean_duration(float(held_ms.mean()) if trades else nan,
                                                 spacing)
        pf = m["profit_factor"]
        s["profit_factor"] = pf if math.isfinite(pf) else nan
        s["expectancy"] = float(pnl.mean()) if trades else nan
        sd = float(np.std(pnl, ddof=1)) if trades > 1 else 0.0
        s["sqn"] = math.sqrt(trades) * float(pnl.mean()) / sd if sd > 0 else nan
        s["fees_paid"] = raw["fees_paid"]
        return s

    # ---- the report ----

    def report(self):
        """The report as `json.loads(run(...))` gives it for the same input: metrics, trades
        as a list of objects, the equity curve as a list of points (non-finite numbers as
        None)."""
        raw = self._raw
        times, values = self._equity_arrays()
        t = raw["trades"]
        reasons = _results.REASONS
        nums = ("entry_price", "exit_price", "qty", "pnl", "return_pct")
        lists = {k: [_finite_or_none(x) for x in t[k].tolist()] for k in nums}
        trades = [{"entry_time": et, "exit_time": xt, **{k: lists[k][i] for k in nums},
                   "reason": reasons[r]}
                  for i, (et, xt, r) in enumerate(zip(t["entry_time"].tolist(),
                                                      t["exit_time"].tolist(),
                                                      t["reason"].tolist()))]
        equity = [{"time": tm, "equity": _finite_or_none(v)}
                  for tm, v in zip(times.tolist(), values.tolist())]
        return {"schema_version": raw["schema_version"], "symbol": raw["symbol"],
                "timeframe": raw["timeframe"], "metrics": dict(self.metrics),
                "trades": trades, "equity": equity,
                "fees_paid": _finite_or_none(raw["fees_paid"]),
                "initial_capital": _finite_or_none(raw["initial_capital"])}

    def to_json(self):
        """The report dict as compact JSON text."""
        return json.dumps(self.report(), separators=(",", ":"), allow_nan=False)

    def plot(self, path="report.html", indicators=True, heatmap=None):
        """Writes one self-contained interactive HTML report to `path` and returns the path:
        candlesticks with the entries and exits, the strategy's indicators (with
        `indicators`), the equity curve, the drawdown, the statistics and the trades; with
        `heatmap` (a sweep's `heatmap(x, y)`), its scores as a coloured table. The page needs
        no network access."""
        from .report_html import write_report

        c, t = self._candles, self._raw["trades"]
        stats = dict(self.stats)
        entry_bar, exit_bar = self._trade_bars()
        trades = self.trades
        page = {
            "title": f"{self.symbol} {self.timeframe}",
            "header": {"bars": len(c["time"]), "trades": self.metrics["num_trades"],
                       "return_pct": self.metrics["return_pct"],
                       "initial_capital": self.initial_capital,
                       "final_equity": stats["equity_final"]},
            "time": c["time"],
            "candles": {k: c[k] for k in ("open", "high", "low", "close")},
            "equity": self._raw["equity"] if self.has_equity else None,
            "markers": {"entry_bar": entry_bar.tolist(), "exit_bar": exit_bar.tolist(),
                        "short": (t["qty"] < 0).tolist(), "pnl": t["pnl"].tolist(),
                        "reason": self._raw_reasons()},
            "indicators": _indicator_columns(self._spec, c) if indicators else [],
            "stats": stats,
            "trades": trades.to_dict("list") if hasattr(trades, "to_dict")
            else {k: list(v) for k, v in trades.items()},
        }
        return write_report(path, page, heatmap=heatmap)


def _indicator_columns(spec, c):
    """The strategy's candle-fed indicators computed over the candles, each with its
    components ("value" alone only when it is the only one)."""
    from .indicators import compute, types

    declared = (spec or {}).get("indicators")
    if not isinstance(declared, dict):
        return []
    # A strategy's surplus parameters are ignored by the engine; compute() refuses them.
    taken = {t.name: t.param_count for t in types()}
    found = []
    for name, decl in declared.items():
        if not isinstance(decl, dict) or decl.get("feed", "kline") != "kline":
            continue
        try:
            params = list(decl.get("params", []))[:taken.get(str(decl.get("type")))]
            columns = compute(decl.get("type"), params, open=c["open"],
                              high=c["high"], low=c["low"], close=c["close"],
                              volume=c["volume"], time=c["time"])
        except (ValueError, TypeError):
            continue  # an indicator needing a side feed, or one the engine refused
        if len(columns) > 1:
            columns = {k: v for k, v in columns.items() if k != "value"}
        found.append({"name": name, "type": str(decl.get("type")), "components": columns})
    return found


def candle_figures(c):
    """What the statistics take from the candles alone, the same for every run over them:
    the median bar spacing in ms and the buy-and-hold return in percent."""
    time, close = c["time"], c["close"]
    spacing = float(np.median(np.diff(time), overwrite_input=True)) if len(time) > 1 \
        else float("nan")
    finite = np.isfinite(close)
    buy_hold = float("nan")
    if finite.any():  # from the first finite close to the last
        first, last = int(np.argmax(finite)), len(close) - 1 - int(np.argmax(finite[::-1]))
        buy_hold = (close[last] / close[first] - 1.0) * 100.0
    return {"spacing": spacing, "buy_hold_return_pct": buy_hold}


def _drawdown_periods(times, equity):
    """The longest time from a peak to the bar that regains it (or to the last bar, when it
    is never regained), in ms, and the mean depth in percent of the drawdown periods
    (maximal runs of bars below the running peak; each period's depth is its deepest
    drawdown, a negative number). NaN when there is no drawdown."""
    dd = drawdown_pct(equity)
    below = dd < 0
    if not below.any():
        return float("nan"), float("nan")
    edge = np.zeros(1, np.int8)
    edges = np.diff(np.concatenate((edge, below.view(np.int8), edge)))  # +1 starts, -1 ends
    starts = np.flatnonzero(edges == 1)
    ends = np.flatnonzero(edges == -1)  # one past each period's last bar
    depths = np.minimum.reduceat(dd, starts)
    # From the peak (the bar before the period; the first bar for a period that starts
    # there) to the bar that regains it, or to the last bar.
    lengths = (times[np.minimum(ends, len(equity) - 1)] - times[np.maximum(starts - 1, 0)])
    return float(lengths.max()), float(depths.mean())
