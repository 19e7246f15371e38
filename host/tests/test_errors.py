"""What the engine refuses, said in the user's terms: check() runs the engine's own reading
and validation and finds rules that can never fire; backtest(), LiveBacktest and the sweeps
name the path in the strategy, what was found, what is allowed and what to write instead;
run_json keeps the engine's own texts."""

import concurrent.futures
import copy
import json
import warnings

import numpy as np
import pytest

from ostrel_backtest import LiveBacktest, _results, backtest, check, run_json
from ostrel_backtest.indicators import types

HOUR = 3_600_000

BASE = {
    "symbol": "X", "timeframe": "1h",
    "indicators": {"rsi": {"type": "Rsi", "params": [14]}, "fast": {"type": "Ema", "params": [3]}},
    "entry": {"gt": ["rsi", 50]}, "exit": {"lt": ["rsi", 40]},
    "sizing": {"type": "fixed_fraction", "fraction": 0.5},
}


def variant(**members):
    """BASE with members replaced (None: removed)."""
    spec = copy.deepcopy(BASE)
    for key, value in members.items():
        if value is None:
            spec.pop(key)
        else:
            spec[key] = value
    return spec


def nested(levels):
    rule = {"in_position": True}
    for _ in range(levels):
        rule = {"not": rule}
    return rule


def market(n=60):
    close = 100.0 + np.sin(np.arange(n) / 3.0) * 5.0
    return {"time": 1_600_000_000_000 + np.arange(n, dtype=np.int64) * HOUR, "open": close,
            "high": close + 1.0, "low": close - 1.0, "close": close, "volume": np.ones(n)}


def findings(strategy, **options):
    return [tuple(f) for f in check(strategy, **options)]


# ---- check(): the engine's own verdict, with a path and a suggestion ----

