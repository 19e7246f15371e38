"""The strategy document on its way to the engine, and the engine's errors about it in the
user's words.

The package writes a strategy given as a dict into JSON text itself, so a position such as
"line 1 column 238" would point into text the user never wrote. The text is written here
with the span of every value in it, and a position of the engine's reader is turned back
into the path of the value in the strategy (`entry.all[1]`). The engine's own reading and
validation (`_results.validate_spec`) decide what is refused; this module only says it in
terms of the document: where, what was found, what is allowed, and what to write instead.
`run_json` and the other text entry points keep the engine's texts as they are.
"""

import difflib
import json
import math
import re
from typing import Any, List, NamedTuple, Optional, Tuple

from . import _results

# Brackets the engine's reader nests; the next one is "recursion limit exceeded".
MAX_DEPTH = 127
# The longest window an indicator may be given (the registry's MAX_PERIOD).
MAX_PERIOD = 16_777_216

RULES = ("entry", "exit", "short_entry", "short_exit")
FORMS = ("gt", "lt", "ge", "le", "eq", "ne", "cross_above", "cross_below", "between", "rising",
         "falling", "all", "any", "not", "in_position", "bars_since_entry")
EXPRESSIONS = ("price", "prev", "add", "sub", "mul", "div")
PRICE_FIELDS = ("open", "high", "low", "close", "volume", "hlc3", "ohlc4")
FEED_NAMES = {"Kline": "kline", "Trade": "trade", "Orderbook": "orderbook",
              "TradeQuote": "trade_quote", "Derivatives": "derivatives",
              "CrossSection": "cross_section"}
U32_MAX = 4_294_967_295
OPERAND = ('an indicator key (a string), a number, {"price": "close"}, {"prev": [x, n]}, '
           'or {"add"|"sub"|"mul"|"div": [a, b]}')


class StrategyError(ValueError):
    """A strategy the engine refuses, explained: `path` into the document, `problem`, and
    `suggestion` ("" when nothing specific). A ValueError, as the engine's errors are."""

    def __init__(self, kind, path, problem, suggestion=""):
        self.path, self.problem, self.suggestion = path, problem, suggestion
        where = f"{path}: " if path else ""
        super().__init__(f"{kind}: {where}{problem}" + (f"; {suggestion}" if suggestion else ""))


# ---- paths ----

def path_text(steps) -> str:
    """("entry", "all", 1) -> "entry.all[1]"."""
    out = ""
    for step in steps:
        out += f"[{step}]" if isinstance(step, int) else (f".{step}" if out else str(step))
    return out


def _closest(word, choices):
    if not isinstance(word, str):
        return None
    lower = {c.lower(): c for c in choices}
    if word.lower() in lower:
        return lower[word.lower()]
    match = difflib.get_close_matches(word.lower(), list(lower), n=1, cutoff=0.6)
    return lower[match[0]] if match else None


def _did_you_mean(word, choices):
    near = _closest(word, choices)
    return f"did you mean {near!r}?" if near else ""


# ---- the text with the span of every value ----

class Raw(NamedTuple):
    """Text written as it stands (a strategy the user gave as JSON text)."""
    text: str


