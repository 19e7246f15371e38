"""What `check` says about the times and the volume of the data, by the rules `backtest`
reads them with: times through `times` (converted, or refused), and, for data without a
volume, which declared indicators, costs and rules cannot work.

Whether an indicator needs the volume is measured, not listed: the type runs over a small
fixed market once with a volume and once without, and needs it when the two differ. The
answer is kept per type and parameters.
"""

import functools
import math

from .times import TimeError, from_cells, to_ms, unit_of

__all__ = ["times", "volume_missing", "volume_findings"]

_NO_VOLUME = "the data has no volume"


def times(columns, request=False):
    """Converts columns["time"] in place to milliseconds as `backtest` would; the findings
    (path, message, suggestion) about it: a conversion from another unit, or times that
    `backtest` refuses (the column is then dropped from the checks). The candles of a run
    `request` are read by the engine as they are: only times that look like another unit
    than milliseconds are a finding."""
    values = columns.get("time")
    if values is None:
        return []
    if request:
        return _request_times(values)
    try:
        if isinstance(values, list):
            columns["time"], note = from_cells(values, "time")
        else:
            columns["time"], note = to_ms(values, "time")
    except TimeError as e:
        del columns["time"]
        return [("data", f"{e}; backtest() refuses them", "")]
    if note is None:
        return []
    return [("data", note.replace("converted to milliseconds",
                                  "backtest() converts them to milliseconds"),
             "strict=True refuses them; give milliseconds or datetimes to be explicit")]


def _request_times(values):
    numbers = [abs(int(t)) for t in values if isinstance(t, (int, float)) and t == t
               and abs(t) < 2.0 ** 63]
    if not numbers:
        return []
    unit = unit_of(sorted(numbers)[len(numbers) // 2])
    if unit is None or unit[0] == "milliseconds":
        return []
    return [("data", f"times look like {unit[0]} since 1970; the calendar-aware indicators "
             "read milliseconds", f"{'multiply' if unit[1] > 1 else 'divide'} the times by "
             f"{max(unit[1], unit[2])}")]


def volume_missing(columns):
    """True when the data has no volume column, or one without a single number; the volume
    is then set to 0 for the candle checks, which the findings of volume_findings replace."""
    volume = columns.get("volume")
    close = columns.get("close", ())
    if hasattr(volume, "dtype"):  # a numpy column, tested whole
        if not (volume != volume).all():
            return False
    elif volume is not None and any(v == v for v in volume):
        return False
    columns["volume"] = close * 0.0 if hasattr(close, "dtype") else [0.0] * len(close)
    return True


def volume_findings(spec, built):
    """The findings about what reads the volume, for data without one: `built` maps each
    declared indicator name to its registry entry (IndicatorType)."""
    out = []
    declared = spec.get("indicators") if isinstance(spec.get("indicators"), dict) else {}
    for name, decl in declared.items():
        entry = built.get(name)
        params = decl.get("params", []) if isinstance(decl, dict) else []
        if entry is None or entry.feed != "kline" or not isinstance(params, list):
            continue
        try:
            key = tuple(float(p) for p in params)
        except (TypeError, ValueError):
            continue
        if _needs_volume(entry.name, key):
            out.append((f"indicators.{name}", f"indicators.{name} ({entry.name}) does not work "
                        f"without the bar volume: {_NO_VOLUME}",
                        "add a volume column, or use an indicator of prices only"))
    costs = spec.get("costs") if isinstance(spec.get("costs"), dict) else {}
    slippage = costs.get("slippage")
    if isinstance(slippage, dict) and slippage.get("type") == "volume_impact":
        out.append(("costs.slippage", f"costs.slippage volume_impact divides by the bar "
                    f"volume: {_NO_VOLUME}, so no order fills",
                    "use fixed_bps slippage, or add a volume column"))
    execution = spec.get("execution") if isinstance(spec.get("execution"), dict) else {}
    if execution.get("partial_fills") and execution.get("max_participation") is not None:
        out.append(("execution.max_participation", f"execution.max_participation is a share "
                    f"of the bar volume: {_NO_VOLUME}, so fills are not limited",
                    "add a volume column, or leave partial fills out"))
    for rule in ("entry", "exit", "short_entry", "short_exit"):
        if _reads_volume(spec.get(rule)):
            out.append((rule, f"{rule} reads {{\"price\": \"volume\"}}: {_NO_VOLUME}, so a "
                        "comparison with it is never true", "add a volume column"))
    return out


def _reads_volume(node):
    if isinstance(node, dict):
        return node.get("price") == "volume" or any(_reads_volume(v) for v in node.values())
    if isinstance(node, list):
        return any(_reads_volume(v) for v in node)
    return False


@functools.lru_cache(maxsize=None)
def _probe_market(n):
    import numpy as np

    rng = np.random.default_rng(7)
    close = 100.0 * np.cumprod(1.0 + (rng.random(n) - 0.5) * 0.02)
    open_ = np.concatenate(([100.0], close[:-1]))
    return {"open": open_, "high": np.maximum(open_, close) * (1.0 + rng.random(n) * 0.005),
            "low": np.minimum(open_, close) * (1.0 - rng.random(n) * 0.005), "close": close,
            "volume": 1000.0 + rng.random(n) * 500.0,
            "time": 1_600_000_000_000 + np.arange(n, dtype=np.int64) * 3_600_000}


@functools.lru_cache(maxsize=None)
def _needs_volume(type_name, params):
    """Whether the type's values over a fixed market change when the volume is missing."""
    try:
        import numpy as np

        from .indicators import Indicator, compute
    except ImportError:
        return False
    try:
        warmup = Indicator(type_name, list(params)).warmup_period
        n = min(max(200, 3 * warmup + 50), 20_000)
        market = _probe_market(n)
        with_volume = compute(type_name, list(params), **market)
        without = compute(type_name, list(params), **dict(market, volume=np.full(n, math.nan)))
    except (ValueError, TypeError, OverflowError, MemoryError):
        return False
    return any(not np.array_equal(np.asarray(with_volume[k]), np.asarray(without[k]),
                                  equal_nan=True) for k in with_volume)
