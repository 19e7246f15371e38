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
from .documents import StrategyError, duplicate_problem, path_text, read_strategy, too_deep
from .refusals import RULES, failure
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
COMPARISONS = ("gt", "lt", "ge", "le", "eq", "ne", "cross_above", "cross_below")
SYMBOLS = {"gt": ">", "lt": "<", "ge": ">=", "le": "<=", "eq": "==", "ne": "!=",
           "cross_above": "crosses above", "cross_below": "crosses below"}
# The comparison read from the other side: 70 < x is x > 70.
FLIPPED = {"gt": "lt", "lt": "gt", "ge": "le", "le": "ge", "eq": "eq", "ne": "ne",
           "cross_above": "cross_below", "cross_below": "cross_above"}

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
        self.missing: Optional[Finding] = None  # the engine's "has no" finding, if any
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
            params = params if isinstance(params, list) else []
            entry = self.registry.get(decl["type"]) or self.registry.get(
                {"Bollinger": "BollingerBands", "Macd": "MacdIndicator"}.get(decl["type"], ""))
            try:  # the engine ignores surplus parameters: built without them, listed below
                indicator = Indicator(decl["type"], params[:len(entry.params)] if entry else params)
            except (ValueError, TypeError) as e:
                notes = getattr(e, "__notes__", [])
                self.add(f"{path}.type", f"{path}: {e}", "; ".join(notes))
                continue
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
            if isinstance(spec.get(rule), dict):  # anything else the engine refuses
                self.operand_keys(spec.get(rule), keys)
            for key in dict.fromkeys(keys):
                name, dot, output = key.partition(".")
                if key in declared:  # a declared name that holds a dot reads its value
                    name, dot, output = key, "", ""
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

    # ---- what the engine refuses ----

    def engine(self, doc, books, derivs):
        """The engine's own reading and validation of the document, with the feeds the run
        will have. Undeclared keys are left to rule_keys (which suggests the names); the
        rest of the validation still runs, on the document without its rules."""
        if doc.duplicates:
            self.add("indicators", *duplicate_problem(doc.duplicates))
        found = failure(doc, books, derivs)
        if found is not None and found[3] == "undeclared" and isinstance(doc.spec, dict):
            rest = {k: ({"all": []} if k in RULES else v) for k, v in doc.spec.items()}
            found = failure(read_strategy(rest), books, derivs)
        if found is not None and found[3] != "undeclared":
            path, problem, suggestion, _ = found
            self.add(path, f"{path}: {problem}" if path else problem, suggestion)
            if problem.endswith(" has no " + path.rpartition(".")[2]):
                self.missing = self.findings[-1]

    def misspelt_missing(self):
        """A member the engine misses that an unknown key misspells is one mistake: the
        unknown key's finding says it better."""
        missing = self.missing
        if missing is None:
            return
        parent, _, member = missing.path.rpartition(".")
        if any(f.suggestion == f"use {member}" and f.path.rpartition(".")[0] == parent
               for f in self.findings):
            self.findings.remove(missing)

    # ---- rules that can never fire ----

    def never_fire(self, spec, built):
        ranges = {}
        for name, entry in built.items():
            if entry is not None and entry.range is not None:
                ranges[name] = (entry.name, entry.range)
        for rule in RULES:
            self.condition(spec.get(rule), (rule,), rule in ("entry", "short_entry"), ranges)
        stop = self.number(spec.get("risk"), "stop_loss_pct")
        if stop is not None and stop >= 100 and spec.get("entry") is not None:
            self.add("risk.stop_loss_pct", f"risk.stop_loss_pct is {stop:g}: a long's stop lies "
                     f"{stop:g} % below the entry, at or below a price of 0, so it never "
                     "triggers for a long", "give the distance in percent: 2 means 2 %")

    def condition(self, node, path, in_entry, ranges):
        """Findings about one condition and its members. Under `not` no range applies: a
        comparison that never holds makes the `not` always hold, which is another matter."""
        if not isinstance(node, dict) or len(node) != 1:
            return
        (form, payload), = node.items()
        where = path_text(path + (form,))
        if form in ("all", "any") and isinstance(payload, list):
            for i, member in enumerate(payload):
                self.condition(member, path + (form, i), in_entry, ranges)
            if form == "all":
                self.contradiction(payload, where)
        elif form == "not":
            self.condition(payload, path + (form,), in_entry, {})
        elif form == "bars_since_entry" and in_entry:
            self.add(where, f"{where}: bars_since_entry in an entry rule never holds: entries "
                     "are evaluated only while flat, when there is no entry to count from",
                     "count bars since entry in the exit rule")
        elif form in COMPARISONS and isinstance(payload, list) and len(payload) == 2:
            a, b = payload
            if _same(a, b) and not _constant(a):
                always = form in ("ge", "le", "eq")
                self.add(where, f"{where}: compares {_show(a)} with itself, so it "
                         f"{'always' if always else 'never'} holds",
                         'compare it with another value, e.g. {"prev": [' + _show(a) + ", 1]}")
            else:
                self.out_of_range(form, a, b, where, ranges)
        elif form == "between" and isinstance(payload, list) and len(payload) == 3:
            x, lo, hi = payload
            if _constant(lo) and _constant(hi) and lo > hi:
                self.add(where, f"{where}: the bounds are reversed ({lo:g} above {hi:g}), so it "
                         "never holds", f"write [{_show(x)}, {hi:g}, {lo:g}]")
            elif _constant(lo) and _constant(hi) and isinstance(x, str) and x in ranges:
                type_name, (low, high) = ranges[x]
                if hi < low or lo > high:
                    self.add(where, f"{where}: {x} is {type_name}, whose value lies from {low:g} "
                             f"to {high:g}: it is never between {lo:g} and {hi:g}",
                             "use bounds inside that range")

    def out_of_range(self, form, a, b, where, ranges):
        if _constant(a) and isinstance(b, str):
            form, a, b = FLIPPED[form], b, a
        if not (isinstance(a, str) and a in ranges and _constant(b)):
            return
        type_name, (low, high) = ranges[a]
        never = {"gt": b >= high, "ge": b > high, "lt": b <= low, "le": b < low,
                 "eq": b < low or b > high, "cross_above": b >= high,
                 "cross_below": b <= low}.get(form, False)
        if never:
            self.add(where, f"{where}: {a} is {type_name}, whose value lies from {low:g} to "
                     f"{high:g}: {a} {SYMBOLS[form]} {b:g} never holds",
                     "compare it with a value inside that range")

    def contradiction(self, members, where):
        """Comparisons of one operand with numbers that no value satisfies together."""
        bounds = {}  # operand text -> [low, low strict, high, high strict, the members]
        for member in members:
            for operand, op, value in _bounds(member):
                key = json.dumps(operand, sort_keys=True)
                b = bounds.setdefault(key, [-math.inf, False, math.inf, False, operand, []])
                if op in ("gt", "ge", "eq") and (value > b[0] or (value == b[0] and op == "gt")):
                    b[0], b[1] = value, op == "gt"
                if op in ("lt", "le", "eq") and (value < b[2] or (value == b[2] and op == "lt")):
                    b[2], b[3] = value, op == "lt"
                b[5].append(f"{_show(operand)} {SYMBOLS[op]} {value:g}")
        for low, strict_low, high, strict_high, operand, said in bounds.values():
            if low > high or (low == high and (strict_low or strict_high)):
                self.add(where, f"{where}: {' and '.join(said)} never hold together, so it "
                         "never fires", "did you mean any instead of all?")

    # ---- sizing above the cash ----

    def sizing_cap(self, spec, capital, first_close):
        sizing = spec.get("sizing")
        if not isinstance(sizing, dict):
            return
        leverage = self.number(spec.get("risk"), "max_leverage")
        cap = leverage if leverage is not None and leverage > 0 else 1.0
        capital = 10000.0 if capital is None else float(capital)
        kind = sizing.get("type")
        wanted = None
        if kind == "fixed_fraction":
            wanted, what = self.number(sizing, "fraction"), "sizing.fraction"
            said = f"{what} is {wanted:g}: {wanted:g} times the equity" if wanted else ""
        elif kind == "fixed_cash" and self.number(sizing, "cash") is not None:
            cash = self.number(sizing, "cash")
            wanted, what = cash / capital if capital > 0 else None, "sizing.cash"
            said = f"{what} is {cash:g}, {wanted:g} times the capital of {capital:g}" \
                if wanted else ""
        elif kind == "fixed_qty" and self.number(sizing, "qty") is not None and first_close:
            qty = self.number(sizing, "qty")
            wanted, what = qty * first_close / capital if capital > 0 else None, "sizing.qty"
            said = f"{what} is {qty:g}: at the first close ({first_close:g}) {wanted:g} times " \
                f"the capital of {capital:g}" if wanted else ""
        if wanted is None or not wanted > cap * (1 + 1e-12):
            return
        if leverage is None:
            meant = "fixed_fraction is a plain fraction (0.95 for 95 %); " \
                if kind == "fixed_fraction" else ""
            self.add(what, f"{said}; without risk.max_leverage a position is capped at 1 times "
                     "the equity, so every entry invests the whole equity instead",
                     f"{meant}to invest more than the equity, set risk.max_leverage")
        else:
            self.add(what, f"{said}; risk.max_leverage {leverage:g} caps a position at "
                     f"{leverage:g} times the equity, so every entry is cut to that",
                     "raise risk.max_leverage or size below it")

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