class Layout:
    """JSON text written from a Python value as json.dumps writes it with separators
    (",", ":"), with the byte span (start, end) and the path of every value."""

    def __init__(self, value):
        self.parts: List[str] = []
        self.spans: List[Tuple[int, int, Tuple[Any, ...]]] = []
        self.size = 0
        self._write(value, ())
        self.text = "".join(self.parts)

    def _put(self, text, size=None):
        self.parts.append(text)
        self.size += len(text) if size is None else size

    def _write(self, value, path):
        start = self.size
        if isinstance(value, Raw):
            self._put(value.text, len(value.text.encode("utf-8")))  # offsets count bytes
        elif isinstance(value, dict):
            self._put("{")
            for i, (key, item) in enumerate(value.items()):
                if not isinstance(key, str):
                    raise TypeError(f"{path_text(path) or 'the strategy'}: keys must be "
                                    f"strings, not {type(key).__name__}")
                self._put(("," if i else "") + json.dumps(key) + ":")
                self._write(item, path + (key,))
            self._put("}")
        elif isinstance(value, (list, tuple)):
            self._put("[")
            for i, item in enumerate(value):
                if i:
                    self._put(",")
                self._write(item, path + (i,))
            self._put("]")
        else:
            self._put(_scalar(value, path))
        self.spans.append((start, self.size, path))

    def paths_at(self, offset) -> List[Tuple[Any, ...]]:
        """The values an error of the engine's reader at the point just after `offset` bytes
        may be about, deepest first: those whose bytes hold the point, and those read whole
        that end where a closing bracket (or a ',' in an array) before the point begins."""
        found = []
        for start, end, path in self.spans:
            if start <= offset <= end or (start < offset and end < offset
                                           and set(self.text_between(end, offset)) <= set("]},")):
                found.append(path)
        return sorted(found, key=len, reverse=True)

    def text_between(self, start, end):
        # byte offsets index the text while it is ASCII (only a Raw part can make it not)
        return self.text[start:end] if self.size == len(self.text) else "?"

    def path_at(self, offset) -> Optional[Tuple[Any, ...]]:
        """The deepest value whose bytes hold the point just after `offset` bytes."""
        inside = [p for start, end, p in self.spans if start <= offset <= end]
        return max(inside, key=len) if inside else None


def _scalar(value, path):
    if value is None or isinstance(value, (bool, str)):
        return json.dumps(value)
    if hasattr(value, "item") and type(value).__module__ == "numpy":
        value = value.item()  # numpy scalars as Python numbers
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        if not math.isfinite(value):
            raise StrategyError("invalid strategy spec", path_text(path),
                                f"{value} is not a number JSON can hold", "give a finite number")
        return repr(value)
    raise TypeError(f"{path_text(path) or 'the strategy'}: a {type(value).__name__} has no JSON "
                    "form")


def _too_deep(value) -> Optional[Tuple[Any, ...]]:
    """The path of the first container nested deeper than the engine reads, or None.
    Iterative: a dict 10,000 levels deep must not exhaust Python's own stack."""
    stack = [(value, (), 1)]
    while stack:
        node, path, depth = stack.pop()
        if isinstance(node, dict):
            items = list(node.items())
        elif isinstance(node, (list, tuple)):
            items = list(enumerate(node))
        else:
            continue
        if depth > MAX_DEPTH:
            return path
        stack.extend((item, path + (key,), depth + 1) for key, item in reversed(items))
    return None


def _depth_error(path):
    return StrategyError("invalid strategy spec", path_text(path[:1]),
                         f"nested deeper than {MAX_DEPTH} levels (recursion limit exceeded)",
                         "write the rule flatter: all and any take any number of members")


# ---- reading what the caller gave ----

class Strategy(NamedTuple):
    """A strategy as the package hands it on: `spec` (the dict, None when the text is no
    JSON the package can read), `text` (for the engine), `layout` (None for text the user
    wrote), `duplicates` (indicator names the text declares more than once)."""
    spec: Optional[dict]
    text: str
    layout: Optional[Layout]
    duplicates: Tuple[str, ...] = ()


def read_strategy(strategy, who="backtest()") -> Strategy:
    """The strategy (a dict, or JSON text as str or bytes) ready for the engine. A dict
    nested deeper than the engine reads, or holding a number JSON cannot hold, is refused
    here with the path to it."""
    if isinstance(strategy, (bytes, bytearray)):
        strategy = strategy.decode("utf-8")
    if isinstance(strategy, str):
        spec, duplicates = _loads(strategy)
        return Strategy(spec, strategy, None, duplicates)
    if isinstance(strategy, dict):
        deep = _too_deep(strategy)
        if deep is not None:
            raise _depth_error(deep)
        layout = Layout(strategy)
        return Strategy(strategy, layout.text, layout)
    raise TypeError(f"{who} takes the strategy as a dict or JSON text, not "
                    f"{type(strategy).__name__}")


