// Opens an HTML report in headless Chromium and prints what the test checks, as JSON:
// console errors, requests that left the page, the markers set on the candles, the rows of
// the trades table, and how many colours the chart canvases show.
//
//   node open_report.js REPORT.html SCREENSHOT.png USER_DATA_DIR
const { chromium } = require('playwright-core');

(async () => {
  const [page_path, shot_path, user_dir] = process.argv.slice(2);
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
  await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 20000 });
  await page.waitForTimeout(300);
  const seen = await page.evaluate(() => {
    const markers = window.ostrelReport.candles.markers();
    const colours = new Set();
    for (const canvas of document.querySelectorAll('#price canvas')) {
      const w = canvas.width, h = canvas.height;
      if (!w || !h) continue;
      const data = canvas.getContext('2d').getImageData(0, 0, w, h).data;
      for (let i = 0; i < data.length; i += 4 * 97) colours.add(data[i] << 16 | data[i + 1] << 8 | data[i + 2]);
    }
    return {
      entries: markers.filter(m => String(m.id).startsWith('entry-')).length,
      exits: markers.filter(m => String(m.id).startsWith('exit-')).length,
      trades: window.ostrelReport.trades,
      rows: document.querySelectorAll('table.trades tbody tr').length,
      charts: window.ostrelReport.charts.length,
      colours: colours.size,
    };
  });
  await page.screenshot({ path: shot_path, fullPage: true });
  await context.close();
  console.log(JSON.stringify({ errors, requests, ...seen }));
})().catch(e => { console.error(e); process.exit(1); });
