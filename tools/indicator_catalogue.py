"""Writes the indicator catalogue docs/indicators.md from the registry.

    make catalogue        # builds, then regenerates docs/indicators.md

or, with a built module on the path:

    PYTHONPATH=build/python python3 tools/indicator_catalogue.py docs/indicators.md

Every registered type comes from ostrel_backtest.indicators.types(): its feed
(marked when the type reads the volume), parameter names and kinds, outputs,
warm-up, range and summary. The family of a type is the folder of
indicators/src/indicators/ that defines it. A test compares the committed file
with what this produces, so the catalogue never goes stale.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
TYPES_DIR = ROOT / "indicators" / "src" / "indicators"

# Family folders in reading order, with their headings.
FAMILIES = {
    "moving_averages": "Moving averages",
    "relative_strength": "Relative strength and stochastic oscillators",
    "momentum": "MACD, rate of change and composite oscillators",
    "volatility": "Volatility and bands",
    "volume": "Volume indicators",
    "cycles": "Cycle filters",
    "trend": "Trend strength and direction",
    "trailing_stops": "Trailing stops and reversal systems",
    "price_transforms": "Price transforms and bar features",
    "statistics": "Rolling statistics and regression",
    "risk_ratios": "Risk and performance ratios",
    "pair_statistics": "Pair statistics",
    "derivatives": "Derivatives-feed indicators",
    "microstructure": "Order-book and trade microstructure",
    "breadth": "Market breadth",
    "pair_models": "Pair econometric models",
    "candlesticks": "Candlestick patterns",
    "chart_patterns": "Chart and harmonic patterns",
    "levels": "Pivots, Fibonacci and level tools",
    "demark": "DeMark indicators",
    "market_profile": "Market profile",
}

ALIASES = {"BollingerBands": "Bollinger", "MacdIndicator": "Macd"}


def defining_folders():
    """{type name: family folder} for every class, struct or alias defined
    in a source of a family folder."""
    found = {}
    pattern = re.compile(r"^\s*(?:class|struct)\s+(\w+)\b|^\s*using\s+(\w+)\s*=", re.M)
    for folder in sorted(p for p in TYPES_DIR.iterdir() if p.is_dir()):
        for source in sorted(folder.glob("*.[ch]pp")):
            for match in pattern.finditer(source.read_text()):
                found.setdefault(match.group(1) or match.group(2), folder.name)
    return found


def family_title(folder):
    return FAMILIES.get(folder, folder.replace("_", " ").capitalize())


def cell(text):
    return text.replace("|", "\\|")


def row(entry):
    name = f"`{entry.name}`"
    if entry.name in ALIASES:
        name += f' (also "{ALIASES[entry.name]}")'
    params = ", ".join(f"`{n}` {k}" for n, k in zip(entry.param_names, entry.params)) or "none"
    outputs = ", ".join(f"`{o}`" for o in entry.outputs) or "value"
    bounds = f"{entry.range[0]:g} to {entry.range[1]:g}" if entry.range else ""
    feed = f"{entry.feed} (volume)" if entry.reads_volume else entry.feed
    return (f"| {name} | {feed} | {cell(params)} | {outputs} | {cell(entry.warmup)} "
            f"| {bounds} | {cell(entry.summary)} |")


def render(types):
    folders = defining_folders()
    by_family = {}
    for entry in types:
        folder = folders.get(entry.name)
        if folder is None:
            raise SystemExit(f"no source under {TYPES_DIR} defines {entry.name}")
        by_family.setdefault(folder, []).append(entry)
    order = [f for f in FAMILIES if f in by_family] + sorted(set(by_family) - set(FAMILIES))
    lines = [
        "# Indicator catalogue",
        "",
        "Generated from the registry by `make catalogue`; do not edit by hand.",
        "",
        f"{len(types)} indicator types are built. Each is declared in a strategy by its name",
        "and its parameters in the order listed (`\"params\": [10, 2, 30]` for `Kama`), and from",
        "Python as `Indicator(\"Kama\", [10, 2, 30])`. Parameter kinds: a positive integer, a",
        "real (finite), an i32 or a u32. A multi-valued type returns its first output and",
        "publishes every output under \"name.output\". The warm-up is the number of bars the",
        "type needs before its first value. The range, where given, bounds the value: a rule",
        "comparing the value with a number beyond it can never fire (`check` says so). A feed",
        "marked \"(volume)\" reads the candle's volume as well as its prices: on a bar without",
        "volume (NaN, as in data without volume) the type gives no value. Every other kline type",
        "reads prices only and ignores the volume.",
        "",
    ]
    for folder in order:
        members = by_family[folder]
        lines += [f"## {family_title(folder)} ({len(members)})", "",
                  "| type | feed | parameters | outputs | warm-up | range | what it computes |",
                  "|---|---|---|---|---|---|---|"]
        lines += [row(entry) for entry in members]
        lines.append("")
    return "\n".join(lines)


def main(argv):
    from ostrel_backtest.indicators import types

    text = render(types())
    if len(argv) > 1:
        pathlib.Path(argv[1]).write_text(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main(sys.argv)