def _loads(text):
    """The document and the indicator names it declares twice; (None, ()) when Python's
    reader cannot read it (the engine then names the fault and its position)."""
    repeated = {}

    def pairs(items):
        obj = dict(items)
        if len(obj) < len(items):
            seen, twice = set(), []
            for key, _ in items:
                if key in seen and key not in twice:
                    twice.append(key)
                seen.add(key)
            repeated[id(obj)] = (obj, tuple(twice))
        return obj

    try:
        spec = json.loads(text, object_pairs_hook=pairs)
    except (ValueError, RecursionError):
        return None, ()
    if not isinstance(spec, dict):
        return None, ()
    declared = spec.get("indicators")
    held = repeated.get(id(declared))
    return spec, held[1] if held is not None and held[0] is declared else ()


def duplicate_problem(names):
    listed = ", ".join(repr(n) for n in names)
    return (f"indicator name{'s' if len(names) > 1 else ''} {listed} declared more than once; "
            "only the last declaration would count",
            "give each indicator its own name")


# ---- the engine's verdict ----

def failure(strategy: Strategy, books=False, derivs=False):
    """The engine's first objection to the strategy as (path, problem, suggestion, stage),
    or None. Stage: "reading", "undeclared", "validation" or "feeds"."""
    found = _results.validate_spec(strategy.text, books=books, derivs=derivs)
    if found is None:
        return None
    stage, message, offset, line, column = found
    if stage == "reading":
        path, problem, suggestion = _reading(strategy, message, offset)
        if strategy.layout is None and line is not None:
            problem += f" (line {line} column {column})"
        return path, problem, suggestion, stage
    if stage == "undeclared":
        return (*_undeclared(strategy.spec, message), stage)
    return (*_validation(message), stage)


def raise_failure(strategy: Strategy, books=False, derivs=False):
    """Raises the engine's first objection to the strategy as a StrategyError."""
    if strategy.duplicates:
        raise StrategyError("invalid strategy spec", "indicators",
                            *duplicate_problem(strategy.duplicates))
    found = failure(strategy, books, derivs)
    if found is not None:
        path, problem, suggestion, stage = found
        kind = "missing feed" if stage == "feeds" else "invalid strategy spec"
        raise StrategyError(kind, path, problem, suggestion)


def _node(doc, path):
    node = doc
    for step in path:
        node = node[step]
    return node


def _reading(strategy: Strategy, message, offset):
    path = None
    if strategy.spec is not None and offset is not None:
        layout = strategy.layout
        if layout is None:  # the user's own text: the same document as the package writes it
            try:
                layout = Layout(strategy.spec)
                again = _results.validate_spec(layout.text, books=True, derivs=True)
            except (TypeError, ValueError, RecursionError):
                again = None
            offset = again[2] if again and again[0] == "reading" and again[1] == message \
                else None
        if offset is not None:
            path = _locate(strategy.spec, layout.paths_at(offset), message)
    return _explain_reading(strategy.spec, path, message)


def _fields_of(path):
    """The required members of the object at `path` of a strategy (or of a run request)."""
    if path == ():
        return ("symbol", "timeframe", "indicators", "entry", "exit", "sizing", "spec", "candles")
    if len(path) == 2 and path[0] == "indicators":
        return ("type",)
    if path in (("sizing",), ("spec", "sizing")):
        return ("type", "fraction", "qty", "cash", "target_vol", "lookback", "risk_pct")
    if path[-2:] == ("costs", "slippage"):
        return ("type", "bps", "coef")
    return ("time", "open", "high", "low", "close", "price", "size", "side")  # records


def _locate(spec, paths, message):
    """Which of the candidate values (deepest first) the message is about."""
    def value(path):
        try:
            return _node(spec, path)
        except (KeyError, IndexError, TypeError):
            return None

    tests = (
        (r"missing field `(.*)`", lambda v, p, m: isinstance(v, dict) and m[1] not in v
         and m[1] in _fields_of(p)),
        (r"unknown variant `([^`]*)`, .*", lambda v, p, m: v == m[1] or (
            isinstance(v, dict) and (m[1] in v or v.get("type") == m[1]))),
        (r".*(Sizing|Slippage).*", lambda v, p, m: bool(p) and p[-1] == m[1].lower()),
        (r"invalid length (\d+), .*", lambda v, p, m: isinstance(v, list) and len(v) == int(m[1])),
    )
    for pattern, test in tests:
        m = re.fullmatch(pattern, message, re.S)
        if m:
            for path in paths:
                if test(value(path), path, m):
                    return path
    return paths[0] if paths else None