ENGINE_CASES = [
    (variant(sizing=None), "sizing", "the strategy has no sizing",
     'add "sizing": {"type": "fixed_fraction", "fraction": 1.0} to invest the equity'),
    (variant(sizing={"type": "fixed_fracton", "fraction": 1}), "sizing",
     "'fixed_fracton' is not a known sizing type; allowed: fixed_fraction, fixed_qty, "
     "fixed_cash, vol_target, risk_per_trade", "did you mean 'fixed_fraction'?"),
    (variant(entry={"crosses_above": ["rsi", 30]}), "entry",
     "'crosses_above' is not a known rule form; allowed: gt, lt, ge, le, eq, ne, cross_above, "
     "cross_below, between, rising, falling, all, any, not, in_position, bars_since_entry",
     "did you mean 'cross_above'?"),
    (variant(entry={"all": [{"gt": ["rsi", 1]}, {"gt": [{"price": "Close"}, 3]}]}),
     "entry.all[1].gt[0].price", '"Close" is not a price field; allowed: open, high, low, '
     "close, volume, hlc3, ohlc4", "did you mean 'close'?"),
    (variant(entry={"all": [{"gt": ["rsi", 1]}, {"gt": ["rsi", True]}]}), "entry.all[1].gt[1]",
     'true is not an operand; an operand is an indicator key (a string), a number, {"price": '
     '"close"}, {"prev": [x, n]}, or {"add"|"sub"|"mul"|"div": [a, b]}', ""),
    (variant(entry={"gt": ["rsi", {"prev": ["rsi", -1]}]}), "entry.gt[1].prev[1]",
     "-1 is not a count: counts are integers from 0 to 4294967295", ""),
    (variant(entry={"gt": ["rsi"]}), "entry.gt", "gt takes 2 values, found 1", ""),
    (variant(exit={"all": [{"gt": ["rsi", 1], "lt": ["rsi", 2]}]}), "exit.all[0]",
     "a rule is an object with exactly one key", 'write one condition per object, e.g. '
     '{"all": [{"gt": ["a", 1]}, {"lt": ["b", 2]}]}'),
    (variant(entry="gt"), "entry", "a rule form needs its operands",
     'write e.g. {"gt": ["rsi", 70]}'),
    (variant(warmup=-1), "warmup",
     "-1 is not a count: counts are integers from 0 to 4294967295", ""),
    (variant(sizing=["vol_target", 0.2]), "sizing",
     "the list form takes the type and 2 values after it, found 1",
     'or write it as an object with "type" and the named values'),
    (variant(spec_version=2), "spec_version",
     "spec_version 2 is not supported; this build reads 1..=1", "write 1 or leave it out"),
    (variant(costs={"slippage": 2}), "costs.slippage",
     'found integer `2`; costs.slippage is an object such as {"type": "fixed_bps", "bps": 2}',
     'write {"type": "fixed_bps", "bps": 2}'),
    (variant(costs={"slippage": {"type": "volume_impact"}}), "costs.slippage.coef",
     "costs.slippage has no coef", "add coef"),
    (variant(execution={"order_type": "limt"}), "execution.order_type",
     "'limt' is not a known order type; allowed: market, limit, stop, stop_limit",
     "did you mean 'limit'?"),
    (variant(sizing={"type": "risk_per_trade", "risk_pct": 1}), "sizing",
     "sizing risk_per_trade requires risk.stop_loss_pct: the position size is derived from "
     "the distance to the stop",
     "add risk.stop_loss_pct (the stop the risk is measured to), or size another way"),
    (variant(costs={"funding": True}), "costs.funding",
     "costs.funding needs a derivatives feed; without one no funding would be charged at all",
     'give backtest() feeds={"derivs": [...]}, one derivatives tick per bar, or drop funding'),
    (variant(costs={"slippage": {"type": "spread"}}), "costs.slippage",
     "costs.slippage spread needs an order-book feed; without one every fill would be priced "
     "at zero slippage",
     'give backtest() feeds={"books": [...]}, one order book per bar, or use fixed_bps'),
    (variant(indicators={"rsi": {"type": "Rsi", "params": [14], "feed": "trade"}}),
     "indicators.rsi.feed", "indicator 'rsi' (Rsi) declares feed Trade but consumes Kline",
     'write "feed": "kline" or leave feed out'),
    (variant(execution={"fill_timing": "close", "latency_bars": 1}), "execution.fill_timing",
     "fill_timing close is incompatible with latency_bars",
     'use "latency_bars": 0 or "fill_timing": "next_open"'),
    (variant(entry=nested(10_000)), "entry",
     "nested deeper than 127 levels (recursion limit exceeded)",
     "write the rule flatter: all and any take any number of members"),
]


@pytest.mark.parametrize("strategy, path, problem, suggestion", ENGINE_CASES)
def test_check_reports_what_the_engine_refuses(strategy, path, problem, suggestion):
    assert findings(strategy) == [(path, f"{path}: {problem}", suggestion)]
    if path == "entry" and "nested" in problem:
        return  # Python's writer cannot write it as text
    # the same document as text gives the same finding, with its place in that text
    (found,) = findings(json.dumps(strategy))
    assert found[0] == path and found[1].startswith(f"{path}: {problem}")


def test_check_knows_the_feeds_of_the_run():
    funding = variant(costs={"funding": True})
    assert findings(funding, feeds=["derivs"]) == []
    request = {"spec": funding, "candles": [[i * HOUR, 1, 1, 1, 1, 1] for i in range(30)],
               "derivs": [{"funding_rate": 0.0, "open_interest": 1.0, "mark_price": 1.0}] * 30}
    assert [f for f in findings(request) if f[0] != "data"] == []


def test_check_of_text_points_into_the_users_text():
    text = '{"symbol": "X",\n "timeframe": "1h", "indicators": {},\n "entry": {"gt": [' \
        '{"price": "Close"}, 1]}, "exit": {"lt": [{"price": "close"}, 1]},\n "sizing": ' \
        '{"type": "fixed_fraction", "fraction": 1}}'
    (path, message, _), = findings(text)
    # the operand is refused once read whole: the point is after the ", " that follows it
    assert path == "entry.gt[0].price" and message.endswith("(line 3 column 38)")
    # text no reader accepts still gets the engine's position
    assert findings('{"symbol": "X",\n "timeframe": ') == [
        ("", "EOF while parsing a value (line 2 column 14)", "")]


