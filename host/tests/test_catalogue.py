"""The catalogue: types() names every parameter, the generated docs stay current,
and an unknown type's error suggests close names."""

import importlib.util
import json
import math
import pathlib
import re

import pytest

from conftest import BARS, columns, spec_json
from ostrel_backtest import StreamingBacktest, run, run_json
from ostrel_backtest.indicators import Indicator, types

ROOT = pathlib.Path(__file__).resolve().parents[2]


def load_catalogue_tool():
    spec = importlib.util.spec_from_file_location("indicator_catalogue",
                                                  ROOT / "tools" / "indicator_catalogue.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def test_committed_catalogue_is_what_the_registry_produces():
    expected = load_catalogue_tool().render(types())
    committed = (ROOT / "docs" / "indicators.md").read_text()
    assert committed == expected, "docs/indicators.md is stale: run `make catalogue`"


def test_readme_states_the_built_count():
    readme = (ROOT / "README.md").read_text()
    match = re.search(r"(\d+) indicator types are built", readme)
    assert match and int(match.group(1)) == len(types())


def test_types_carry_names_summary_and_warmup():
    by_name = {t.name: t for t in types()}
    kama = by_name["Kama"]
    assert kama.param_names == ("efficiency", "fast", "slow")
    assert kama.params == ("positive integer",) * 3
    assert kama.warmup == "efficiency + 1"
    assert kama.summary.startswith("Adaptive average")
    assert by_name["Alligator"].outputs == ("jaw", "teeth", "lips")
    assert by_name["Jma"].params == ("positive integer", "real", "u32")
    for t in by_name.values():
        assert len(t.param_names) == len(t.params) and t.summary and t.warmup, t.name
    # The volume readers: candle types only, the volume-weighted and the
    # flow types among them, never a type of prices alone.
    readers = {t.name for t in by_name.values() if t.reads_volume}
    assert {"Obv", "Vwap", "Mfi", "ValueArea"} <= readers
    assert not readers & {"Atr", "Adx", "Stochastic", "Sma", "VolumeProfile", "Wad"}
    assert all(by_name[name].feed == "kline" for name in readers)


@pytest.mark.parametrize("args, shown", [
    (("Kama", [10, 2, 30]), "Indicator('Kama', efficiency=10, fast=2, slow=30)"),
    (("T3", [5, 0.7]), "Indicator('T3', n=5, v=0.7)"),
    (("Sma", [20.0]), "Indicator('Sma', n=20)"),
    (("Jma", [7, -50, 2]), "Indicator('Jma', n=7, phase=-50.0, power=2)"),
])
def test_repr_names_the_parameters(args, shown):
    assert repr(Indicator(*args)) == shown


def notes(excinfo):
    return getattr(excinfo.value, "__notes__", [])


@pytest.mark.parametrize("name, note", [
    ("EMA", "did you mean 'Ema'?"),
    ("ema", "did you mean 'Ema'?"),
    ("Kamma", "did you mean 'Kama'?"),
    ("Tma", "did you mean 'Ema', 'Hma' or 'Jma'?"),
    ("Xyzzy", None),
])
def test_unknown_type_keeps_its_text_and_suggests_close_names(name, note):
    spec = spec_json(indicators={"x": {"type": name, "params": [3]}})
    o, h, l, c, v, t = columns()
    calls = [
        lambda: Indicator(name, [3]),
        lambda: run(o, h, l, c, v, t, spec),
        lambda: run_json(json.dumps({"candles": [list(bar) for bar in BARS],
                                     "spec": json.loads(spec)})),
        lambda: StreamingBacktest(spec),
    ]
    for call in calls:
        with pytest.raises(ValueError) as excinfo:
            call()
        assert str(excinfo.value) == f"unknown indicator type: {name}"
        assert notes(excinfo) == ([note] if note else [])


def usual_params():
    """The parameters the indicator benchmark runs each type with."""
    source = (ROOT / "bench" / "bench_indicators.cpp").read_text()
    return {name: [float(x) for x in params.split(",") if x.strip()]
            for name, params in re.findall(r'\{"(\w+)", \{([^}]*)\}\}', source)}


def test_warmup_texts_agree_with_the_types():
    # Each catalogue warm-up text, evaluated at the type's usual parameters,
    # is the warm-up the built type reports.
    functions = {"max": max, "min": min, "sqrt": math.sqrt, "floor": math.floor,
                 "ceil": math.ceil, "round": lambda x: math.floor(x + 0.5)}
    usual = usual_params()
    for t in types():
        params = usual[t.name]
        values = {name: (p if kind == "real" else int(p))
                  for name, kind, p in zip(t.param_names, t.params, params)}
        stated = eval(t.warmup, {"__builtins__": {}}, {**functions, **values})
        assert int(stated) == Indicator(t.name, params).warmup_period, (t.name, t.warmup)
