// Opens an HTML report in headless Chromium and prints what the tests check, as JSON: console
// errors, requests that left the page, the series of each chart, the rows of the trades
// table, how many colours the price chart shows, and the price chart's state (level of
// detail, visible candles, markers, room for the last bar's label) when the page is ready
// and, with FROM and TO (bar times in seconds), after zooming to that range.
//
//   node open_report.js REPORT.html SCREENSHOT.png USER_DATA_DIR [FROM TO]
const { chromium } = require('playwright-core');

function state() {
  const r = window.ostrelReport, ts = r.charts[0].timeScale();
  const data = r.candles.data(), range = ts.getVisibleLogicalRange();
  const markers = r.candles.markers();
  const lastTime = data[data.length - 1].time;
  const ruler = document.createElement('canvas').getContext('2d');
  ruler.font = r.font;
  const x = ts.logicalToCoordinate(data.length - 1);
  return {
    view: r.view(), range, slots: data.length, plotWidth: ts.width(),
    first: data[0], last: data[data.length - 1],
    visible: data.slice(Math.max(0, Math.ceil(range.from)), Math.floor(range.to) + 1),
    entries: markers.filter(m => String(m.id).startsWith('entry-')).length,
    exits: markers.filter(m => String(m.id).startsWith('exit-')).length,
    lastLabels: markers.filter(m => m.time === lastTime && m.text).map(m => ({
      text: m.text, halfWidth: ruler.measureText(m.text).width / 2, room: ts.width() - x})),
  };
}

(async () => {
  const [page_path, shot_path, user_dir, from, to] = process.argv.slice(2);
  const context = await chromium.launchPersistentContext(user_dir, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1400, height: 1100 },
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  const requests = [];
  page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', e => errors.push(String(e)));
  page.on('request', r => { if (!r.url().startsWith('file:') && !r.url().startsWith('data:')) requests.push(r.url()); });
  await page.goto('file://' + page_path);
  await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
  const readyMs = await page.evaluate(() => performance.now());
  await page.waitForTimeout(300);
  const seen = await page.evaluate(() => {
    const colours = new Set();
    for (const canvas of document.querySelectorAll('#price canvas')) {
      const w = canvas.width, h = canvas.height;
      if (!w || !h) continue;
      const data = canvas.getContext('2d').getImageData(0, 0, w, h).data;
      for (let i = 0; i < data.length; i += 4 * 97) colours.add(data[i] << 16 | data[i + 1] << 8 | data[i + 2]);
    }
    return {
      trades: window.ostrelReport.trades,
      rows: document.querySelectorAll('table.trades tbody tr').length,
      charts: window.ostrelReport.charts.length,
      series: window.ostrelReport.series,
      colours: colours.size,
    };
  });
  seen.initial = await page.evaluate(state);
  await page.screenshot({ path: shot_path, fullPage: true });
  if (from !== undefined) {
    const start = Date.now();
    await page.evaluate(([f, t]) => window.ostrelReport.charts[0].timeScale()
      .setVisibleRange({ from: f, to: t }), [Number(from), Number(to)]);
    await page.waitForFunction(() => window.ostrelReport.view().k === 1, null, { timeout: 10000 });
    seen.zoomMs = Date.now() - start;
    await page.waitForTimeout(200);
    seen.zoomed = await page.evaluate(state);
  }
  await context.close();
  console.log(JSON.stringify({ errors, requests, readyMs, ...seen }));
})().catch(e => { console.error(e); process.exit(1); });
