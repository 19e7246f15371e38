"""The HTML report of a Result: one self-contained page (the charting library and the data
inlined, no network access) with candlesticks and the trades' entries and exits, the
strategy's indicators, the equity curve, the drawdown, the statistics and the trades.

The charting library is fetched with npm by the build and copied beside this file
(js/lightweight-charts.standalone.production.js with its LICENSE); its licence notice is
kept in every page.
"""

import html
import json
import math
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
LIBRARY = os.path.join(HERE, "js", "lightweight-charts.standalone.production.js")
LICENSE = os.path.join(HERE, "js", "LICENSE")

# An indicator whose typical distance from the close is at most this fraction of the close
# lives on the price scale (moving averages, bands, stops) and is drawn over the candles;
# others (oscillators, volumes, ratios) get a pane of their own.
OVERLAY_DISTANCE = 0.25


def _library():
    try:
        with open(LIBRARY, encoding="utf-8") as f:
            code = f.read()
        with open(LICENSE, encoding="utf-8") as f:
            notice = f.read()
    except OSError:
        raise RuntimeError(f"the charting library is missing ({LIBRARY}): build the package "
                           "with npm available (make build fetches it)") from None
    return code, notice


def _series(values):
    """The values of every bar, None where a value is not finite (a gap in the chart: every
    chart keeps one point per bar, so that their zoom and pan stay aligned)."""
    values = np.asarray(values, dtype=np.float64)
    return [v if math.isfinite(v) else None for v in values.tolist()]


def _indicator_lines(result):
    """(name, values) of every component of the strategy's candle-fed indicators."""
    from .indicators import compute

    spec = result._spec or {}
    declared = spec.get("indicators")
    if not isinstance(declared, dict):
        return []
    c = result._candles
    lines = []
    for name, decl in declared.items():
        if not isinstance(decl, dict) or decl.get("feed", "kline") != "kline":
            continue
        try:
            columns = compute(decl.get("type"), decl.get("params", []), open=c["open"],
                              high=c["high"], low=c["low"], close=c["close"],
                              volume=c["volume"], time=c["time"])
        except (ValueError, TypeError):
            continue  # an indicator needing a side feed, or one the engine refused
        outputs = list(columns.items())
        if len(outputs) > 1:
            outputs = [(k, v) for k, v in outputs if k != "value"]
        for component, values in outputs:
            label = name if component == "value" else f"{name}.{component}"
            lines.append((label, values))
    placed = []
    for label, values in lines:
        both = np.isfinite(values) & np.isfinite(c["close"]) & (c["close"] != 0)
        distance = np.abs(values[both] - c["close"][both]) / np.abs(c["close"][both])
        overlay = bool(len(distance)) and float(np.median(distance)) <= OVERLAY_DISTANCE
        placed.append({"name": label, "overlay": overlay, "data": _series(values)})
    return placed


def _cell(value):
    if value is None:
        return ""
    if isinstance(value, float):
        if math.isnan(value):
            return ""
        return f"{value:,.4f}" if abs(value) < 1e6 else f"{value:,.0f}"
    if isinstance(value, (np.floating,)):
        return _cell(float(value))
    text = str(value)
    if text in ("NaT", "nan"):
        return ""
    return text.replace("+00:00", "")


def _page_data(result, indicators):
    c = result._candles
    times_s = (c["time"].astype(np.float64) / 1000.0).tolist()
    candles = {k: _series(c[k]) for k in ("open", "high", "low", "close")}
    t = result._raw["trades"]
    reasons = result._raw_reasons()
    trades = [{"entry": et / 1000.0, "exit": xt / 1000.0, "short": q < 0,
               "entry_price": ep, "exit_price": xp, "pnl": p, "reason": r}
              for et, xt, q, ep, xp, p, r in zip(
                  t["entry_time"].tolist(), t["exit_time"].tolist(), t["qty"].tolist(),
                  t["entry_price"].tolist(), t["exit_price"].tolist(), t["pnl"].tolist(),
                  reasons)]
    data = {"times": times_s, "candles": candles, "trades": trades,
            "indicators": _indicator_lines(result) if indicators else []}
    if result.has_equity:
        from .results import drawdown_pct

        # One equity point per bar, at the bar's time.
        equity = result._raw["equity"]
        data["equity"] = _series(equity)
        data["drawdown"] = _series(drawdown_pct(equity))
    return data


def _stats_table(result):
    stats = result.stats
    items = stats.items()
    rows = "".join(f"<tr><th>{html.escape(str(k))}</th><td>{html.escape(_cell(v))}</td></tr>"
                   for k, v in items)
    return f'<table class="stats">{rows}</table>'


