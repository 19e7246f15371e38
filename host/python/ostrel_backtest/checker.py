"""A strategy checker: what the engine reads past without a word.

The engine reads strategy documents as they are defined: unknown keys are
ignored, numbers are used as written, and a rule that can never fire simply
never fires. `check` looks for what a user most likely did not mean and
returns findings; it never changes what a run does.

    >>> from ostrel_backtest import check
    >>> [f.message for f in check({"symbol": "X", "timeframe": "1h", "indicators": {},
    ...     "entry": {"gt": [{"price": "close"}, 0]}, "exit": {"lt": [{"price": "close"}, 0]},
    ...     "sizing": {"type": "fixed_qty", "qty": 1}, "risk": {"stop_loss": 5}})]
    ['unknown key risk.stop_loss: did you mean stop_loss_pct?']
"""

import difflib
import json
import math
from typing import Any, Dict, List, NamedTuple, Optional, Sequence

from . import data_checks
from .indicators import Indicator, types

__all__ = ["Finding", "check"]


class Finding(NamedTuple):
    """One thing the checker found: where (a dotted path into the document,
    "data" for the candles), what, and what to do instead ("" when nothing
    specific)."""

    path: str
    message: str
    suggestion: str

    def __str__(self):
        return f"{self.message} ({self.suggestion})" if self.suggestion else self.message


# The members of each object of the documents.
STRATEGY = ("spec_version", "symbol", "ref_symbol", "timeframe", "indicators", "entry", "exit",
            "short_entry", "short_exit", "sizing", "costs", "risk", "execution", "warmup")
INDICATOR = ("type", "params", "feed")
SIZING = {"fixed_fraction": ("fraction",), "fixed_qty": ("qty",), "fixed_cash": ("cash",),
          "vol_target": ("target_vol", "lookback"), "risk_per_trade": ("risk_pct",)}
COSTS = ("maker_bps", "taker_bps", "slippage", "funding")
SLIPPAGE = {"fixed_bps": ("bps",), "spread": (), "volume_impact": ("coef",)}
RISK = ("stop_loss_pct", "take_profit_pct", "trailing_stop_pct", "max_leverage",
        "max_position_pct", "liquidation")
EXECUTION = ("order_type", "fill_timing", "limit_offset_pct", "stop_offset_pct", "latency_bars",
             "partial_fills", "max_participation")
REQUEST = ("spec", "candles", "capital", "reference", "derivs", "books", "trades", "sections")
RULES = ("entry", "exit", "short_entry", "short_exit")

# Settings that mean nothing unless positive, by path.
POSITIVE = {
    "sizing.fraction": "the fraction of equity to invest",
    "sizing.qty": "the quantity to trade",
    "sizing.cash": "the cash to invest",
    "sizing.target_vol": "the per-bar volatility target",
    "sizing.risk_pct": "the percent of equity to risk",
    "risk.stop_loss_pct": "a percent below the entry (long) or above it (short)",
    "risk.take_profit_pct": "a percent beyond the entry",
    "risk.trailing_stop_pct": "a percent behind the best price",
    "risk.max_leverage": "the largest position value over equity",
    "risk.max_position_pct": "the largest position as a percent of equity",
    "execution.max_participation": "a fraction of the bar's volume, above 0 and at most 1",
}
NON_NEGATIVE = {
    "costs.maker_bps": "basis points",
    "costs.taker_bps": "basis points",
    "costs.slippage.bps": "basis points",
    "costs.slippage.coef": "an impact coefficient",
}


def _closest(word, choices):
    match = difflib.get_close_matches(word, list(choices), n=1, cutoff=0.6)
    return match[0] if match else None


