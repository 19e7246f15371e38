"""Result.plot(): the HTML page is self-contained and works in a real browser."""

import base64
import json
import os
import shutil
import subprocess
import zlib
from pathlib import Path

import numpy as np
import pytest

pd = pytest.importorskip("pandas")

import ostrel_backtest  # noqa: E402
from ostrel_backtest import backtest  # noqa: E402

from test_results import SPEC, frame, market  # noqa: E402

SCRIPT = Path(__file__).parent / "js" / "open_report.js"
# The build fetches the browser driver beside the charting library: <build>/js/node_modules.
NODE_MODULES = Path(ostrel_backtest.__file__).resolve().parents[2] / "js" / "node_modules"


def chromium():
    """The path of Debian's chromium, installed when missing and possible; None otherwise."""
    found = shutil.which("chromium")
    if found is None and os.geteuid() == 0 and shutil.which("apt-get"):
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        subprocess.run(["apt-get", "install", "-y", "-qq", "chromium"], env=env,
                       capture_output=True, timeout=900)
        found = shutil.which("chromium")
    return found


@pytest.fixture(scope="module")
def result():
    spec = dict(SPEC, indicators=dict(SPEC["indicators"],
                                      rsi={"type": "Rsi", "params": [14]}))
    return backtest(frame(market(600)), spec)


def page_data(text):
    return json.loads(text.split('id="report-data">', 1)[1].split("</script>", 1)[0])


def unpacked(packed):
    raw = zlib.decompress(base64.b64decode(packed["z"]))
    if packed["s"]:
        raw = np.frombuffer(raw, np.uint8).reshape(8, -1).T.tobytes()
    return np.frombuffer(raw, "<f8")


def test_page_is_self_contained(result, tmp_path):
    path = result.plot(str(tmp_path / "report.html"))
    text = Path(path).read_text(encoding="utf-8")
    assert "Apache License" in text and "Lightweight Charts" in text  # the licence notice
    data = page_data(text)
    assert len(data["trades"]) == result.metrics["num_trades"]
    arrays = {k: unpacked(v) for k, v in data["arrays"].items()}
    c = result._candles
    for k in ("open", "high", "low", "close"):
        assert arrays[k].tobytes() == c[k].tobytes()  # every bit of every value
    assert arrays["time"].tolist() == (c["time"] / 1000).tolist()
    assert arrays["equity"].tobytes() == result.equity["equity"].to_numpy().tobytes()
    assert [s["label"] for s in data["overlays"]] == ["fast", "slow"]
    assert [p["name"] for p in data["panes"]] == ["rsi"]
    assert text.count('<tr class="trade">') == result.metrics["num_trades"]
    for stat in ("sharpe_ann", "max_drawdown_pct", "exposure_pct"):
        assert f"<th>{stat}</th>" in text
    final = result.stats["equity_final"]
    assert f"initial capital 10,000.00 &middot; final equity {final:,.2f}<" in text
    # No reference to anything outside the page.
    assert "src=" not in text.replace("\\u003c", "") and "<link" not in text
    without = page_data(Path(result.plot(str(tmp_path / "bare.html"),
                                         indicators=False)).read_text())
    assert without["overlays"] == without["panes"] == []


def test_page_without_the_equity_curve_and_with_markup_in_labels(tmp_path):
    spec = dict(SPEC, symbol="</script><b>x")
    lean = backtest(frame(market(200)), spec, equity=False)
    text = Path(lean.plot(str(tmp_path / "lean.html"))).read_text()
    assert "</script><b>" not in text
    data = page_data(text)
    assert data["equity"] is False and "equity" not in data["arrays"]


# ---- in a browser ----

LONG = 6000  # bars: several to a bucket in the whole-run view of a 1400-pixel window
ZOOM = (3000, 3100)  # the bars the browser zooms to


@pytest.fixture(scope="module")
def long_run():
    """Always in the market (no stop), so that the last trade is closed by the end of the
    data; prices of two decimals as quotes have, a MACD and an oscillator."""
    m = market(LONG)
    for k in ("open", "high", "low", "close"):
        m[k] = np.round(m[k], 2)
    spec = {k: v for k, v in SPEC.items() if k != "risk"}
    spec["indicators"] = dict(SPEC["indicators"], rsi={"type": "Rsi", "params": [14]},
                              macd={"type": "Macd", "params": [12, 26, 9]})
    return backtest(frame(m), spec)


