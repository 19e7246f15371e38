"""Result.plot(): the HTML page is self-contained and works in a real browser."""

import json
import os
import shutil
import subprocess
from pathlib import Path

import numpy as np
import pytest

pd = pytest.importorskip("pandas")

import ostrel_backtest  # noqa: E402
from ostrel_backtest import backtest  # noqa: E402
from ostrel_backtest import report_html  # noqa: E402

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


def test_page_is_self_contained(result, tmp_path):
    path = result.plot(str(tmp_path / "report.html"))
    text = Path(path).read_text(encoding="utf-8")
    assert "Apache License" in text and "Lightweight Charts" in text  # the licence notice
    head, data = text.split('id="report-data">', 1)
    data = json.loads(data.split("</script>", 1)[0])
    assert len(data["trades"]) == result.metrics["num_trades"]
    assert len(data["times"]) == len(data["candles"]["close"]) == len(data["equity"]) == 600
    names = {line["name"]: line["overlay"] for line in data["indicators"]}
    assert names == {"fast": True, "slow": True, "rsi": False}
    assert text.count('<tr class="trade">') == result.metrics["num_trades"]
    for stat in ("sharpe_ann", "max_drawdown_pct", "exposure_pct"):
        assert f"<th>{stat}</th>" in text
    # No reference to anything outside the page.
    assert "src=" not in text.replace("\\u003c", "") and "<link" not in text
    without = Path(result.plot(str(tmp_path / "bare.html"), indicators=False)).read_text()
    assert '"indicators":[]' in without


def test_page_without_the_equity_curve_and_with_markup_in_labels(tmp_path):
    spec = dict(SPEC, symbol="</script><b>x")
    lean = backtest(frame(market(200)), spec, equity=False)
    text = Path(lean.plot(str(tmp_path / "lean.html"))).read_text()
    assert "</script><b>" not in text
    assert '"equity"' not in text.split('id="report-data">', 1)[1]


def test_report_in_headless_chromium(result, tmp_path):
    node = shutil.which("node")
    if node is None or not (NODE_MODULES / "playwright-core").is_dir():
        pytest.skip("node or playwright-core (fetched by the build with npm) is missing")
    browser = chromium()
    if browser is None:
        pytest.skip("Debian's chromium is not installed and could not be installed here")
    page = tmp_path / "report.html"
    result.plot(str(page))
    shot = tmp_path / "report.png"
    done = subprocess.run([node, str(SCRIPT), str(page), str(shot), str(tmp_path / "profile")],
                          capture_output=True, text=True, timeout=180,
                          env=dict(os.environ, NODE_PATH=str(NODE_MODULES), CHROMIUM=browser))
    assert done.returncode == 0, done.stderr
    seen = json.loads(done.stdout.strip().splitlines()[-1])
    trades = result.metrics["num_trades"]
    assert seen["errors"] == []
    assert seen["requests"] == []
    assert seen["entries"] == seen["exits"] == seen["trades"] == seen["rows"] == trades
    assert seen["charts"] == 4  # price, the rsi pane, equity, drawdown
    assert seen["colours"] > 5  # candles and lines were drawn
    assert shot.stat().st_size > 20_000
    try:
        from PIL import Image
    except ImportError:
        return
    pixels = np.asarray(Image.open(shot).convert("RGB"))
    assert len(np.unique(pixels.reshape(-1, 3), axis=0)) > 50