def _quoted(text):
    return re.findall(r"`([^`]*)`", text)


def _variant_kind(names):
    kinds = {FORMS: "rule form", ("gt", "lt", "ge", "le", "eq"): "comparison",
             ("fixed_fraction", "fixed_qty", "fixed_cash", "vol_target", "risk_per_trade"):
                 "sizing type",
             ("fixed_bps", "spread", "volume_impact"): "slippage type",
             ("market", "limit", "stop", "stop_limit"): "order type",
             ("next_open", "close"): "fill timing",
             tuple(FEED_NAMES.values()): "feed"}
    return kinds.get(tuple(names), "value")


def _explain_reading(spec, path, message):
    where = path_text(path) if path is not None else ""
    m = re.fullmatch(r"unknown variant `([^`]*)`, expected (.*)", message, re.S)
    if m:
        found, names = m.group(1), _quoted(m.group(2))
        return (where, f"{found!r} is not a known {_variant_kind(names)}; allowed: "
                f"{', '.join(names)}",
                _did_you_mean(found, names))
    m = re.fullmatch(r"missing field `(.*)`", message)
    if m:
        return (path_text((path or ()) + (m.group(1),)),
                f"{where or 'the strategy'} has no {m.group(1)}",
                _missing_suggestion(where, m.group(1)))
    if message == "data did not match any variant of untagged enum Operand":
        return _bad_operand(spec, path)
    m = re.fullmatch(r"invalid type: (.*), expected (.*)", message, re.S)
    if m:
        return _invalid_type(spec, path, where, m.group(1), m.group(2))
    m = re.fullmatch(r"invalid length (\d+), expected (?:a tuple of size|.* with) (\d+) "
                     r"elements?", message) or re.fullmatch(
        r"invalid length (\d+), expected a tuple of size (\d+)", message)
    if m:
        form = next((s for s in reversed(path or ()) if isinstance(s, str)), "it")
        return where, f"{form} takes {m.group(2)} values, found {m.group(1)}", ""
    m = re.fullmatch(r"invalid value: integer `(-?\d+)`, expected u32", message)
    if m:
        return where, f"{m.group(1)} is not a count: counts are integers from 0 to {U32_MAX}", ""
    if message.startswith("recursion limit exceeded"):
        return (where.split(".")[0].split("[")[0],
                f"nested deeper than {MAX_DEPTH} levels (recursion limit exceeded)",
                "write the rule flatter: all and any take any number of members")
    if message == "expected value" and path and path[0] in RULES:
        return (where, "a rule is an object with exactly one key",
                'write one condition per object, e.g. {"all": [{"gt": ["a", 1]}, '
                '{"lt": ["b", 2]}]}')
    return where, message, ""


def _missing_suggestion(where, field):
    if field == "sizing":
        return 'add "sizing": {"type": "fixed_fraction", "fraction": 1.0} to invest the equity'
    if field == "type" and where.startswith("indicators"):
        return 'give the indicator\'s type, a registry name such as "Ema"'
    if field == "type" and where.endswith("slippage"):
        return "give the type: fixed_bps, spread or volume_impact"
    if field == "type":
        return "give the type: fixed_fraction, fixed_qty, fixed_cash, vol_target or risk_per_trade"
    return f"add {field}"