def test_undeclared_keys_leave_the_rest_of_the_validation_running():
    spec = variant(exit={"lt": ["rsx", 3]}, sizing={"type": "risk_per_trade", "risk_pct": 1})
    assert [f[0] for f in findings(spec)] == ["sizing", "exit"]


@pytest.mark.parametrize("name, key", [("a.b", "a.b"), ("a.b", "a.b.x"), ("m", "m.x.y")])
def test_check_accepts_the_names_the_engine_accepts(name, key):
    spec = variant(indicators={name: {"type": "Sma", "params": [3]}, "a": {"type": "Sma",
                                                                           "params": [3]}},
                   entry={"gt": [key, 1]}, exit={"lt": [key, 1]})
    assert _results.validate_spec(json.dumps(spec)) is None
    assert [f for f in findings(spec) if "declared" in f[1]] == []


# ---- rules that can never fire ----

NEVER_CASES = [
    (variant(entry={"all": [{"lt": ["rsi", 30]}, {"gt": ["rsi", 70]}]}), "entry.all",
     "entry.all: rsi < 30 and rsi > 70 never hold together, so it never fires",
     "did you mean any instead of all?"),
    (variant(exit={"all": [{"gt": [{"price": "close"}, 10]}, {"between": [{"price": "close"},
                                                                          1, 5]}]}),
     "exit.all", 'exit.all: {"price": "close"} > 10 and {"price": "close"} >= 1 and '
     '{"price": "close"} <= 5 never hold together, so it never fires',
     "did you mean any instead of all?"),
    (variant(entry={"all": [{"gt": ["fast", 3]}, {"gt": [3, "fast"]}]}), "entry.all",
     "entry.all: fast > 3 and fast < 3 never hold together, so it never fires",
     "did you mean any instead of all?"),
    (variant(entry={"between": ["rsi", 70, 30]}), "entry.between",
     "entry.between: the bounds are reversed (70 above 30), so it never holds",
     "write [rsi, 30, 70]"),
    (variant(entry={"gt": ["fast", "fast"]}), "entry.gt",
     "entry.gt: compares fast with itself, so it never holds",
     'compare it with another value, e.g. {"prev": [fast, 1]}'),
    (variant(exit={"any": [{"cross_above": ["fast", "fast"]}]}), "exit.any[0].cross_above",
     "exit.any[0].cross_above: compares fast with itself, so it never holds",
     'compare it with another value, e.g. {"prev": [fast, 1]}'),
    (variant(entry={"gt": ["rsi", 100]}), "entry.gt",
     "entry.gt: rsi is Rsi, whose value lies from 0 to 100: rsi > 100 never holds",
     "compare it with a value inside that range"),
    (variant(entry={"lt": [105, "rsi"]}), "entry.lt",
     "entry.lt: rsi is Rsi, whose value lies from 0 to 100: rsi > 105 never holds",
     "compare it with a value inside that range"),
    (variant(indicators={"w": {"type": "WilliamsR", "params": [14]}}, entry={"gt": ["w", 0]},
             exit={"lt": ["w", -80]}), "entry.gt",
     "entry.gt: w is WilliamsR, whose value lies from -100 to 0: w > 0 never holds",
     "compare it with a value inside that range"),
    (variant(entry={"all": [{"gt": ["rsi", 1]}, {"bars_since_entry": {"ge": 3}}]}),
     "entry.all[1].bars_since_entry",
     "entry.all[1].bars_since_entry: bars_since_entry in an entry rule never holds: entries "
     "are evaluated only while flat, when there is no entry to count from",
     "count bars since entry in the exit rule"),
    (variant(risk={"stop_loss_pct": 100}), "risk.stop_loss_pct",
     "risk.stop_loss_pct is 100: a long's stop lies 100 % below the entry, at or below a "
     "price of 0, so it never triggers for a long", "give the distance in percent: 2 means 2 %"),
]