class _Checker:
    def __init__(self):
        self.findings: List[Finding] = []
        self.registry = {t.name: t for t in types()}

    def add(self, path, message, suggestion=""):
        self.findings.append(Finding(path, message, suggestion))

    # ---- keys ----

    def keys(self, obj, path, known):
        if not isinstance(obj, dict):
            return
        for key in obj:
            if key in known:
                continue
            where = f"{path}.{key}" if path else key
            near = _closest(key, known)
            if near:
                self.add(where, f"unknown key {where}: did you mean {near}?", f"use {near}")
            else:
                self.add(where, f"unknown key {where}: it is ignored",
                         f"known keys here: {', '.join(known)}")

    def tagged(self, obj, path, variants):
        if not isinstance(obj, dict):
            return None
        tag = obj.get("type")
        if tag not in variants:
            return None
        self.keys(obj, path, ("type",) + variants[tag])
        return tag

    # ---- values ----

    def number(self, obj, key):
        value = obj.get(key) if isinstance(obj, dict) else None
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            return None
        return float(value)

    def ranges(self, spec):
        groups = {"sizing": spec.get("sizing"), "risk": spec.get("risk"),
                  "execution": spec.get("execution"), "costs": spec.get("costs")}
        costs = groups["costs"] if isinstance(groups["costs"], dict) else {}
        groups["costs.slippage"] = costs.get("slippage")
        for table, test, word in ((POSITIVE, lambda x: x > 0, "positive"),
                                  (NON_NEGATIVE, lambda x: x >= 0, "non-negative")):
            for path, meaning in table.items():
                group, key = path.rsplit(".", 1)
                value = self.number(groups.get(group), key)
                if value is not None and not test(value):
                    self.add(path, f"{path} is {value:g}: it should be {word} ({meaning})",
                             f"give {path} a {word} value or leave it out")
        participation = self.number(groups["execution"], "max_participation")
        if participation is not None and participation > 1:
            self.add("execution.max_participation",
                     f"execution.max_participation is {participation:g}: it is a fraction of "
                     "the bar's volume, at most 1", "write 0.1 for 10 %")

    # ---- indicators and rules ----

    def indicators(self, declared, bars):
        built = {}
        if not isinstance(declared, dict):
            return built
        for name, decl in declared.items():
            path = f"indicators.{name}"
            self.keys(decl, path, INDICATOR)
            if not isinstance(decl, dict) or not isinstance(decl.get("type"), str):
                continue
            params = decl.get("params", [])
            try:
                indicator = Indicator(decl["type"], params if isinstance(params, list) else [])
            except (ValueError, TypeError) as e:
                notes = getattr(e, "__notes__", [])
                self.add(f"{path}.type", f"{path}: {e}", "; ".join(notes))
                continue
            entry = self.registry.get(indicator.type) or self.registry.get(
                {"Bollinger": "BollingerBands", "Macd": "MacdIndicator"}.get(indicator.type, ""))
            built[name] = entry
            if entry is not None and isinstance(params, list) and len(params) > len(entry.params):
                self.add(f"{path}.params",
                         f"{path}.params has {len(params)} values; {entry.name} takes "
                         f"{len(entry.params)} ({', '.join(entry.param_names)}) and ignores "
                         "the rest", f"drop the values after {len(entry.params)}")
            if bars is not None and indicator.warmup_period >= bars:
                self.add(path, f"{path} needs {indicator.warmup_period} bars to warm up; the "
                         f"data has {bars}", "use a shorter period or more data")
        return built

    def operand_keys(self, node, out):
        """Every indicator key read by a rule: strings in operand positions."""
        if isinstance(node, str):
            out.append(node)
        elif isinstance(node, list):
            for item in node:
                self.operand_keys(item, out)
        elif isinstance(node, dict):
            for key, value in node.items():
                if key in ("price", "in_position") or key == "bars_since_entry":
                    continue
                self.operand_keys(value, out)

    def rule_keys(self, spec, built):
        declared = spec.get("indicators") if isinstance(spec.get("indicators"), dict) else {}
        for rule in RULES:
            keys = []
            self.operand_keys(spec.get(rule), keys)
            for key in dict.fromkeys(keys):
                name, dot, output = key.partition(".")
                path = f"{rule}: {key}"
                if name not in declared:
                    if key in ("open", "high", "low", "close", "volume", "hlc3", "ohlc4"):
                        self.add(rule, f"{path}: no indicator is named {key!r}; prices are read "
                                 "with price", f'write {{"price": "{key}"}}')
                    else:
                        near = _closest(name, declared)
                        self.add(rule, f"{path}: no indicator {name!r} is declared",
                                 f"did you mean {near}?" if near else "declare it under indicators")
                    continue
                entry = built.get(name)
                if not dot or entry is None:
                    continue
                if not entry.outputs:
                    self.add(rule, f"{key}: {entry.name} publishes no components",
                             f"read its value as {name!r}")
                elif output not in entry.outputs:
                    near = _closest(output, entry.outputs)
                    self.add(rule, f"{key}: {entry.name} publishes {', '.join(entry.outputs)}",
                             f"did you mean {name}.{near}?" if near else "")

    def crossings(self, spec):
        """A short entry on the very crossing that closes the long (or a long
        entry on the one that closes the short) never fires: while a position
        is open only its exit rule is evaluated, and by the next bar the
        crossing is over."""

        def event(rule):
            if not isinstance(rule, dict) or len(rule) != 1:
                return None
            (key, pair), = rule.items()
            if key not in ("cross_above", "cross_below") or not isinstance(pair, list) \
                    or len(pair) != 2:
                return None
            a, b = (json.dumps(x, sort_keys=True) for x in pair)
            return (a, b) if key == "cross_above" else (b, a)

        for opener, closer, side in (("short_entry", "exit", "short"),
                                     ("entry", "short_exit", "long")):
            if spec.get(opener) is None or event(spec.get(opener)) is None:
                continue
            if event(spec.get(opener)) == event(spec.get(closer)):
                self.add(opener, f"{opener} fires on the same crossing as {closer}: while the "
                         f"other side is open only {closer} is evaluated, and on the next bar "
                         f"the crossing is over, so the strategy never goes {side} after it",
                         f"write {opener} as a state that still holds on the next bar, e.g. "
                         "lt/gt on the same pair")

    # ---- data ----

    def data(self, columns, spec, scan=None):
        if columns and all(_is_array(v) for v in columns.values()):
            return self.array_data(columns, spec, scan)
        time = columns.get("time")
        n = len(time) if time is not None else len(columns.get("close", ()))
        if time is not None and n:
            for i in range(1, n):
                if time[i] < time[i - 1]:
                    self.add("data", f"data row {i}: time {time[i]} is before the time of row "
                             f"{i - 1} ({time[i - 1]})", "sort the candles by time")
                    break
            for i in range(1, n):
                if time[i] == time[i - 1]:
                    self.add("data", f"data row {i}: time {time[i]} repeats row {i - 1}",
                             "drop or merge the duplicate bar")
                    break
        for i in range(n):
            problem = _candle_problem(*(float(columns[k][i]) if k in columns else math.nan
                                        for k in ("open", "high", "low", "close", "volume")))
            if problem:
                self.add("data", f"data row {i}: invalid candle: {problem}",
                         "the row is skipped by every candle-based indicator")
                break
        self.bar_count(n, spec)
        return n

    def array_data(self, columns, spec, scan=None):
        """The checks of `data` on numpy columns, the same findings, in one pass over the
        rows (no row-sized temporaries: fresh memory is what costs on large data). `scan`:
        what scan_candles gave for these columns, when the caller has it already."""
        import numpy as np

        from ._results import scan_candles

        time = columns.get("time")
        n = len(time) if time is not None else len(columns.get("close", ()))
        nan = None
        if any(k not in columns for k in ("open", "high", "low", "close", "volume")):
            nan = np.full(n, np.nan)
        o, h, l, c, v = (np.ascontiguousarray(columns.get(k, nan), dtype=np.float64)
                         for k in ("open", "high", "low", "close", "volume"))
        t = np.ascontiguousarray(time if time is not None else np.zeros(n), dtype=np.int64)
        backwards, repeat, unsound, _ = scan or scan_candles(t, o, h, l, c, v)
        if time is not None and n:
            if backwards >= 0:
                self.add("data", f"data row {backwards}: time {t[backwards]} is before the time "
                         f"of row {backwards - 1} ({t[backwards - 1]})",
                         "sort the candles by time")
            if repeat >= 0:
                self.add("data", f"data row {repeat}: time {t[repeat]} repeats row {repeat - 1}",
                         "drop or merge the duplicate bar")
        if unsound >= 0:
            i = unsound
            problem = _candle_problem(float(o[i]), float(h[i]), float(l[i]), float(c[i]),
                                      float(v[i]))
            self.add("data", f"data row {i}: invalid candle: {problem}",
                     "the row is skipped by every candle-based indicator")
        self.bar_count(n, spec)
        return n

    def bar_count(self, n, spec):
        latency = self.number(spec.get("execution"), "latency_bars")
        if latency is not None and latency >= n:
            self.add("execution.latency_bars", f"execution.latency_bars is {latency:g}; the data "
                     f"has {n} bars, so no order ever fills", "lower the latency")
        warmup = self.number(spec, "warmup")
        if warmup is not None and warmup >= n:
            self.add("warmup", f"warmup is {warmup:g}; the data has {n} bars, so no rule is "
                     "ever evaluated", "lower warmup")


