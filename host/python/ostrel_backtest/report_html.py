"""The HTML report of a run: one self-contained page (the charting library and the data
inlined, no network access) with candlesticks and the trades' entries and exits, the
strategy's indicators, the equity curve, the drawdown, the statistics and the trades.

The writer takes what it draws as plain data, a dict (`Result.plot` prepares it):

    title       the page's title
    header      {"bars", "trades", "return_pct", "initial_capital", "final_equity"}
    time        the bars' times, int64 milliseconds since the epoch
    candles     {"open", "high", "low", "close"}: float64 arrays, one value per bar
    equity      float64 array, one value per bar, or None
    markers     {"entry_bar", "exit_bar", "short", "pnl", "reason"}: one entry per trade
    indicators  [{"name", "type", "components": {component: float64 array}}]
    stats       {name: value}
    trades      {column: list of values}: the trades table

The series travel as deflated float64 arrays in base64: exact, and a half or less of the
size of JSON numbers. A long run is drawn in buckets of bars sized to the chart's width
(a candle of each bucket's open, high, low and close; a line's last value; the deepest
drawdown), and zooming in swaps in finer buckets around the visible range, down to every
bar, so that the page never draws many more points than the chart has pixels.

The charting library is fetched with npm by the build and copied beside this file
(js/lightweight-charts.standalone.production.js with its LICENSE); its licence notice is
kept in every page.
"""

import base64
import html
import json
import math
import os
import zlib

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
LIBRARY = os.path.join(HERE, "js", "lightweight-charts.standalone.production.js")
LICENSE = os.path.join(HERE, "js", "LICENSE")

# An indicator whose typical distance from the close is at most this fraction of the close
# lives on the price scale (moving averages, bands, stops) and is drawn over the candles;
# others (oscillators, volumes, ratios) are drawn in a pane of their indicator.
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


def _packed(values):
    """A float64 array as base64 of its deflated little-endian bytes. With "s", the bytes
    are grouped by their place in the number before deflating (all first bytes, then all
    second bytes...): smaller for full-precision values, whose sign and exponent repeat;
    values of few decimals deflate smaller as they are."""
    raw = np.ascontiguousarray(values, dtype="<f8")
    plain = zlib.compress(raw.tobytes(), 6)
    grouped = zlib.compress(raw.view(np.uint8).reshape(-1, 8).T.tobytes(), 6)
    shuffled = len(grouped) < len(plain)
    return {"z": base64.b64encode(grouped if shuffled else plain).decode("ascii"),
            "s": shuffled}


def _is_histogram(kind, component):
    return component == "histogram" or (component == "value" and kind.endswith("Histogram"))


def _on_price_scale(values, close):
    both = np.isfinite(values) & np.isfinite(close) & (close != 0)
    distance = np.abs(values[both] - close[both]) / np.abs(close[both])
    return bool(len(distance)) and float(np.median(distance)) <= OVERLAY_DISTANCE


def _indicator_layout(indicators, close, arrays):
    """The series drawn over the candles, and a pane per indicator for its components off
    the price scale, its histogram as bars. Each component's values join `arrays`."""
    overlays, panes = [], []
    for indicator in indicators:
        pane = []
        for component, values in indicator["components"].items():
            key = f"i{len(arrays)}"
            arrays[key] = np.asarray(values, dtype=np.float64)
            name = indicator["name"]
            bars = _is_histogram(indicator["type"], component)
            series = {"label": name if component == "value" else f"{name}.{component}",
                      "key": key, "bars": bars}
            on_price = not bars and _on_price_scale(arrays[key], close)
            (overlays if on_price else pane).append(series)
        if pane:
            panes.append({"name": indicator["name"], "series": pane})
    return overlays, panes


def _page_data(page):
    close = np.asarray(page["candles"]["close"], dtype=np.float64)
    arrays = {"time": np.asarray(page["time"], dtype=np.int64) / 1000.0, **page["candles"]}
    if page.get("equity") is not None:
        arrays["equity"] = page["equity"]
    overlays, panes = _indicator_layout(page["indicators"], close, arrays)
    m = page["markers"]
    trades = [[int(entry), int(exit_), bool(short), bool(pnl > 0), reason]
              for entry, exit_, short, pnl, reason in zip(
                  m["entry_bar"], m["exit_bar"], m["short"], m["pnl"], m["reason"])]
    return {"bars": len(close), "arrays": {k: _packed(v) for k, v in arrays.items()},
            "overlays": overlays, "panes": panes, "trades": trades,
            "equity": "equity" in arrays}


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


