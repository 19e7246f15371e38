"""Bar times as milliseconds since the Unix epoch (UTC): the one rule every reader of
Python data follows (`backtest`, the sweeps, `read_csv`, the command line and `check`).

- Datetimes (a DatetimeIndex, datetime64 of any unit, aware or naive, datetime objects,
  pandas Timestamps, ISO 8601 texts) are read by their own unit; naive ones are UTC.
- Integers are epoch times in the unit their magnitude says. Every unit covers the same
  dates, from 1973-03-03 09:46:40 to 2262-04-11 23:47:16 UTC (the span of a nanosecond
  int64), and the largest magnitude |t| of the column decides:

      seconds        1e8  ..  9,223,372,036
      milliseconds   1e11 ..  9,223,372,036,854
      microseconds   1e14 ..  9,223,372,036,854,775
      nanoseconds    1e17 ..  9,223,372,036,854,775,807

  Milliseconds are taken as they are; seconds, microseconds and nanoseconds are converted
  with one note (`strict=True` refuses them instead); a magnitude outside every range (bar
  numbers 0, 1, 2 ..., seconds past 2262) is refused.
- Whole floats count as integers; NaN, NaT, None and fractions are refused with their row.

`to_ms` works on numpy arrays and pandas objects; `cell_time` reads one value (a CSV cell,
an item of an object column) and needs neither.
"""

import math
from datetime import date, datetime, timedelta, timezone

try:
    import numpy as np
except ImportError:  # the command line and `check` work without numpy
    np = None

try:
    import pandas as pd
except ImportError:
    pd = None

__all__ = ["TimeError", "StrategyWarning", "TIME_NAMES", "UNITS", "unit_of", "to_ms",
           "cell_time", "from_cells", "settle", "date_text"]

# Names a time column may have (compared in lower case); a DataFrame may give its times as a
# DatetimeIndex instead.
TIME_NAMES = ("time", "timestamp", "date", "datetime")