def _is_array(value):
    return type(value).__module__ == "numpy" and getattr(value, "ndim", 0) == 1


def _candle_problem(o, h, l, c, v):
    if not all(math.isfinite(x) for x in (o, h, l, c)):
        return "open, high, low, close must all be finite"
    if not math.isfinite(v):
        return "volume must be finite"
    if v < 0:
        return "volume must be non-negative"
    if h < l:
        return "high must be >= low"
    if h < o or h < c:
        return "high must be >= open and >= close"
    if l > o or l > c:
        return "low must be <= open and <= close"
    return None


def _columns(data) -> Dict[str, Sequence[Any]]:
    """Candle columns by lower-case name from a dict of arrays, a list of
    candle records (arrays [time, open, high, low, close, volume] or objects),
    or a pandas DataFrame (a DatetimeIndex gives the times)."""
    names = ("time", "open", "high", "low", "close", "volume")
    if hasattr(data, "columns") and hasattr(data, "index"):  # a DataFrame
        columns = {str(k).lower(): list(data[k]) for k in data.columns}
        if "time" not in columns and hasattr(data.index, "asi8"):
            columns["time"] = data.index  # a DatetimeIndex, read by data_checks.times
        return columns
    if isinstance(data, dict):
        # numpy columns stay arrays: the data checks run on them whole
        return {str(k).lower(): v if _is_array(v) else list(v) for k, v in data.items()}
    rows = list(data)
    if rows and isinstance(rows[0], dict):
        return {k: [r.get(k, math.nan) for r in rows] for k in names}
    return {k: [r[i] for r in rows] for i, k in enumerate(names)}


