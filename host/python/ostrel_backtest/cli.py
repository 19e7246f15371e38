"""The command line:

    python -m ostrel_backtest run REQUEST.json [-o FILE] [--summary]
    python -m ostrel_backtest run --csv CANDLES.csv --strategy STRATEGY.json [--html FILE]
                                  [-o FILE] [--summary]
    python -m ostrel_backtest demo [--bars N | --csv FILE] [-o FILE]
    python -m ostrel_backtest check STRATEGY.json [--csv FILE]

Exit status 0 on success, 1 when the input cannot be read or is refused by the engine
(for check: when there are findings), 2 for usage errors.
"""

import argparse
import json
import math
import sys
import time
from datetime import datetime, timezone

from . import demo
from ._ostrel_backtest import __version__, run, run_json
from .csv_candles import CsvError, read_columns

LAST_TRADES = 10

CSV_HELP = ("candles: a header row naming a time column (time, timestamp, date or datetime; "
            "ISO dates read as UTC or epoch numbers of any unit), open, high, low, close and "
            "optionally volume in any case, then one candle per line")

METRICS = [
    ("pnl", "PnL"),
    ("return_pct", "Return %"),
    ("sharpe", "Sharpe"),
    ("sortino", "Sortino"),
    ("calmar", "Calmar"),
    ("max_drawdown", "Max drawdown"),
    ("win_rate", "Win rate %"),
    ("profit_factor", "Profit factor"),
    ("num_trades", "Trades"),
]

TRADE_COLUMNS = ["entry_time", "exit_time", "entry_price", "exit_price", "qty", "pnl",
                 "return_pct", "reason"]


def _parser():
    parser = argparse.ArgumentParser(prog="python -m ostrel_backtest",
                                     description="Strategy backtests from JSON run requests.")
    parser.add_argument("--version", action="version", version=__version__)
    commands = parser.add_subparsers(dest="command", required=True, metavar="COMMAND")
    run = commands.add_parser("run", help="run a backtest from a run request document",
                              description="Run a backtest from a run request document "
                                          "(candles, spec and optional feeds).")
    run.add_argument("request", metavar="REQUEST.json", nargs="?",
                     help="the run request; - reads stdin (or give --csv and --strategy)")
    run.add_argument("--csv", metavar="FILE",
                     help=CSV_HELP)
    run.add_argument("--strategy", metavar="FILE",
                     help="the strategy document to run over the --csv candles")
    run.add_argument("--capital", type=float, default=10000.0,
                     help="initial capital with --csv (default 10000)")
    run.add_argument("--html", metavar="FILE",
                     help="with --csv: also write the interactive HTML report to FILE")
    run.add_argument("-o", "--output", metavar="FILE", help="write the report to FILE")
    run.add_argument("--summary", action="store_true",
                     help="print a table of the metrics and the last trades instead of the report")
    sample = commands.add_parser(
        "demo", help="run the sample strategy on built-in data or a CSV of candles",
        description="Run a moving-average crossover with a stop-loss, fees and slippage over "
                    "a built-in seeded market of hourly bars, or over the candles of a CSV "
                    "file, and print a summary.")
    source = sample.add_mutually_exclusive_group()
    source.add_argument("--bars", type=_positive, default=demo.DEFAULT_BARS, metavar="N",
                        help=f"bars of the built-in market (default {demo.DEFAULT_BARS:,})")
    source.add_argument("--csv", metavar="FILE",
                        help=CSV_HELP)
    sample.add_argument("-o", "--output", metavar="FILE", default="report.json",
                        help="where the report is written (default report.json)")
    checking = commands.add_parser(
        "check", help="list what in a strategy (and its candles) is likely not meant",
        description="Check a strategy document, or a run request, for unknown keys, "
                    "components no indicator publishes, meaningless values and rules that "
                    "cannot fire; with --csv, check the candles too. Prints one finding a "
                    "line and exits with 1 when there are any.")
    checking.add_argument("strategy", metavar="STRATEGY.json",
                          help="a strategy spec or a run request; - reads stdin")
    checking.add_argument("--csv", metavar="FILE",
                          help=CSV_HELP)
    return parser


def _positive(text):
    try:
        value = int(text)
    except ValueError:
        value = 0
    if value < 1:
        raise argparse.ArgumentTypeError(f"expected a positive integer, got {text!r}")
    return value


def _date(ms):
    return datetime.fromtimestamp(ms / 1000, tz=timezone.utc).strftime("%Y-%m-%d %H:%M:%S")


def _cell(value, key=""):
    if value is None:
        return "-"
    if key.endswith("_time") and isinstance(value, int):
        try:
            return _date(value)
        except (OverflowError, OSError, ValueError):
            return str(value)
    if isinstance(value, float):
        return f"{value:.6g}"
    return str(value)


def _table(rows, label_column=False):
    """Columns right-aligned, or a first column of labels left-aligned."""
    widths = [max(len(row[i]) for row in rows) for i in range(len(rows[0]))]

    def line(row):
        cells = [cell.ljust(width) if label_column and i == 0 else cell.rjust(width)
                 for i, (cell, width) in enumerate(zip(row, widths))]
        return "  ".join(cells).rstrip()

    return "\n".join(line(row) for row in rows)


def summary(report):
    """A readable table of a report's metrics and its last trades."""
    metrics = report["metrics"]
    lines = [f"{report['symbol']} {report['timeframe']}: {len(report['equity'])} bars, "
             f"initial capital {_cell(report['initial_capital'])}, "
             f"fees paid {_cell(report['fees_paid'])}", ""]
    lines.append(_table([[label, _cell(metrics[key])] for key, label in METRICS], label_column=True))
    trades = report["trades"][-LAST_TRADES:]
    lines.append("")
    if not trades:
        lines.append("No closed trades.")
    else:
        lines.append(f"Last {len(trades)} of {len(report['trades'])} trades:")
        header = [f"{key} (UTC)" if key.endswith("_time") else key for key in TRADE_COLUMNS]
        lines.append(_table([header] + [[_cell(trade[key], key) for key in TRADE_COLUMNS]
                                        for trade in trades]))
    return "\n".join(lines) + "\n"