@pytest.mark.parametrize("strategy, path, message, suggestion", NEVER_CASES)
def test_rules_that_can_never_fire(strategy, path, message, suggestion):
    assert findings(strategy) == [(path, message, suggestion)]


@pytest.mark.parametrize("rule", [
    {"all": [{"gt": ["rsi", 30]}, {"lt": ["rsi", 70]}]},
    {"all": [{"ge": ["rsi", 50]}, {"le": ["rsi", 50]}]},
    {"any": [{"lt": ["rsi", 30]}, {"gt": ["rsi", 70]}]},
    {"between": ["rsi", 30, 30]},
    {"ge": ["rsi", 100]},
    {"gt": ["fast", 1000]},                  # Ema has no range
    {"not": {"gt": ["rsi", 100]}},
    {"gt": [{"price": "close"}, {"prev": [{"price": "close"}, 1]}]},
])
def test_rules_that_can_fire_are_left_alone(rule):
    assert findings(variant(entry=rule)) == []


def test_bounded_types_state_their_range():
    ranges = {t.name: t.range for t in types()}
    assert (ranges["Rsi"], ranges["WilliamsR"], ranges["Cmo"]) == \
        ((0.0, 100.0), (-100.0, 0.0), (-100.0, 100.0))
    assert ranges["Ema"] is None


# ---- sizing above the cash ----

SIZING_CASES = [
    (variant(sizing={"type": "fixed_fraction", "fraction": 95}), {}, "sizing.fraction",
     "sizing.fraction is 95: 95 times the equity; without risk.max_leverage a position is "
     "capped at 1 times the equity, so every entry invests the whole equity instead",
     "fixed_fraction is a plain fraction (0.95 for 95 %); to invest more than the equity, set "
     "risk.max_leverage"),
    (variant(sizing={"type": "fixed_cash", "cash": 50000}), {}, "sizing.cash",
     "sizing.cash is 50000, 5 times the capital of 10000; without risk.max_leverage a "
     "position is capped at 1 times the equity, so every entry invests the whole equity "
     "instead", "to invest more than the equity, set risk.max_leverage"),
    (variant(sizing={"type": "fixed_qty", "qty": 200}), {"data": market()}, "sizing.qty",
     "sizing.qty is 200: at the first close (100) 2 times the capital of 10000; without "
     "risk.max_leverage a position is capped at 1 times the equity, so every entry invests "
     "the whole equity instead", "to invest more than the equity, set risk.max_leverage"),
    (variant(sizing={"type": "fixed_fraction", "fraction": 5}, risk={"max_leverage": 3}), {},
     "sizing.fraction", "sizing.fraction is 5: 5 times the equity; risk.max_leverage 3 caps a "
     "position at 3 times the equity, so every entry is cut to that",
     "raise risk.max_leverage or size below it"),
]


@pytest.mark.parametrize("strategy, options, path, message, suggestion", SIZING_CASES)
def test_sizing_above_the_cash_is_explained(strategy, options, path, message, suggestion):
    assert [f for f in findings(strategy, **options) if f[0] != "data"] == \
        [(path, message, suggestion)]


@pytest.mark.parametrize("sizing, options", [
    ({"type": "fixed_fraction", "fraction": 1.0}, {}),
    ({"type": "fixed_cash", "cash": 50000}, {"capital": 100000}),
    ({"type": "fixed_qty", "qty": 50}, {"data": market()}),
    ({"type": "fixed_qty", "qty": 1e9}, {}),  # no price to weigh it by
])
def test_sizing_within_the_cash_is_left_alone(sizing, options):
    assert [f for f in findings(variant(sizing=sizing), **options) if f[0] != "data"] == []