def _invalid_type(spec, path, where, found, expected):
    if found == "unit variant":
        return where, "a rule form needs its operands", 'write e.g. {"gt": ["rsi", 70]}'
    kind = re.fullmatch(r"internally tagged enum (Sizing|Slippage)", expected)
    if kind:
        number = re.fullmatch(r"(?:integer|floating point) `(.*)`", found)
        if kind.group(1) == "Slippage":
            allowed = 'an object such as {"type": "fixed_bps", "bps": 2}'
            hint = f'write {{"type": "fixed_bps", "bps": {number.group(1)}}}' if number else ""
        else:
            allowed = 'an object such as {"type": "fixed_fraction", "fraction": 1.0}'
            hint = (f'write {{"type": "fixed_fraction", "fraction": {number.group(1)}}}'
                    if number else "")
        return where, f"found {found}; {where or 'it'} is {allowed}", hint
    words = {"u32": f"an integer from 0 to {U32_MAX}", "f64": "a number",
             "a boolean": "true or false", "a string": "a string", "a map": "an object",
             "a sequence": "a list"}
    allowed = words.get(expected, "an object" if expected.startswith("struct") else expected)
    return where, f"found {found}, expected {allowed}", ""


# ---- operands ----

def _operand_problem(x):
    """None for a sound operand, else (path inside it, problem, suggestion)."""
    if isinstance(x, str) or (isinstance(x, (int, float)) and not isinstance(x, bool)):
        return None
    if not isinstance(x, dict) or len(x) != 1:
        found = json.dumps(x) if not isinstance(x, dict) else "an object with "\
            f"{len(x)} keys"
        return (), f"{found} is not an operand; an operand is {OPERAND}", ""
    (key, payload), = x.items()
    if key not in EXPRESSIONS:
        return ((), f"{key!r} is not an operand form; allowed: {', '.join(EXPRESSIONS)}",
                _did_you_mean(key, EXPRESSIONS) or (f"{key!r} is a rule form: rules combine "
                                                    "conditions, operands are values"
                                                    if key in FORMS else ""))
    if key == "price":
        field = payload
        if isinstance(payload, dict) and len(payload) == 1 and None in payload.values():
            field = next(iter(payload))
        if field in PRICE_FIELDS:
            return None
        return ((key,), f"{json.dumps(payload)} is not a price field; allowed: "
                f"{', '.join(PRICE_FIELDS)}", _did_you_mean(field, PRICE_FIELDS))
    if not isinstance(payload, list) or len(payload) != 2:
        return (key,), f"{key} takes a list of two values, found {json.dumps(payload)}", ""
    if key == "prev":
        count = payload[1]
        if not (isinstance(count, int) and not isinstance(count, bool) and 0 <= count <= U32_MAX):
            return ((key, 1), f"{json.dumps(count)} is not a count: counts are integers from 0 "
                    f"to {U32_MAX}", "")
        inner = [payload[0]]
    else:
        inner = payload
    for i, item in enumerate(inner):
        problem = _operand_problem(item)
        if problem is not None:
            return ((key, i) + problem[0], *problem[1:])
    return None


def _operand_slots(rule, path):
    """(operand, path) of every operand of a rule, in the order the engine reads them."""
    if not isinstance(rule, dict) or not rule:
        return
    key, payload = next(iter(rule.items()))
    if key in ("all", "any") and isinstance(payload, list):
        for i, member in enumerate(payload):
            yield from _operand_slots(member, path + (key, i))
    elif key == "not":
        yield from _operand_slots(payload, path + (key,))
    elif key in FORMS[:11] and isinstance(payload, list):
        count = 1 if key in ("rising", "falling") else len(payload)
        for i in range(min(count, len(payload))):
            yield payload[i], path + (key, i)


def _bad_operand(spec, path):
    rules = [path[0]] if path and path[0] in RULES else list(RULES)
    for rule in rules:
        for operand, where in _operand_slots((spec or {}).get(rule), (rule,)):
            problem = _operand_problem(operand)
            if problem is not None:
                inner, text, hint = problem
                return path_text(where + tuple(inner)), text, hint
    return (path_text(path or ()), "an operand is not one the engine reads; an operand is "
            f"{OPERAND}", "")


# ---- validation ----

def _undeclared(spec, key):
    declared = list((spec or {}).get("indicators") or {})
    where = ""
    for rule in RULES:
        for operand, path in _operand_slots((spec or {}).get(rule), (rule,)):
            found = _string_path(operand, path, key)
            if found is not None:
                where = path_text(found)
                break
        if where:
            break
    if key in PRICE_FIELDS:
        hint = f'prices are read with price: write {{"price": "{key}"}}'
    else:
        hint = _did_you_mean(key.split(".")[0], declared) or "declare it under indicators"
    return where, f"rule references undeclared indicator {key!r}", hint