def check(strategy, data=None) -> List[Finding]:
    """Findings about a strategy (a dict or JSON text; a run request with
    "spec" and "candles" is checked with its candles as the data), and, with
    `data`, about the candles it would run on. An empty list means nothing
    was found. The document's reading and the run are unchanged: the engine
    still reports its own errors."""
    return _check(strategy, data)


def _check(strategy, data=None, scan=None) -> List[Finding]:
    if isinstance(strategy, (str, bytes)):
        strategy = json.loads(strategy)
    checker = _Checker()
    spec = strategy
    request = False
    if isinstance(strategy, dict) and "spec" in strategy and "candles" in strategy:
        checker.keys(strategy, "", REQUEST)
        spec = strategy["spec"]
        if data is None:
            data, request = strategy["candles"], True
    if not isinstance(spec, dict):
        raise TypeError("check() takes a strategy as a dict or JSON text")
    bars = None
    no_volume = False
    if data is not None:
        columns = _columns(data)
        for finding in data_checks.times(columns, request):
            checker.add(*finding)
        no_volume = data_checks.volume_missing(columns)
        bars = checker.data(columns, spec, None if no_volume else scan)
    checker.keys(spec, "", STRATEGY)
    checker.tagged(spec.get("sizing"), "sizing", SIZING)
    checker.keys(spec.get("costs"), "costs", COSTS)
    costs = spec.get("costs") if isinstance(spec.get("costs"), dict) else {}
    checker.tagged(costs.get("slippage"), "costs.slippage", SLIPPAGE)
    checker.keys(spec.get("risk"), "risk", RISK)
    checker.keys(spec.get("execution"), "execution", EXECUTION)
    checker.ranges(spec)
    built = checker.indicators(spec.get("indicators"), bars)
    if no_volume:
        for finding in data_checks.volume_findings(spec, built):
            checker.add(*finding)
    checker.rule_keys(spec, built)
    checker.crossings(spec)
    return checker.findings