_LAST_NS = 2 ** 63 - 1
# (unit, milliseconds per unit as (multiplier, divisor), smallest and largest magnitude)
UNITS = (
    ("seconds", 1000, 1, 10 ** 8, _LAST_NS // 10 ** 9),
    ("milliseconds", 1, 1, 10 ** 11, _LAST_NS // 10 ** 6),
    ("microseconds", 1, 1000, 10 ** 14, _LAST_NS // 10 ** 3),
    ("nanoseconds", 1, 10 ** 6, 10 ** 17, _LAST_NS),
)
_EPOCH = datetime(1970, 1, 1, tzinfo=timezone.utc)
_MS = timedelta(milliseconds=1)


class TimeError(ValueError):
    """Times that cannot be read as epoch times."""


class StrategyWarning(UserWarning):
    """A finding of `check` about the strategy or the data of a `backtest` call, and the
    conversion of integer times from another unit."""


def date_text(ms):
    """2020-09-13 12:26:40 UTC (with .123 when the time has milliseconds)."""
    ms = int(ms)
    try:
        moment = _EPOCH + timedelta(milliseconds=ms)
    except OverflowError:
        return str(ms)
    text = moment.strftime("%Y-%m-%d %H:%M:%S")
    return f"{text}.{ms % 1000:03d} UTC" if ms % 1000 else text + " UTC"


def unit_of(magnitude):
    """The row of UNITS whose range holds `magnitude` (a non-negative int), or None."""
    for unit in UNITS:
        if unit[3] <= magnitude <= unit[4]:
            return unit
    return None


def _refuse_magnitude(name, top):
    ranges = ", ".join(f"{u[0]} from {u[3]:.0e}" for u in UNITS)
    return TimeError(
        f"column {name!r}: times up to {top} fit no unit of epoch time ({ranges}, each up to "
        "the year 2262): give datetimes, or milliseconds since 1970-01-01 UTC")


def _convert(name, lo, hi, scale, strict):
    """The unit of integer times whose least and greatest values are lo and hi, and the note
    of their conversion (None for milliseconds). Raises TimeError."""
    top = max(abs(lo), abs(hi))
    unit = unit_of(top)
    if unit is None:
        raise _refuse_magnitude(name, top)
    if unit[0] == "milliseconds":
        return unit, None
    example = scale(hi, unit)
    what = (f"column {name!r}: the integer times are {unit[0]} since 1970 (up to {hi}, "
            f"{date_text(example)})")
    if strict:
        raise TimeError(f"{what}; strict=True takes only milliseconds: multiply or divide "
                        "them, or give datetimes")
    return unit, f"{what}: converted to milliseconds"


def _scale_int(value, unit):
    _, mul, div, _, _ = unit
    return value * mul // div


def _ints_to_ms(array, name, strict):
    """int64 (or uint64) array -> (int64 ms array, note)."""
    if array.dtype.kind == "u":
        top = np.uint64(np.iinfo(np.int64).max)  # compared as uint64: exact, not as doubles
        if len(array) and array.max() > top:
            row = int(np.argmax(array > top))
            raise TimeError(f"column {name!r}: row {row}: time {array[row]} is out of range")
        array = array.astype(np.int64)
    if not len(array):
        return array.astype(np.int64, copy=False), None
    unit, note = _convert(name, int(array.min()), int(array.max()), _scale_int, strict)
    _, mul, div, _, _ = unit
    if mul != 1:
        return array.astype(np.int64) * mul, note  # no overflow: |t| <= 9.2e9
    if div != 1:
        return array // div, note
    return array.astype(np.int64, copy=False), note


def _floats_to_ms(array, name, strict):
    with np.errstate(invalid="ignore"):
        bad = ~np.isfinite(array) | (array != np.floor(array)) | (np.abs(array) >= 2.0 ** 63)
    if bad.any():
        row = int(np.flatnonzero(bad)[0])
        raise TimeError(f"column {name!r}: row {row}: time {array[row]!r} is not a whole "
                        f"number{more_rows(int(np.count_nonzero(bad)))}")
    return _ints_to_ms(array.astype(np.int64), name, strict)


def more_rows(count):
    """" (n rows are affected)" after the first row's message when there are more."""
    return f" ({count} rows are affected)" if count > 1 else ""


def _datetimes_to_ms(array, name):
    """datetime64 of any unit -> int64 ms."""
    missing = np.isnat(array)
    if missing.any():
        row = int(np.flatnonzero(missing)[0])
        raise TimeError(f"column {name!r}: row {row} has no time (NaT)"
                        f"{more_rows(int(np.count_nonzero(missing)))}")
    return array.astype("datetime64[ms]").astype(np.int64)


# ---- one value ----

def _datetime_ms(moment):
    if type(moment) is date:  # a date without a time of day: its midnight, UTC
        moment = datetime(moment.year, moment.month, moment.day)
    if moment.tzinfo is None:
        moment = moment.replace(tzinfo=timezone.utc)
    return (moment - _EPOCH) // _MS


def cell_time(value):
    """("number", int) for an epoch number in an unknown unit, ("date", ms) for a datetime
    or an ISO 8601 text, read as UTC when naive. Raises ValueError saying what the value
    is not."""
    if isinstance(value, bool) or value is None:
        raise ValueError(f"{value!r} is not a time")
    if isinstance(value, int) or (np is not None and isinstance(value, np.integer)):
        return "number", int(value)
    if isinstance(value, float) or (np is not None and isinstance(value, np.floating)):
        if value != value:
            raise ValueError("no time (NaN)")
        if not math.isfinite(value) or value != math.floor(value):
            raise ValueError(f"{float(value)!r} is not a whole number")
        return "number", int(value)
    if isinstance(value, (datetime, date)):
        if pd is not None and value is pd.NaT:
            raise ValueError("no time (NaT)")
        return "date", _datetime_ms(value)
    if np is not None and isinstance(value, np.datetime64):
        if np.isnat(value):
            raise ValueError("no time (NaT)")
        return "date", int(value.astype("datetime64[ms]").astype(np.int64))
    if isinstance(value, bytes):
        value = value.decode("utf-8", "replace")
    if not isinstance(value, str):
        raise ValueError(f"{type(value).__name__} {value!r} is not a time")
    text = value.strip()
    if not text:
        raise ValueError("no time (empty)")
    if "-" in text[1:] or ":" in text:  # a date, most likely: tried first
        try:
            return "date", _datetime_ms(datetime.fromisoformat(text))
        except ValueError:
            pass
    try:
        return "number", int(text)
    except ValueError:
        pass
    try:
        number = float(text)
    except ValueError:
        number = None
    if number is not None:
        return cell_time(number)
    try:
        return "date", _datetime_ms(datetime.fromisoformat(text))
    except ValueError:
        raise ValueError(f"{text!r} is neither a number nor an ISO 8601 date") from None


def from_cells(values, name, strict=False, where=None):
    """A list of Python ints (ms) and the conversion note from any sequence of values, read
    one by one with cell_time. `where(i)` names a value's place in messages (default
    "row i")."""
    where = where or (lambda i: f"row {i}")
    parsed, first_error, errors = [], None, 0
    for i, value in enumerate(values):
        try:
            parsed.append(cell_time(value))
        except ValueError as e:
            errors += 1
            if first_error is None:
                first_error = f"{where(i)}: column {name!r}: {e}"
            parsed.append(("date", 0))
    if first_error is not None:
        raise TimeError(first_error + more_rows(errors))
    return settle(parsed, name, strict)


def settle(parsed, name, strict=False):
    """The times of cell_time's (kind, value) pairs as ms, and the conversion note: the
    numbers are converted together, by the unit of the largest magnitude among them."""
    numbers = [t for kind, t in parsed if kind == "number"]
    if not numbers:
        return [t for _, t in parsed], None
    unit, note = _convert(name, min(numbers), max(numbers), _scale_int, strict)
    _, mul, div, _, _ = unit
    if mul == 1 and div == 1:
        return [t for _, t in parsed], note
    return [t * mul // div if kind == "number" else t for kind, t in parsed], note


# ---- whole columns ----

def to_ms(values, name, strict=False):
    """(int64 numpy array of ms since the epoch, note or None) from a column of times: a
    pandas Index or Series, a numpy array or a list. `note` says how integer times in
    another unit were converted (None when nothing was). Raises TimeError."""
    if pd is not None and isinstance(values, (pd.Series, pd.Index)):
        if isinstance(values.dtype, pd.DatetimeTZDtype):
            values = (values.tz_convert("UTC") if isinstance(values, pd.Index)
                      else values.dt.tz_convert("UTC"))
            values = values.tz_localize(None) if isinstance(values, pd.Index) \
                else values.dt.tz_localize(None)
        values = values.to_numpy()
    array = np.asarray(values)
    if array.ndim != 1:
        raise TimeError(f"column {name!r}: expected one dimension, got shape {array.shape}")
    kind = array.dtype.kind
    if kind == "M":
        return _datetimes_to_ms(array, name), None
    if kind in "iu":
        return _ints_to_ms(array, name, strict)
    if kind == "f":
        return _floats_to_ms(array, name, strict)
    if kind in "OUS":
        ms, note = from_cells(array.tolist() if kind != "O" else list(array), name, strict)
        return np.array(ms, dtype=np.int64), note
    raise TimeError(f"column {name!r}: times must be datetimes or epoch numbers, got "
                    f"{array.dtype}")
