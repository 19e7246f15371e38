"""Assembles the seed corpora of the fuzz targets from the tests' own documents.

    python3 fuzz/seed_corpora.py OUT

writes OUT/documents, OUT/step_request and OUT/market_records (fuzz_indicators takes its
seeds from the indicator_seeds program), and OUT/json.dict, the tokens of the JSON targets:
the keys and names the readers know, the registered type names and a few literals. The documents come from:
  - the JSON texts in the C++ tests (raw string literals of backtest/tests);
  - the JSON texts and literal dicts in the Python tests (host/tests);
  - the seeded strategies and markets of test_report_digests.py, as run requests, specs,
    step requests and single feed records.
A text is given to every target it could reach; fragments that are not whole documents
go to the readers too, for their error paths.
"""
import ast
import hashlib
import json
import pathlib
import random
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TARGETS = ("documents", "step_request", "market_records")
RECORD_KEYS = {"time", "open", "funding_rate", "price", "bids", "members", "change"}
STEP_SEPARATOR = "\0"
MAX_BYTES = 16384  # the -max_len of make fuzz


def cpp_raw_strings():
    for path in sorted((ROOT / "backtest" / "tests").glob("*.[ch]pp")):
        for m in re.finditer(r'R"([^(]*)\((.*?)\)\1"', path.read_text(), re.S):
            yield m.group(2)


def python_texts():
    for path in sorted((ROOT / "host" / "tests").glob("*.py")):
        tree = ast.parse(path.read_text())
        for node in ast.walk(tree):
            if isinstance(node, ast.Constant) and isinstance(node.value, str):
                if node.value.lstrip()[:1] in ("{", "["):
                    yield node.value
            elif isinstance(node, (ast.Dict, ast.List)):
                try:
                    value = ast.literal_eval(node)
                except (ValueError, SyntaxError, TypeError, RecursionError):
                    continue
                if value:
                    try:
                        yield json.dumps(value)
                    except (TypeError, ValueError):
                        continue


def digest_generators():
    """strategy() and market() of test_report_digests.py, without its module imports."""
    path = ROOT / "host" / "tests" / "test_report_digests.py"
    tree = ast.parse(path.read_text())
    keep = [n for n in tree.body
            if isinstance(n, (ast.FunctionDef, ast.Assign))
            and not (isinstance(n, ast.FunctionDef) and n.name.startswith("test_"))]
    names = {"random": random, "json": json, "pathlib": pathlib, "__file__": str(path)}
    exec(compile(ast.Module(body=keep, type_ignores=[]), str(path), "exec"), names)
    return names["strategy"], names["market"]


def seeded_documents(count=24, bars=24):
    strategy, market = digest_generators()
    for seed in range(count):
        spec = strategy(seed)
        candles, derivs, books = market(seed, bars)
        request = {"spec": spec, "candles": candles, "capital": 10000.0 + 37 * seed,
                   "derivs": derivs, "books": books}
        yield "documents", json.dumps(request)
        yield "documents", json.dumps(spec, indent=1)
        steps = []
        for k, candle in enumerate(candles[:12]):
            feeds = {"deriv": derivs[k], "orderbook": books[k],
                     "trades": [{"price": candle[4], "size": 1.0, "side": "buy"}]}
            if k % 3 == 0:
                feeds["cross_section"] = {"members": [{"change": 0.01, "volume": 5.0}]}
                feeds["reference"] = candle[4] / 2
            steps.append(json.dumps({"candle": candle, "feeds": feeds}))
        yield "step_request", STEP_SEPARATOR.join([json.dumps(spec)] + steps)
        if seed < 4:
            for record in (candles[0], derivs[0], books[0], books[0]["bids"][0]):
                yield "market_records", json.dumps(record)


LITERALS = ["true", "false", "null", "1e308", "-1e400", "1e-400", "18446744073709551616",
            "-9223372036854775809", "0.5", "16777216", "\\u0000", "\\ud800"]


def dictionary():
    names = set()
    for path in sorted((ROOT / "backtest" / "src").glob("*/*.cpp")):
        names.update(re.findall(r'"([a-z_]{2,})"', path.read_text()))
    types = re.findall(r'^    \{"([A-Za-z0-9]+)",', (ROOT / "indicators" / "src" / "registry.cpp")
                       .read_text(), re.M)
    tokens = ['"%s"' % name for name in sorted(names) + types] + LITERALS
    return "".join('"%s"\n' % t.replace("\\", "\\\\").replace('"', '\\"') for t in tokens)


def targets_of(text):
    """The targets a test text may reach, by what it reads as."""
    try:
        value = json.loads(text)
    except ValueError:
        return ("documents", "market_records")
    if isinstance(value, dict) and "candle" in value:
        return ("step_request",)
    if isinstance(value, dict) and ("spec" in value or "entry" in value or "symbol" in value):
        return ("documents",)
    if isinstance(value, dict) and RECORD_KEYS & value.keys():
        return ("market_records",)
    if isinstance(value, list):
        return ("market_records", "documents")
    return ("documents",)


def main(out):
    out = pathlib.Path(out)
    for target in TARGETS:
        (out / target).mkdir(parents=True, exist_ok=True)
    written = dict.fromkeys(TARGETS, 0)

    def write(target, text):
        if target == "step_request" and STEP_SEPARATOR not in text:
            text = STEP_SEPARATOR + text  # a step request alone, after the default spec
        data = text.encode()
        if len(data) > MAX_BYTES:
            return
        path = out / target / hashlib.sha1(data).hexdigest()
        written[target] += not path.exists()
        path.write_bytes(data)

    for text in list(cpp_raw_strings()) + list(python_texts()):
        for target in targets_of(text):
            write(target, text)
    for target, text in seeded_documents():
        write(target, text)
    (out / "json.dict").write_text(dictionary())
    print(" ".join("%s: %d" % item for item in written.items()))


if __name__ == "__main__":
    main(sys.argv[1])
