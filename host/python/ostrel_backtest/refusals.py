"""The engine's refusals of a strategy in the user's words.

The engine's own reading and validation (`_results.validate_spec`) decide what is refused;
this module says it in terms of the document: where (the path, found from the reader's
position through the `Layout` of the text), what was found, what is allowed, and what to
write instead. `run_json` and the other text entry points keep the engine's texts as they
are.
"""

import difflib
import json
import re

from . import _results
from .documents import MAX_DEPTH, Layout, Strategy, StrategyError, duplicate_problem, path_text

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
    """The required members of the object at `path` of a strategy."""
    if path == ():
        return ("symbol", "timeframe", "indicators", "entry", "exit", "sizing")
    if len(path) == 2 and path[0] == "indicators":
        return ("type",)
    if path == ("sizing",):
        return ("type", "fraction", "qty", "cash", "target_vol", "lookback", "risk_pct")
    if path == ("costs", "slippage"):
        return ("type", "bps", "coef")
    return ()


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
        (r"expected value", lambda v, p, m: isinstance(v, dict) and len(v) > 1),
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
    m = re.fullmatch(r"invalid length (\d+), expected struct variant \w+::\w+ with (\d+) "
                     r"elements?", message)
    if m:
        return (where, f"the list form takes the type and {m.group(2)} value"
                f"{'s' if m.group(2) != '1' else ''} after it, found {m.group(1)}",
                'or write it as an object with "type" and the named values')
    m = re.fullmatch(r"invalid length (\d+), expected a tuple of size (\d+)", message)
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