def _trades_table(result):
    trades = result.trades
    columns = ["entry_time", "exit_time", "side", "quantity", "entry_price", "exit_price",
               "pnl", "return_pct", "bars", "duration", "exit_reason"]
    if hasattr(trades, "to_dict"):
        records = trades.to_dict("list")
    else:
        records = {k: list(v) for k, v in trades.items()}
    n = len(records["side"])
    head = "".join(f"<th>{k}</th>" for k in columns)
    body = []
    for i in range(n):
        cells = "".join(f"<td>{html.escape(_cell(records[k][i]))}</td>" for k in columns)
        body.append(f'<tr class="trade">{cells}</tr>')
    return (f'<table class="trades"><thead><tr>{head}</tr></thead>'
            f'<tbody>{"".join(body)}</tbody></table>')


STYLE = """
body{font:13px system-ui,sans-serif;margin:16px;color:#222;background:#fff}
h1{font-size:18px;margin:0 0 4px}
.sub{color:#666;margin-bottom:12px}
.chart{position:relative;width:100%;border:1px solid #e4e4e4;margin-bottom:6px}
.label{position:absolute;left:8px;top:4px;z-index:3;font-weight:600;color:#555;
  background:rgba(255,255,255,.8);padding:0 4px}
.cols{display:flex;gap:24px;align-items:flex-start;margin-top:12px}
table{border-collapse:collapse}
td,th{padding:2px 8px;border-bottom:1px solid #eee;text-align:right;white-space:nowrap}
.stats th{text-align:left;font-weight:500;color:#444}
.heatmap{border-collapse:collapse;margin-bottom:16px}.heatmap td,.heatmap th{padding:2px 8px;text-align:right;font-size:12px}
.trades thead th{position:sticky;top:0;background:#f6f6f6}
.tradebox{max-height:520px;overflow:auto;border:1px solid #e4e4e4}
"""

SCRIPT = r"""
(function () {
  const D = JSON.parse(document.getElementById('report-data').textContent);
  const LC = LightweightCharts;
  const charts = [];
  function chart(id, label, height) {
    const box = document.getElementById('charts');
    const el = document.createElement('div');
    el.className = 'chart'; el.id = id; el.style.height = height + 'px';
    const tag = document.createElement('div'); tag.className = 'label'; tag.textContent = label;
    el.appendChild(tag); box.appendChild(el);
    const c = LC.createChart(el, {
      autoSize: true, layout: {background: {color: '#ffffff'}, textColor: '#333'},
      grid: {vertLines: {color: '#f0f0f0'}, horzLines: {color: '#f0f0f0'}},
      timeScale: {timeVisible: true, secondsVisible: false, borderColor: '#ccc'},
      rightPriceScale: {borderColor: '#ccc', minimumWidth: 80},
      crosshair: {mode: LC.CrosshairMode.Normal}});
    charts.push(c);
    return c;
  }
  const T = D.times;
  const points = (values) => T.map((t, i) => values[i] === null ? {time: t} : {time: t, value: values[i]});
  const palette = ['#2962ff', '#ff6d00', '#9c27b0', '#00897b', '#c2185b', '#6d4c41', '#546e7a'];

  const price = chart('price', 'Price', 420);
  const candles = price.addCandlestickSeries();
  const K = D.candles;
  candles.setData(T.map((t, i) => K.open[i] === null || K.high[i] === null || K.low[i] === null ||
      K.close[i] === null ? {time: t}
      : {time: t, open: K.open[i], high: K.high[i], low: K.low[i], close: K.close[i]}));
  let colour = 0;
  const panes = [];
  for (const ind of D.indicators) {
    const c = ind.overlay ? price : chart('ind-' + panes.length, ind.name, 140);
    if (!ind.overlay) panes.push(c);
    const line = c.addLineSeries({color: palette[colour++ % palette.length], lineWidth: 1.5,
                                  title: ind.name, priceLineVisible: false});
    line.setData(points(ind.data));
  }
  const markers = [];
  D.trades.forEach((t, i) => {
    // Entries: an arrow in the trade's direction; exits: a circle, green for a gain, named
    // when something other than the exit rule closed the trade.
    markers.push({id: 'entry-' + i, time: t.entry,
                  position: t.short ? 'aboveBar' : 'belowBar',
                  shape: t.short ? 'arrowDown' : 'arrowUp',
                  color: t.short ? '#c62828' : '#1565c0'});
    markers.push({id: 'exit-' + i, time: t.exit,
                  position: t.short ? 'belowBar' : 'aboveBar', shape: 'circle',
                  color: t.pnl > 0 ? '#2e7d32' : '#e53935',
                  text: t.reason === 'signal' ? '' : t.reason.replace('_', ' ')});
  });
  markers.sort((a, b) => a.time - b.time);
  candles.setMarkers(markers);

  if (D.equity) {
    const eq = chart('equity', 'Equity', 200);
    eq.addAreaSeries({lineColor: '#2962ff', topColor: 'rgba(41,98,255,.25)',
                      bottomColor: 'rgba(41,98,255,.02)', lineWidth: 1.5,
                      priceLineVisible: false}).setData(points(D.equity));
    const dd = chart('drawdown', 'Drawdown %', 140);
    dd.addAreaSeries({lineColor: '#e53935', topColor: 'rgba(229,57,53,.02)',
                      bottomColor: 'rgba(229,57,53,.3)', invertFilledArea: true, lineWidth: 1,
                      priceLineVisible: false}).setData(points(D.drawdown));
  }
  // Zoom and pan move every chart together.
  let syncing = false;
  for (const c of charts) {
    c.timeScale().subscribeVisibleLogicalRangeChange(range => {
      if (syncing || range === null) return;
      syncing = true;
      for (const other of charts) if (other !== c) other.timeScale().setVisibleLogicalRange(range);
      syncing = false;
    });
  }
  charts[0].timeScale().fitContent();
  window.ostrelReport = {charts: charts, candles: candles, markers: markers,
                         trades: D.trades.length};
  document.body.dataset.ready = '1';
})();
"""


