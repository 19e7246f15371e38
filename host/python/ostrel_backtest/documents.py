"""The strategy document on its way to the engine.

The package writes a strategy given as a dict into JSON text itself, so a position such as
"line 1 column 238" would point into text the user never wrote. The text is written here
with the byte span and the path (`entry.all[1]`) of every value in it, so that a position of
the engine's reader can be turned back into a place in the strategy (see `refusals`). A dict
nested deeper than the engine reads, or holding a number JSON cannot hold, is refused here
with its path; indicator names a JSON text declares twice are found here.
"""

import json
import math
from typing import Any, List, NamedTuple, Optional, Tuple

# Brackets the engine's reader nests; the next one is "recursion limit exceeded".
MAX_DEPTH = 127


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


def too_deep(value) -> Optional[Tuple[Any, ...]]:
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
        deep = too_deep(strategy)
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
