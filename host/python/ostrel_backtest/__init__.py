"""Strategy backtests from Python: a JSON strategy spec over OHLCV candles.

`run` takes the series as arrays, `run_json` one JSON request bundling candles, spec and
feeds, and `StreamingBacktest` drives the same engine one bar at a time. Each returns the
report as JSON text. `check` lists what in a strategy is likely not meant (unknown keys,
components no indicator publishes, meaningless values, rules that cannot fire, bad candles).
"""

from ._ostrel_backtest import StreamingBacktest, __version__, run, run_json
from .checker import Finding, check

__all__ = ["__version__", "run", "run_json", "StreamingBacktest", "check", "Finding"]
