"""Candles from a CSV file: `read_csv(path)`, the reader of `run --csv`, `demo --csv` and
`check --csv`.

The header row names the columns in any letter case and order: a time column (`time`,
`timestamp`, `date` or `datetime`; or an unnamed first column, as `DataFrame.to_csv()`
writes an unnamed index), `open`, `high`, `low`, `close` and optionally `volume`; further
columns are ignored. Times are ISO 8601 dates (naive ones UTC) or epoch numbers in the unit
their magnitude says (see `times`), and must increase. An empty price cell is NaN (what
`to_csv()` writes for NaN). A row that cannot be read stops the reading with one message
naming the file, the line and the column, and the number of rows with the same problem.
"""

import csv
import math
import warnings

from .times import TIME_NAMES, StrategyWarning, TimeError, cell_time, date_text, more_rows, \
    settle

__all__ = ["CsvError", "read_csv", "read_columns"]

PRICES = ("open", "high", "low", "close")


class CsvError(ValueError):
    """A candle file that cannot be used; the text names the file and the line."""


def _header(path, header):
    """{column: position}: "time", the prices and "volume" when present."""
    names = [cell.strip().lower() for cell in header]
    seen = {}
    for i, name in enumerate(names):
        if name and name in seen:
            raise CsvError(f"{path} line 1: the columns {header[seen[name]].strip()!r} and "
                           f"{header[i].strip()!r} differ only in case")
        seen.setdefault(name, i)
    where = {}
    time = next((seen[t] for t in TIME_NAMES if t in seen), None)
    if time is None and names and (names[0] == "" or names[0].startswith("unnamed")):
        time = 0  # the index column of DataFrame.to_csv(), unnamed
    if time is None:
        raise CsvError(f"{path} line 1: the header names no time column (time, timestamp, date "
                       f"or datetime; the header is {','.join(h.strip() for h in header)})")
    where["time"] = time
    missing = [p for p in PRICES if p not in seen]
    if missing:
        raise CsvError(f"{path} line 1: the header lacks {', '.join(missing)} (it has "
                       f"{', '.join(h.strip() for h in header)})")
    for name in PRICES + ("volume",):
        if name in seen:
            where[name] = seen[name]
    return where


def _price(cell):
    text = cell.strip()
    if not text:
        return math.nan
    try:
        return float(text)
    except ValueError:
        raise ValueError(f"{text!r} is not a number") from None


class _Problems:
    """The first problem met and the number of rows that had one."""

    def __init__(self, path):
        self.path, self.first, self.rows = path, None, 0

    def add(self, line, column, message):
        self.rows += 1
        if self.first is None:
            self.first = f"{self.path} line {line}: column {column!r}: {message}"

    def raise_any(self):
        if self.first is not None:
            raise CsvError(self.first + more_rows(self.rows))


def read_columns(path, strict=False):
    """({"time": [ms ints], "open" ... : [floats], "volume" when the file has it}, notes):
    the file's candles as lists, and the notes of a time conversion (integer times in
    seconds, microseconds or nanoseconds). Raises CsvError."""
    try:
        f = open(path, newline="", encoding="utf-8-sig")
    except OSError as e:
        raise CsvError(f"cannot read {path}: {e.strerror or e}") from None
    with f:
        rows = csv.reader(f)
        try:
            header = next(rows, None)
            if header is None:
                raise CsvError(f"{path} line 1: empty file, expected a header row such as "
                               "time,open,high,low,close,volume")
            where = _header(path, header)
            width = max(where.values()) + 1
            label = {name: header[at].strip() or name for name, at in where.items()}
            names = [n for n in where if n != "time"]
            columns = {name: [] for name in names}
            parsed, lines = [], []
            problems = _Problems(path)
            for row in rows:
                if not any(cell.strip() for cell in row):
                    continue
                line = rows.line_num
                if len(row) < width:
                    lost = min((at, n) for n, at in where.items() if at >= len(row))[1]
                    problems.add(line, label[lost], f"missing: the row has {len(row)} fields, "
                                 f"the header {len(header)}")
                    continue
                at = "time"  # the column being read, for the message
                try:
                    kind_time = cell_time(row[where["time"]])
                    prices = []
                    for at in names:
                        prices.append(_price(row[where[at]]))
                except ValueError as e:
                    problems.add(line, label[at], str(e))
                    continue
                parsed.append(kind_time)
                for name, value in zip(names, prices):
                    columns[name].append(value)
                lines.append(line)
        except (csv.Error, UnicodeDecodeError) as e:
            raise CsvError(f"{path} line {rows.line_num + 1}: {e}") from None
    problems.raise_any()
    if not lines:
        raise CsvError(f"{path}: no candles after the header")
    time_name = label["time"]
    try:
        times, note = settle(parsed, time_name, strict)
    except TimeError as e:
        raise CsvError(f"{path}: {e}") from None
    _increasing(path, time_name, times, lines)
    columns["time"] = times
    return columns, [f"{path}: {note}"] if note else []


def _increasing(path, name, times, lines):
    later = [i for i in range(1, len(times)) if times[i] <= times[i - 1]]
    if later:
        i = later[0]
        raise CsvError(f"{path} line {lines[i]}: column {name!r}: {date_text(times[i])} does "
                       f"not follow line {lines[i - 1]} ({date_text(times[i - 1])}); times "
                       f"must increase{more_rows(len(later))}")


def read_csv(path, strict=False):
    """The candles of a CSV file as `backtest()` takes them: a DataFrame indexed by time (UTC)
    with the columns open, high, low, close and, when the file has it, volume; without pandas
    a dict of numpy arrays ("time" as int64 milliseconds), without numpy a dict of lists.

    Integer times in seconds, microseconds or nanoseconds are converted to milliseconds with
    a StrategyWarning (`strict=True` refuses them). A file that cannot be used raises
    CsvError (a ValueError) naming the line and the column."""
    columns, notes = read_columns(path, strict)
    for note in notes:
        warnings.warn(note, StrategyWarning, stacklevel=2)
    try:
        import numpy as np
    except ImportError:
        return columns
    arrays = {k: np.array(v, dtype=np.int64 if k == "time" else np.float64)
              for k, v in columns.items()}
    try:
        import pandas as pd
    except ImportError:
        return arrays
    index = pd.DatetimeIndex(arrays.pop("time").astype("datetime64[ms]").astype(
        "datetime64[ns]"), name="time").tz_localize("UTC")
    return pd.DataFrame(arrays, index=index)