# ---- backtest(), LiveBacktest: errors in the user's words ----

RUN_CASES = [
    (variant(entry={"all": [{"gt": ["rsi", 1]}, {"gt": ["rsi", True]}]}), {},
     'invalid strategy spec: entry.all[1].gt[1]: true is not an operand; an operand is an '
     'indicator key (a string), a number, {"price": "close"}, {"prev": [x, n]}, or '
     '{"add"|"sub"|"mul"|"div": [a, b]}'),
    (variant(costs={"slippage": "spread"}), {},
     'invalid strategy spec: costs.slippage: found string "spread"; costs.slippage is an '
     'object such as {"type": "fixed_bps", "bps": 2}'),
    (variant(costs={"funding": True}), {},
     'missing feed: costs.funding: costs.funding needs a derivatives feed; without one no '
     'funding would be charged at all; give backtest() feeds={"derivs": [...]}, one '
     'derivatives tick per bar, or drop funding'),
    (variant(indicators={"rsi": {"type": "Rsi", "params": [1e9]}}), {},
     "indicators.rsi: invalid parameters for indicator Rsi: invalid period: period exceeds "
     "the maximum supported window length (16777216 bars)"),
    (variant(indicators={"rsi": {"type": "Bollinger", "params": [20]}}), {},
     "indicators.rsi: invalid parameters for indicator BollingerBands: missing parameter #1 "
     "(multiplier)"),
    (variant(entry=nested(10_000)), {},
     "invalid strategy spec: entry: nested deeper than 127 levels (recursion limit exceeded); "
     "write the rule flatter: all and any take any number of members"),
    (variant(risk={"stop_loss_pct": float("nan")}), {},
     "invalid strategy spec: risk.stop_loss_pct: nan is not a number JSON can hold; give a "
     "finite number"),
    (variant(costs={"funding": True}), {"feeds": {"derivs": [{"funding_rate": "x"}] * 60}},
     'invalid feed data: derivs[0].funding_rate: invalid type: string "x", expected f64'),
]


@pytest.mark.parametrize("strategy, options, message", RUN_CASES)
def test_backtest_errors_name_the_path(strategy, options, message):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        with pytest.raises(ValueError) as info:
            backtest(market(), strategy, **options)
    assert str(info.value) == message
    assert " line " not in message  # the package wrote that text, not the user


def test_text_keeps_its_position_and_run_json_its_engine_text():
    spec = variant(entry={"gt": [{"price": "Close"}, 1]})
    text = json.dumps(spec, indent=1)
    with pytest.raises(ValueError) as info:
        backtest(market(), text)
    assert str(info.value).startswith("invalid strategy spec: entry.gt[0].price: ")
    _, _, _, line, column = _results.validate_spec(text)
    assert line > 1 and f"(line {line} column {column})" in str(info.value)
    request = json.dumps({"spec": spec, "candles": [[0, 1, 1, 1, 1, 1]]})
    with pytest.raises(ValueError, match=r"^invalid strategy spec: data did not match any "
                                         r"variant of untagged enum Operand at line 1 column"):
        run_json(request)


DEEP_TEXT = '{"symbol": "X", "entry": ' + '{"not": ' * 10_000


@pytest.mark.parametrize("make", [lambda s: backtest(market(), s), LiveBacktest])
@pytest.mark.parametrize("strategy", [variant(entry=nested(10_000)), DEEP_TEXT])
def test_deep_nesting_is_a_clear_error(make, strategy):
    with pytest.raises(ValueError, match=r"nested deeper than 127 levels \(recursion limit "
                                         r"exceeded\)"):
        make(strategy)


@pytest.mark.parametrize("text", [DEEP_TEXT, json.dumps(variant(entry=nested(600)))])
def test_deep_nesting_in_check(text):
    # the second one Python's reader reads, but not the engine's
    (path, message, _), = findings(text)
    assert path == "entry" or path == ""
    assert "nested deeper than 127 levels (recursion limit exceeded)" in message