@pytest.fixture(scope="module")
def seen(long_run, tmp_path_factory):
    """What headless Chromium shows of the long run's page, as it opens and after zooming
    to the bars ZOOM."""
    node = shutil.which("node")
    if node is None or not (NODE_MODULES / "playwright-core").is_dir():
        pytest.skip("node or playwright-core (fetched by the build with npm) is missing")
    browser = chromium()
    if browser is None:
        pytest.skip("Debian's chromium is not installed and could not be installed here")
    folder = tmp_path_factory.mktemp("browser")
    page = folder / "report.html"
    long_run.plot(str(page))
    times = long_run._candles["time"] // 1000
    done = subprocess.run([node, str(SCRIPT), str(page), str(folder / "report.png"),
                           str(folder / "profile"), *(str(times[i]) for i in ZOOM)],
                          capture_output=True, text=True, timeout=300,
                          env=dict(os.environ, NODE_PATH=str(NODE_MODULES), CHROMIUM=browser))
    assert done.returncode == 0, done.stderr
    found = json.loads(done.stdout.strip().splitlines()[-1])
    found["screenshot"] = folder / "report.png"
    return found


def test_report_in_headless_chromium(long_run, seen):
    trades = long_run.metrics["num_trades"]
    assert seen["errors"] == []
    assert seen["requests"] == []
    assert seen["initial"]["entries"] == seen["initial"]["exits"] == trades
    assert seen["trades"] == seen["rows"] == trades
    assert seen["charts"] == 5  # price, rsi, macd, equity, drawdown
    assert seen["colours"] > 5  # candles and lines were drawn
    shot = seen["screenshot"]
    assert shot.stat().st_size > 20_000
    try:
        from PIL import Image
    except ImportError:
        return
    pixels = np.asarray(Image.open(shot).convert("RGB"))
    assert len(np.unique(pixels.reshape(-1, 3), axis=0)) > 50


def test_macd_lines_and_histogram_share_one_pane(seen):
    charts = {}
    for s in seen["series"]:
        charts.setdefault(s["chart"], []).append((s["title"], s["type"]))
    assert [("rsi", "Line")] in charts.values()
    assert [("macd.macd", "Line"), ("macd.signal", "Line"),
            ("macd.histogram", "Histogram")] in charts.values()
    assert charts[0][1:] == [("fast", "Line"), ("slow", "Line")]


def test_view_opens_on_the_whole_run_with_room_for_the_end_label(long_run, seen):
    assert long_run.trades["exit_reason"].iloc[-1] == "end"
    first = seen["initial"]
    assert (first["view"]["a"], first["view"]["b"]) == (0, LONG)
    assert first["range"]["from"] <= 0 and first["range"]["to"] >= first["slots"] - 1
    [label] = first["lastLabels"]
    assert label["text"] == "end" and label["room"] >= label["halfWidth"]


def candle(c, i, j):
    """The OHLC candle of the bars [i, j), as the page shows it."""
    return {"time": int(c["time"][i] // 1000), "open": c["open"][i],
            "high": c["high"][i:j].max(), "low": c["low"][i:j].min(),
            "close": c["close"][j - 1]}


def test_overview_buckets_the_bars_and_zooming_shows_every_bar(long_run, seen):
    c = long_run._candles
    first = seen["initial"]
    k = first["view"]["k"]
    assert k > 1 and first["slots"] == -(-LONG // k) <= first["plotWidth"]
    assert first["first"] == candle(c, 0, k)
    assert first["last"] == candle(c, (first["slots"] - 1) * k, LONG)
    zoomed = seen["zoomed"]
    assert zoomed["view"]["k"] == 1
    bars = zoomed["visible"]
    start = int(np.searchsorted(c["time"] // 1000, bars[0]["time"]))
    assert abs(start - ZOOM[0]) <= k and abs(len(bars) - (ZOOM[1] - ZOOM[0])) <= k
    assert bars == [candle(c, i, i + 1) for i in range(start, start + len(bars))]