def _stat_cell(value):
    """A statistic as text: dates in UTC, durations to the second as they are held."""
    if value is None or (isinstance(value, float) and math.isnan(value)) or str(value) == "NaT":
        return "-"
    if hasattr(value, "strftime"):  # a timestamp
        return value.strftime("%Y-%m-%d %H:%M:%S") + " UTC"
    if type(value).__name__ in ("Timedelta", "timedelta64"):
        return str(value)
    return _cell(value)


def stats_table(stats):
    """The annualised statistics of a Result, one a line."""
    rows = [[name, _stat_cell(value)] for name, value in stats.items()]
    per_year = stats["bars_per_year"]
    return (f"\nStatistics (annualised with {_cell(per_year)} bars a year):\n"
            + _table(rows, label_column=True) + "\n")


def _read(path):
    if path == "-":
        return sys.stdin.read()
    with open(path, encoding="utf-8") as f:
        return f.read()


def _write(path, text):
    try:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    except OSError as e:
        print(f"error: cannot write {path}: {e}", file=sys.stderr)
        return False
    return True


def _demo(args):
    try:
        market = demo.csv_market(args.csv) if args.csv else demo.builtin_market(args.bars)
    except CsvError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    for note in market.notes:
        print(f"warning: {note}", file=sys.stderr)
    spec = json.dumps(demo.SPEC)
    start = time.perf_counter()
    try:
        text = run(*market.columns, spec, capital=demo.CAPITAL)
    except ValueError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    seconds = time.perf_counter() - start
    if not _write(args.output, text):
        return 1
    report = json.loads(text)
    times = market.time
    out = sys.stdout
    out.write(f"Data:     {market.source}: {len(market):,} bars, "
              f"{demo.time_text(int(times[0]))} to {demo.time_text(int(times[-1]))} UTC\n")
    out.write(f"Strategy: {demo.describe()}\n\n")
    out.write(summary(report))
    out.write(f"\nBacktest: {len(market):,} bars in {seconds * 1e3:.1f} ms, "
              f"{len(market) / seconds:,.0f} bars per second (report text included)\n")
    out.write(f"Report:   {args.output} ({len(text):,} bytes)\n")
    return 0


def _check(args):
    from .checker import check

    try:
        data, notes = read_columns(args.csv) if args.csv else (None, [])
    except CsvError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    try:
        strategy = json.loads(_read(args.strategy))
    except (OSError, UnicodeDecodeError, ValueError) as e:
        print(f"error: cannot read the input: {e}", file=sys.stderr)
        return 1
    try:
        findings = check(strategy, data)
    except TypeError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    lines = [f"data: {note}" for note in notes] + [f"{f.path}: {f}" for f in findings]
    print("\n".join(lines) if lines else "no findings")
    return 1 if lines else 0


def _run_csv(args):
    import warnings

    from .results import backtest

    import numpy as np

    try:
        columns, notes = read_columns(args.csv)
    except CsvError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    try:
        strategy = _read(args.strategy)
    except (OSError, UnicodeDecodeError) as e:
        print(f"error: cannot read the input: {e}", file=sys.stderr)
        return 1
    for note in notes:
        print(f"warning: {note}", file=sys.stderr)
    candles = {k: np.array(v, dtype=np.int64 if k == "time" else np.float64)
               for k, v in columns.items()}
    try:
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            result = backtest(candles, strategy, args.capital)
    except ValueError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    for warning in caught:
        print(f"warning: {warning.message}", file=sys.stderr)
    if args.html is not None:
        try:
            result.plot(args.html)
        except (OSError, RuntimeError) as e:
            print(f"error: cannot write {args.html}: {e}", file=sys.stderr)
            return 1
    text = result.to_json() if args.output is not None or not args.summary else None
    if args.output is not None and not _write(args.output, text):
        return 1
    if args.summary:
        report = result.report()
        times = candles["time"]
        sys.stdout.write(f"Data: {args.csv}: {len(times):,} bars, {_date(int(times[0]))} to "
                         f"{_date(int(times[-1]))} UTC\n")
        sys.stdout.write(summary(report))
        sys.stdout.write(stats_table(result.stats))
        if args.html is not None:
            sys.stdout.write(f"HTML report: {args.html}\n")
    elif args.output is None:
        sys.stdout.write(text + "\n")
    return 0


def main(argv=None):
    parser = _parser()
    args = parser.parse_args(argv)
    if args.command == "demo":
        return _demo(args)
    if args.command == "check":
        return _check(args)
    if args.csv is not None or args.strategy is not None:
        if args.csv is None or args.strategy is None or args.request is not None:
            parser.error("run takes either REQUEST.json or both --csv and --strategy")
        return _run_csv(args)
    if args.request is None:
        parser.error("run needs REQUEST.json, or --csv and --strategy")
    if args.html is not None:
        parser.error("--html goes with --csv and --strategy")
    try:
        request = _read(args.request)
    except (OSError, UnicodeDecodeError) as e:
        print(f"error: cannot read {args.request}: {e}", file=sys.stderr)
        return 1
    try:
        report = run_json(request)
    except ValueError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    if args.output is not None and not _write(args.output, report):
        return 1
    if args.summary:
        sys.stdout.write(summary(json.loads(report)))
    elif args.output is None:
        sys.stdout.write(report + "\n")
    return 0