def _constant(x):
    return isinstance(x, (int, float)) and not isinstance(x, bool)


def _same(a, b):
    return json.dumps(a, sort_keys=True) == json.dumps(b, sort_keys=True)


def _show(x):
    return x if isinstance(x, str) else json.dumps(x)


def _bounds(member):
    """(operand, op, number) of a comparison of an operand with a number (the number put on
    the right), for between both bounds; nothing for any other condition."""
    if not isinstance(member, dict) or len(member) != 1:
        return []
    (form, payload), = member.items()
    if not isinstance(payload, list):
        return []
    if form in ("gt", "lt", "ge", "le", "eq") and len(payload) == 2:
        a, b = payload
        if _constant(b) and not _constant(a):
            return [(a, form, float(b))]
        if _constant(a) and not _constant(b):
            return [(b, FLIPPED[form], float(a))]
    if form == "between" and len(payload) == 3 and not _constant(payload[0]) \
            and _constant(payload[1]) and _constant(payload[2]):
        return [(payload[0], "ge", float(payload[1])), (payload[0], "le", float(payload[2]))]
    return []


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


def check(strategy, data=None, *, capital=None, feeds=()) -> List[Finding]:
    """Findings about a strategy (a dict or JSON text; a run request with
    "spec" and "candles" is checked with its candles as the data), and, with
    `data`, about the candles it would run on. An empty list means nothing
    was found. The engine's own reading and validation run first: what it
    would refuse is a finding with its path. `capital` (default: the request's,
    else 10000) weighs fixed sizes; `feeds` names the side feeds the run will
    have ("books", "derivs", ...; a request's own count). The document's
    reading and the run are unchanged."""
    return _check(strategy, data, capital=capital, feeds=feeds)