def _money(value):
    """An amount with thousands separators and cents, in no currency."""
    return f"{value:,.2f}" if value is not None and math.isfinite(value) else "n/a"


def _header(h):
    return (f"{h['bars']:,} bars &middot; {h['trades']:,} trades &middot; return "
            f"{_money(h['return_pct'])} % &middot; initial capital "
            f"{_money(h['initial_capital'])} &middot; final equity "
            f"{_money(h['final_equity'])}")


def _stats_table(stats):
    rows = "".join(f"<tr><th>{html.escape(str(k))}</th><td>{html.escape(_cell(v))}</td></tr>"
                   for k, v in stats.items())
    return f'<table class="stats">{rows}</table>'


TRADE_COLUMNS = ("entry_time", "exit_time", "side", "quantity", "entry_price", "exit_price",
                 "pnl", "return_pct", "bars", "duration", "exit_reason")


def _trades_table(records):
    head = "".join(f"<th>{k}</th>" for k in TRADE_COLUMNS)
    body = []
    for i in range(len(records["side"])):
        cells = "".join(f"<td>{html.escape(_cell(records[k][i]))}</td>" for k in TRADE_COLUMNS)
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
(async function () {
  const D = JSON.parse(document.getElementById('report-data').textContent);
  const LC = LightweightCharts;

  // A packed array: base64 of deflated float64 bytes (little-endian, as every browser
  // runs), grouped by byte place when "s".
  async function unpack(p) {
    const text = atob(p.z), z = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) z[i] = text.charCodeAt(i);
    const stream = new Blob([z]).stream().pipeThrough(new DecompressionStream('deflate'));
    const raw = new Uint8Array(await new Response(stream).arrayBuffer());
    if (!p.s) return new Float64Array(raw.buffer);
    const n = raw.length / 8, out = new Uint8Array(raw.length);
    for (let b = 0; b < 8; b++) for (let i = 0; i < n; i++) out[i * 8 + b] = raw[b * n + i];
    return new Float64Array(out.buffer);
  }
  const A = {};
  await Promise.all(Object.entries(D.arrays).map(async ([k, p]) => { A[k] = await unpack(p); }));
  const n = D.bars, T = A.time, finite = Number.isFinite;

  const FONT_FAMILY = "-apple-system, BlinkMacSystemFont, 'Trebuchet MS', Roboto, sans-serif";
  const FONT_SIZE = 12, FONT = FONT_SIZE + 'px ' + FONT_FAMILY;
  const charts = [];
  function chart(id, label, height) {
    const box = document.getElementById('charts');
    const el = document.createElement('div');
    el.className = 'chart'; el.id = id; el.style.height = height + 'px';
    const tag = document.createElement('div'); tag.className = 'label'; tag.textContent = label;
    el.appendChild(tag); box.appendChild(el);
    const c = LC.createChart(el, {
      autoSize: true, layout: {background: {color: '#ffffff'}, textColor: '#333',
                               fontFamily: FONT_FAMILY, fontSize: FONT_SIZE},
      grid: {vertLines: {color: '#f0f0f0'}, horzLines: {color: '#f0f0f0'}},
      timeScale: {timeVisible: true, secondsVisible: false, borderColor: '#ccc'},
      rightPriceScale: {borderColor: '#ccc', minimumWidth: 80},
      crosshair: {mode: LC.CrosshairMode.Normal}});
    charts.push(c);
    return c;
  }

  // Every series is drawn from the bars [a, b) in buckets of k bars (a a multiple of k),
  // one point per bucket at the time of its first bar, a gap where nothing is finite.
  function candlePoints(a, b, k) {
    const O = A.open, H = A.high, L = A.low, C = A.close, out = [];
    for (let s = a; s < b; s += k) {
      let o = NaN, h = -Infinity, l = Infinity, c = NaN;
      for (let i = s, e = Math.min(s + k, b); i < e; i++) {
        if (!(finite(O[i]) && finite(H[i]) && finite(L[i]) && finite(C[i]))) continue;
        if (o !== o) o = O[i];
        h = Math.max(h, H[i]); l = Math.min(l, L[i]); c = C[i];
      }
      out.push(o === o ? {time: T[s], open: o, high: h, low: l, close: c} : {time: T[s]});
    }
    return out;
  }
  // A line's point is its bucket's last finite value, or its lowest with `lowest`.
  const linePoints = (values, lowest) => (a, b, k) => {
    const out = [];
    for (let s = a; s < b; s += k) {
      let v = NaN;
      for (let i = s, e = Math.min(s + k, b); i < e; i++) {
        const x = values[i];
        if (finite(x) && (!lowest || v !== v || x < v)) v = x;
      }
      out.push(v === v ? {time: T[s], value: v} : {time: T[s]});
    }
    return out;
  };
  const barPoints = values => (a, b, k) => linePoints(values, false)(a, b, k).map(p =>
    'value' in p ? {...p, color: p.value >= 0 ? '#26a69a' : '#ef5350'} : p);
  function drawdown(equity) {  // (equity / running peak - 1) x 100; the peak skips NaN
    const out = new Float64Array(equity.length);
    let peak = NaN;
    equity.forEach((e, i) => {
      if (peak !== peak || e > peak) peak = e;
      out[i] = (e / peak - 1) * 100;
    });
    return out;
  }

  const drawn = [];  // {chart, series, points(a, b, k)}
  const palette = ['#2962ff', '#ff6d00', '#9c27b0', '#00897b', '#c2185b', '#6d4c41', '#546e7a'];
  let colour = 0;
  function indicator(c, s) {
    const options = {color: palette[colour++ % palette.length], title: s.label,
                     priceLineVisible: false};
    const series = s.bars ? c.addHistogramSeries(options)
                          : c.addLineSeries({...options, lineWidth: 1.5});
    const points = s.bars ? barPoints(A[s.key]) : linePoints(A[s.key], false);
    drawn.push({chart: c, series, points});
  }
  const price = chart('price', 'Price', 420);
  const candles = price.addCandlestickSeries();
  drawn.push({chart: price, series: candles, points: candlePoints});
  for (const s of D.overlays) indicator(price, s);
  D.panes.forEach((pane, i) => {
    const c = chart('ind-' + i, pane.name, 140);
    for (const s of pane.series) indicator(c, s);
  });
  if (D.equity) {
    const eq = chart('equity', 'Equity', 200);
    drawn.push({chart: eq, points: linePoints(A.equity, false),
                series: eq.addAreaSeries({lineColor: '#2962ff', topColor: 'rgba(41,98,255,.25)',
                  bottomColor: 'rgba(41,98,255,.02)', lineWidth: 1.5, priceLineVisible: false})});
    const dd = chart('drawdown', 'Drawdown %', 140);
    drawn.push({chart: dd, points: linePoints(drawdown(A.equity), true),
                series: dd.addAreaSeries({lineColor: '#e53935', topColor: 'rgba(229,57,53,.02)',
                  bottomColor: 'rgba(229,57,53,.3)', invertFilledArea: true, lineWidth: 1,
                  priceLineVisible: false})});
  }

  // Entries: an arrow in the trade's direction; exits: a circle, green for a gain, named
  // when something other than the exit rule closed the trade. Each at its bucket.
  const exitText = reason => reason === 'signal' ? '' : reason.replace('_', ' ');
  function markers(a, b, k) {
    const at = i => T[a + Math.floor((i - a) / k) * k], out = [];
    D.trades.forEach(([entry, exit, short, won, reason], i) => {
      if (entry >= a && entry < b)
        out.push({id: 'entry-' + i, time: at(entry), position: short ? 'aboveBar' : 'belowBar',
                  shape: short ? 'arrowDown' : 'arrowUp', color: short ? '#c62828' : '#1565c0'});
      if (exit >= a && exit < b)
        out.push({id: 'exit-' + i, time: at(exit), position: short ? 'belowBar' : 'aboveBar',
                  shape: 'circle', color: won ? '#2e7d32' : '#e53935', text: exitText(reason)});
    });
    return out.sort((x, y) => x.time - y.time);
  }

  // The level of detail: about one bucket per two pixels across the visible range, its
  // size a power of two so that zooming regroups the bars only when it halves or doubles.
  const SLOTS = Math.max(100, Math.round(document.getElementById('price').clientWidth / 2));
  const level = bars => { let k = 1; while (bars / k > 2 * SLOTS) k *= 2; return k; };
  let view = null;
  function show(a, b, k) {
    view = {a, b, k};
    for (const d of drawn) d.series.setData(d.points(a, b, k));
    candles.setMarkers(markers(a, b, k));
  }
  const toBar = x => view.a + x * view.k + (view.k - 1) / 2;  // a bucket's middle bar
  const toSlot = bar => (bar - view.a - (view.k - 1) / 2) / view.k;
  function setRange(from, to) {
    for (const c of charts) c.timeScale().setVisibleLogicalRange({from, to});
  }
  // After a zoom or pan: finer or coarser buckets when the visible span asks for them, and
  // the bars around the visible range (one span on each side) before the user reaches the
  // end of those held. The charts apply a visible range at their next frame, while new
  // data shifts the range at once: until that frame has passed, the range they report is
  // not yet the one set, and none of their range changes is the user's.
  let settling = false, pending = 0;
  const later = () => { clearTimeout(pending); pending = setTimeout(refine, 60); };
  function refine() {
    if (settling) return later();
    const r = charts[0].timeScale().getVisibleLogicalRange();
    if (r === null) return;
    const x0 = toBar(r.from), x1 = toBar(r.to), span = Math.min(x1 - x0, n);
    const k = level(span), {a, b} = view;
    const near = (a > 0 && x0 < a + span / 2) || (b < n && x1 > b - span / 2);
    if (k === view.k && !near) return;
    settling = true;
    show(Math.max(0, Math.floor((x0 - span) / k) * k), Math.min(n, Math.ceil((x1 + span) / k) * k),
         k);
    setRange(toSlot(x0), toSlot(x1));
    requestAnimationFrame(() => { settling = false; });
  }

  // Zoom and pan move every chart together, and settle the level of detail.
  let syncing = false;
  for (const c of charts) {
    c.timeScale().subscribeVisibleLogicalRangeChange(range => {
      if (range === null || settling) return;
      later();
      if (syncing) return;
      syncing = true;
      for (const other of charts) if (other !== c) other.timeScale().setVisibleLogicalRange(range);
      syncing = false;
    });
  }

  // The whole run, with room on the right for the label of an exit on the last bar.
  show(0, n, level(n));
  await new Promise(requestAnimationFrame);
  const slots = Math.ceil(n / view.k), width = charts[0].timeScale().width();
  const last = candles.markers().filter(m => m.time === T[(slots - 1) * view.k] && m.text);
  const ruler = document.createElement('canvas').getContext('2d');
  ruler.font = FONT;
  const room = Math.max(0, ...last.map(m => ruler.measureText(m.text).width / 2 + 6));
  setRange(-0.5, slots - 0.5 + room * slots / Math.max(1, width - room));

  window.ostrelReport = {charts, candles, trades: D.trades.length, font: FONT, view: () => view,
                         series: drawn.map(d => ({chart: charts.indexOf(d.chart),
                                                  type: d.series.seriesType(),
                                                  title: d.series.options().title || ''}))};
  document.body.dataset.ready = '1';
})().catch(e => console.error(e));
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


