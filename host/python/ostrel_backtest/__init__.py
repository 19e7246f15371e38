"""Strategy backtests from Python: a JSON strategy spec over OHLCV candles.

`run` takes the series as arrays, `run_json` one JSON request bundling candles, spec and
feeds, and `StreamingBacktest` drives the same engine one bar at a time. Each returns the
report as JSON text. `check` lists what the engine would refuse and what in a strategy is
likely not meant (unknown keys, components no indicator publishes, meaningless values, rules
that can never fire, sizing above the cash, bad candles), each with its path.
`read_csv` reads candles from a CSV file as `backtest` takes them.
`backtest` runs a strategy over a DataFrame (or a dict of arrays) and returns a `Result`:
metrics, annualised statistics, the equity curve and the trades as DataFrames, an HTML report.
`optimize`, `walk_forward` and `backtest_many` run parameter sweeps and universes of
instruments on every core or on a Dask cluster.
`LiveBacktest` steps a strategy bar by bar and shows its position, orders, equity, trades and
indicator values after every step, the events of each bar, and what a forming bar would do.
"""

from typing import TYPE_CHECKING

from ._ostrel_backtest import StreamingBacktest, __version__, run, run_json
from .checker import Finding, check
from .csv_candles import read_csv

if TYPE_CHECKING:  # imported on first use below
    from .live import LiveBacktest
    from .results import Result, backtest
    from .sweeps import backtest_many, optimize, walk_forward

__all__ = ["__version__", "run", "run_json", "StreamingBacktest", "check", "Finding",
           "backtest", "Result", "optimize", "walk_forward", "backtest_many", "LiveBacktest",
           "read_csv"]


def __getattr__(name):
    # backtest, Result and LiveBacktest need numpy: imported on first use, so that the rest of the package
    # works without it.
    if name in ("backtest", "Result"):
        from . import results

        return getattr(results, name)
    if name in ("optimize", "walk_forward", "backtest_many"):
        from . import sweeps

        return getattr(sweeps, name)
    if name == "LiveBacktest":
        from . import live

        return live.LiveBacktest
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