def _check(strategy, data=None, scan=None, feeds=(), capital=None) -> List[Finding]:
    checker = _Checker()
    from_request = False
    try:
        doc = read_strategy(strategy, "check()")
    except StrategyError as e:  # nested deeper than the engine reads
        checker.add(e.path, f"{e.path}: {e.problem}", e.suggestion)
        return checker.findings
    spec = doc.spec
    if spec is None:  # text no reader accepts: the engine says where
        checker.engine(doc, True, True)
        return checker.findings
    feeds = set(feeds or ())
    if isinstance(spec, dict) and "spec" in spec and "candles" in spec:
        request = spec
        checker.keys(request, "", REQUEST)
        spec = request["spec"]
        feeds |= {k for k in ("books", "derivs") if request.get(k) is not None}
        if capital is None and checker.number(request, "capital") is not None:
            capital = request["capital"]
        if data is None:
            data, from_request = request["candles"], True
        if isinstance(spec, dict):
            try:
                doc = read_strategy(spec, "check()")
            except StrategyError as e:
                checker.add(e.path, f"{e.path}: {e.problem}", e.suggestion)
                return checker.findings
    if not isinstance(spec, dict):
        raise TypeError("check() takes a strategy as a dict or JSON text")
    checker.engine(doc, "books" in feeds, "derivs" in feeds)
    if too_deep(spec) is not None:  # refused above; too deep for the checks below
        return checker.findings
    bars = None
    no_volume = False
    first_close = None
    if data is not None:
        columns = _columns(data)
        for finding in data_checks.times(columns, from_request):
            checker.add(*finding)
        no_volume = data_checks.volume_missing(columns)
        bars = checker.data(columns, spec, None if no_volume else scan)
        closes = [float(c) for c in columns.get("close", ())[:1]]
        first_close = closes[0] if closes and math.isfinite(closes[0]) else None
    checker.keys(spec, "", STRATEGY)
    checker.tagged(spec.get("sizing"), "sizing", SIZING)
    checker.keys(spec.get("costs"), "costs", COSTS)
    costs = spec.get("costs") if isinstance(spec.get("costs"), dict) else {}
    checker.tagged(costs.get("slippage"), "costs.slippage", SLIPPAGE)
    checker.keys(spec.get("risk"), "risk", RISK)
    checker.keys(spec.get("execution"), "execution", EXECUTION)
    checker.ranges(spec)
    checker.sizing_cap(spec, capital, first_close)
    built = checker.indicators(spec.get("indicators"), bars)
    if no_volume:
        for finding in data_checks.volume_findings(spec, built):
            checker.add(*finding)
    checker.rule_keys(spec, built)
    checker.crossings(spec)
    checker.never_fire(spec, built)
    checker.misspelt_missing()
    return checker.findings