DUPLICATE = json.dumps(BASE).replace('"rsi": {', '"rsi": {"type": "Sma", "params": [3]}, '
                                                 '"rsi": {', 1)


def test_duplicate_indicator_names_in_text():
    message = ("indicator name 'rsi' declared more than once; only the last declaration would "
               "count")
    assert findings(DUPLICATE) == [("indicators", message, "give each indicator its own name")]
    for make in (lambda: backtest(market(), DUPLICATE), lambda: LiveBacktest(DUPLICATE)):
        with pytest.raises(ValueError, match=f"^invalid strategy spec: indicators: {message}"):
            make()
    request = '{"spec": ' + DUPLICATE + ', "candles": [[0, 1, 1, 1, 1, 1]]}'
    assert json.loads(run_json(request))["symbol"] == "X"  # the engine's reading is unchanged


# ---- the binding ----

def test_validate_spec_hands_back_the_first_failure():
    good = json.dumps(BASE)
    assert _results.validate_spec(good) is None
    assert _results.validate_spec('{\n"symbol": 5}') == (
        "reading", "invalid type: integer `5`, expected a string", 13, 2, 11)
    assert _results.validate_spec(json.dumps(variant(exit={"lt": ["nope", 1]}))) == (
        "undeclared", "nope", None, None, None)
    funding = json.dumps(variant(costs={"funding": True}))
    assert _results.validate_spec(funding)[0] == "feeds"
    assert _results.validate_spec(funding, derivs=True) is None


# ---- sweeps ----

pd = pytest.importorskip("pandas")


def sweep_errors():
    from ostrel_backtest import backtest_many, optimize

    data = pd.DataFrame(market())
    grid = {"indicators.rsi.params[0]": [3, 4]}
    yield (lambda: optimize(data, BASE, {"indicator.rsi.params[0]": [3, 4]}, progress=False),
           "grid path 'indicator.rsi.params[0]': the strategy has no 'indicator' there; did "
           "you mean 'indicators'?")
    yield (lambda: optimize(data, BASE, {"risk.stop.x[0]": [3]}, progress=False),
           "grid path 'risk.stop.x[0]': the strategy has no 'risk' there (it has symbol, "
           "timeframe, indicators, entry, exit, sizing)")
    yield (lambda: optimize(data, BASE, grid, maximize="sharp", progress=False),
           "maximize: no statistic 'sharp'; did you mean 'sharpe'? The names")
    yield (lambda: optimize(data, BASE, grid, progress=False).heatmap(
        "indicators.rsi.params[0]", "indicators.rsi.params[0]"),
        "heatmap needs two different paths of the grid, got 'indicators.rsi.params[0]' twice")
    shuffled = data.assign(time=data["time"].values[::-1])
    yield (lambda: backtest_many({"A": data, "B": shuffled}, BASE, progress=False, workers=1),
           "B: row 1: time")
    bad = variant(indicators={"rsi": {"type": "Rsi", "params": [0]}})
    yield (lambda: backtest_many({"A": data}, bad, progress=False, workers=1),
           "A: indicators.rsi: invalid parameters for indicator Rsi")


@pytest.mark.parametrize("call, start", list(sweep_errors()))
def test_sweep_errors_say_what_is_wrong(call, start):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        with pytest.raises(ValueError) as info:
            call()
    assert str(info.value).startswith(start)


def test_a_cluster_without_workers_is_said_in_words():
    from ostrel_backtest import backtest_many

    class Lost:
        def result(self):
            raise concurrent.futures.CancelledError()

    class Client:
        cancelled = None

        def submit(self, *args, **kwargs):
            return Lost()

        def cancel(self, futures):
            Client.cancelled = futures

    with pytest.raises(RuntimeError, match="every worker that could run it was lost"):
        backtest_many({"A": pd.DataFrame(market())}, BASE, client=Client(), progress=False)
    assert len(Client.cancelled) == 1  # what was left on the cluster is cancelled