def _string_path(operand, path, key):
    if operand == key:
        return path
    if isinstance(operand, dict) and len(operand) == 1:
        (form, payload), = operand.items()
        if form != "price" and isinstance(payload, list):
            for i, item in enumerate(payload):
                found = _string_path(item, path + (form, i), key)
                if found is not None:
                    return found
    return None


VALIDATION = (
    (r"spec_version (\d+) is not supported.*", "spec_version", "write 1 or leave it out"),
    (r"sizing risk_per_trade requires risk\.stop_loss_pct.*", "sizing",
     "add risk.stop_loss_pct (the stop the risk is measured to), or size another way"),
    (r"stop_limit order_type requires.*", "execution.order_type",
     "give execution.stop_offset_pct and execution.limit_offset_pct"),
    (r"stop order_type requires.*", "execution.order_type", "give execution.stop_offset_pct"),
    (r"limit order_type requires.*", "execution.order_type", "give execution.limit_offset_pct"),
    (r"partial_fills requires.*", "execution.partial_fills",
     "give execution.max_participation, the largest share of a bar's volume one fill takes"),
    (r"fill_timing close requires a market order_type", "execution.fill_timing",
     'use "order_type": "market" or "fill_timing": "next_open"'),
    (r"fill_timing close is incompatible with latency_bars", "execution.fill_timing",
     'use "latency_bars": 0 or "fill_timing": "next_open"'),
    (r"costs\.slippage spread needs an order-book feed.*", "costs.slippage",
     'give backtest() feeds={"books": [...]}, one order book per bar, or use fixed_bps'),
    (r"costs\.funding needs a derivatives feed.*", "costs.funding",
     'give backtest() feeds={"derivs": [...]}, one derivatives tick per bar, or drop funding'),
)


def _validation(message):
    message = re.sub(r"\s{2,}", " ", message)
    m = re.fullmatch(r"indicator '(.*)' \((.*)\) declares feed (\w+) but consumes (\w+)", message)
    if m:
        native = FEED_NAMES.get(m.group(4), m.group(4))
        return (f"indicators.{m.group(1)}.feed", message,
                f'write "feed": "{native}" or leave feed out')
    for pattern, path, hint in VALIDATION:
        if re.fullmatch(pattern, message, re.S):
            return path, message, hint
    return "", message, ""


# ---- errors of a run ----

def explain_run_error(error: ValueError, spec, request_layout=None):
    """The engine's error of a run (raised as ValueError) in the user's words, the same
    exception object (its notes kept): a parameter error names the indicator, a period
    error the limit, and a reading error inside the side feeds the record."""
    text = str(error)
    new = text.replace("(see MAX_PERIOD)", f"({MAX_PERIOD} bars)")
    m = re.match(r"invalid parameters for indicator (\w+): missing parameter #(\d+)$", new)
    if m:
        from .indicators import types

        names = next((t.param_names for t in types() if t.name == m.group(1)), ())
        if int(m.group(2)) < len(names):
            new += f" ({names[int(m.group(2))]})"
    m = re.match(r"invalid parameters for indicator (\w+): ", new)
    if m and isinstance(spec, dict) and isinstance(spec.get("indicators"), dict):
        alias = {"Bollinger": "BollingerBands", "Macd": "MacdIndicator"}
        names = [n for n, d in spec["indicators"].items() if isinstance(d, dict)
                 and alias.get(d.get("type"), d.get("type")) == m.group(1)]
        if len(names) == 1:
            new = f"indicators.{names[0]}: {new}"
    m = re.fullmatch(r"invalid strategy spec: (.*) at line 1 column (\d+)", new, re.S)
    if m and request_layout is not None:
        path = request_layout.path_at(int(m.group(2)))
        if path and path[0] != "spec":
            new = f"invalid feed data: {path_text(path)}: {m.group(1)}"
    error.args = (new,)
    return error