def render(page, heatmap=None):
    """The report page as text; with `heatmap` (from `Optimization.heatmap`), a section of
    the sweep's scores over two parameters."""
    code, notice = _library()
    data = json.dumps(_page_data(page), separators=(",", ":"), allow_nan=False)
    data = data.replace("</", "<\\/")  # nothing in the data may close the script element
    title = html.escape(page["title"])
    notice = notice.replace("-->", "--&gt;")
    return f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width,initial-scale=1">
<title>Backtest report: {title}</title>
<style>{STYLE}</style>
<!-- The charting library below is TradingView Lightweight Charts, under this licence:
{notice}
-->
<script>{code}</script>
</head><body>
<h1>Backtest report: {title}</h1>
<div class="sub">{_header(page["header"])}</div>
<div id="charts"></div>
{"" if heatmap is None else "<h2>Parameter sweep</h2>" + _heatmap_table(heatmap)}
<div class="cols">
<div><h2>Statistics</h2>{_stats_table(page["stats"])}</div>
<div style="flex:1;min-width:0"><h2>Trades</h2><div class="tradebox">{_trades_table(page["trades"])}</div></div>
</div>
<script type="application/json" id="report-data">{data}</script>
<script>{SCRIPT}</script>
</body></html>
"""


def write_report(path, page, heatmap=None):
    text = render(page, heatmap)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path
