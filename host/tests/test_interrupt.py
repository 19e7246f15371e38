"""Ctrl-C stops a long call within a fraction of a second: the run inside the engine (with or
without the interpreter lock) and a sweep on threads, whose queued work is cancelled. Each
case runs in a child process that is sent SIGINT while it is busy."""

import os
import signal
import subprocess
import sys
import textwrap
import time

import pytest

pytest.importorskip("pandas")

SETUP = """
import sys, time
import numpy as np
import pandas as pd
import ostrel_backtest
from ostrel_backtest import backtest, optimize, run

def market(n):
    rng = np.random.default_rng(3)
    close = 100 * np.cumprod(1 + rng.normal(0, 0.01, n))
    open_ = np.r_[100.0, close[:-1]]
    return pd.DataFrame({"open": open_, "high": np.maximum(open_, close) * 1.001,
                         "low": np.minimum(open_, close) * 0.999, "close": close,
                         "volume": 1000.0},
                        index=pd.date_range("2000-01-01", periods=n, freq="min"))

# Slow on purpose: a long sorted window per bar.
SPEC = {"symbol": "X", "timeframe": "1m",
        "indicators": {"med": {"type": "MedianAbsoluteDeviation", "params": [2000]},
                       "fast": {"type": "Ema", "params": [10]}},
        "entry": {"cross_above": ["fast", "med"]}, "exit": {"cross_below": ["fast", "med"]},
        "sizing": {"type": "fixed_fraction", "fraction": 0.5}}
"""

CALLS = {
    "backtest": """
df = market(2_000_000)
print("ready", flush=True)
backtest(df, SPEC)
""",
    "run": """
df = market(2_000_000)
cols = [np.ascontiguousarray(df[k].to_numpy()) for k in ("open", "high", "low", "close", "volume")]
t = (np.arange(len(df), dtype=np.int64) * 60_000)
import json
print("ready", flush=True)
run(*cols, t, json.dumps(SPEC))
""",
    "optimize": """
df = market(300_000)
print("ready", flush=True)
optimize(df, SPEC, {"indicators.fast.params[0]": list(range(5, 65))}, workers=2,
         progress=False)
""",
}


def interrupted_after(call):
    script = SETUP + textwrap.dedent("""
    try:
    {body}
    except KeyboardInterrupt:
        print("interrupted", time.monotonic(), flush=True)
        sys.exit(3)
    print("finished", flush=True)
    """).format(body=textwrap.indent(CALLS[call], "    "))
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, env=os.environ.copy())
    try:
        assert child.stdout.readline().strip() == "ready"
        time.sleep(1.0)  # well inside the call
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=60)
    finally:
        child.kill()
    assert child.returncode == 3, (out, err)
    word, at = out.split()[-2:]
    assert word == "interrupted"
    return float(at) - sent


@pytest.mark.parametrize("call", sorted(CALLS))
def test_ctrl_c_stops_the_call_within_half_a_second(call):
    assert interrupted_after(call) < 0.5
