import json
import os
import subprocess
import sys

import pytest

from conftest import BARS, spec_json


def cli(*args, stdin=None):
    return subprocess.run([sys.executable, "-m", "ostrel_backtest", *args], input=stdin,
                          capture_output=True, text=True, env=os.environ)


@pytest.fixture
def request_file(tmp_path):
    path = tmp_path / "request.json"
    path.write_text(json.dumps({"spec": json.loads(spec_json()),
                                "candles": [list(b) for b in BARS]}))
    return path


def test_run_prints_the_report(request_file):
    done = cli("run", str(request_file))
    assert done.returncode == 0, done.stderr
    from ostrel_backtest import run_json
    assert done.stdout == run_json(request_file.read_text()) + "\n"


def test_output_file_and_summary(request_file, tmp_path):
    out = tmp_path / "report.json"
    done = cli("run", str(request_file), "-o", str(out), "--summary")
    assert done.returncode == 0, done.stderr
    report = json.loads(out.read_text())
    assert report["metrics"]["num_trades"] == 1
    assert "Sharpe" in done.stdout and "Last 1 of 1 trades:" in done.stdout
    assert "end" in done.stdout.splitlines()[-1]


def test_stdin(request_file):
    done = cli("run", "-", stdin=request_file.read_text())
    assert done.returncode == 0 and json.loads(done.stdout)["schema_version"] == 1


@pytest.mark.parametrize("args, stdin, status, text", [
    (["run", "no/such/file.json"], None, 1, "error: cannot read no/such/file.json"),
    (["run", "-"], "{", 1, "error: invalid strategy spec: EOF while parsing an object at line 1 column 1"),
    (["run"], None, 2, "usage:"),
    (["walk", "x.json"], None, 2, "usage:"),
    ([], None, 2, "usage:"),
])
def test_failures_go_to_stderr(args, stdin, status, text):
    done = cli(*args, stdin=stdin)
    assert done.returncode == status
    assert done.stdout == ""
    assert text in done.stderr


def test_run_csv_with_strategy_summary_and_html(tmp_path):
    hour = 3_600_000
    lines = ["Time,Open,High,Low,Close,Volume"]
    for k in range(60):
        c = 100 + (k % 20) - (10 if k % 40 >= 20 else 0)
        # dates for the first half, milliseconds for the second: both are read as UTC
        t = f"2024-03-01T{k:02d}:00:00" if k < 24 else str(1709251200000 + k * hour)
        lines.append(f"{t},{c},{c + 1},{c - 1},{c},10")
    csv_path = tmp_path / "candles.csv"
    csv_path.write_text("\n".join(lines) + "\n")
    strategy = tmp_path / "strategy.json"
    strategy.write_text(spec_json(entry={"gt": [{"price": "close"}, 105]},
                                  exit={"lt": [{"price": "close"}, 95]}))
    html = tmp_path / "report.html"
    done = cli("run", "--csv", str(csv_path), "--strategy", str(strategy), "--html", str(html),
               "--summary")
    assert done.returncode == 0, done.stderr
    assert "2024-03-01 00:00:00 to 2024-03-03 11:00:00 UTC" in done.stdout
    assert "entry_time (UTC)" in done.stdout and "2024-03-01 07:00:00" in done.stdout
    assert "1709" not in done.stdout  # no raw milliseconds
    assert html.read_text().startswith("<!DOCTYPE html>")

    full = cli("run", "--csv", str(csv_path), "--strategy", str(strategy))
    assert full.returncode == 0, full.stderr
    report = json.loads(full.stdout)
    assert report["equity"][0]["time"] == 1709251200000 and len(report["equity"]) == 60


@pytest.mark.parametrize("args, status, message", [
    (["run", "--csv", "x.csv"], 2, "both --csv and --strategy"),
    (["run"], 2, "run needs REQUEST.json"),
    (["run", "--csv", "{dir}/bad.csv", "--strategy", "{dir}/s.json"], 1, "bad.csv line 3"),
    (["run", "--csv", "{dir}/unsorted.csv", "--strategy", "{dir}/s.json"], 1,
     "unsorted.csv line 3: column 'time': 2024-03-01 00:00:00 UTC does not follow line 2 "
     "(2024-03-01 01:00:00 UTC); times must increase"),
])
def test_run_csv_errors(tmp_path, args, status, message):
    (tmp_path / "bad.csv").write_text("time,open,high,low,close,volume\n"
                                      "1709251200000,1,1,1,1,1\n1709254800000,1,x,1,1,1\n")
    (tmp_path / "unsorted.csv").write_text("time,open,high,low,close,volume\n"
                                           "1709254800000,1,1,1,1,1\n1709251200000,1,1,1,1,1\n")
    (tmp_path / "s.json").write_text(spec_json())
    done = cli(*[a.format(dir=tmp_path) for a in args])
    assert done.returncode == status
    assert message in done.stderr