def _heatmap_table(heatmap):
    """A sweep's heatmap (a DataFrame: one parameter down, one across) as a table whose cells
    run from red (lowest) through yellow to green (highest); empty cells for NaN."""
    values = np.asarray(heatmap.to_numpy(), dtype=np.float64)
    finite = values[np.isfinite(values)]
    low, high = (float(finite.min()), float(finite.max())) if len(finite) else (0.0, 0.0)
    span = high - low if high > low else 1.0
    x = html.escape(str(heatmap.columns.name or ""))
    y = html.escape(str(heatmap.index.name or ""))
    head = "".join(f"<th>{html.escape(_cell(c))}</th>" for c in heatmap.columns)
    rows = []
    for label, row in zip(heatmap.index, values):
        cells = []
        for v in row:
            if math.isfinite(v):
                hue = 120.0 * (v - low) / span
                cells.append(f'<td style="background:hsl({hue:.0f},70%,80%)">{_cell(float(v))}'
                             "</td>")
            else:
                cells.append("<td></td>")
        rows.append(f"<tr><th>{html.escape(_cell(label))}</th>{''.join(cells)}</tr>")
    return (f'<div class="sub">{y} down, {x} across</div><table class="heatmap"><thead><tr>'
            f"<th></th>{head}</tr></thead><tbody>{''.join(rows)}</tbody></table>")


def render(result, indicators=True, heatmap=None):
    """The report page as text; with `heatmap` (from `Optimization.heatmap`), a section of
    the sweep's scores over two parameters."""
    code, notice = _library()
    data = json.dumps(_page_data(result, indicators), separators=(",", ":"), allow_nan=False)
    data = data.replace("</", "<\\/")  # nothing in the data may close the script element
    m = result.metrics
    title = f"{result.symbol} {result.timeframe}"
    n = len(result._candles["time"])
    sub = (f"{n:,} bars &middot; {m['num_trades']} trades &middot; return "
           f"{_cell(m['return_pct'])} % &middot; initial capital "
           f"{_cell(result.initial_capital)}")
    notice = notice.replace("-->", "--&gt;")
    return f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width,initial-scale=1">
<title>Backtest report: {html.escape(title)}</title>
<style>{STYLE}</style>
<!-- The charting library below is TradingView Lightweight Charts, under this licence:
{notice}
-->
<script>{code}</script>
</head><body>
<h1>Backtest report: {html.escape(title)}</h1>
<div class="sub">{sub}</div>
<div id="charts"></div>
{"" if heatmap is None else "<h2>Parameter sweep</h2>" + _heatmap_table(heatmap)}
<div class="cols">
<div><h2>Statistics</h2>{_stats_table(result)}</div>
<div style="flex:1;min-width:0"><h2>Trades</h2><div class="tradebox">{_trades_table(result)}</div></div>
</div>
<script type="application/json" id="report-data">{data}</script>
<script>{SCRIPT}</script>
</body></html>
"""


def write_report(result, path, indicators=True, heatmap=None):
    text = render(result, indicators, heatmap)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path
