// Frame times of a battle with a full board in the web build, for comparing with the desktop
// build (scripts/web/battle_figures.sh). Not a test: it prints figures.
//   node tests/web/battle_figures.cjs URL SCRIPT_FILE FRAMES
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execSync } = require('child_process');
const puppeteer = require('puppeteer-core');

(async () => {
  const [url, scriptFile, count] = process.argv.slice(2);
  const lines = fs.readFileSync(scriptFile, 'utf8').split('\n').filter((l) => l.trim());
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mergefight-figures-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.MF_CHROMIUM || execSync('command -v chromium', { encoding: 'utf8' }).trim(),
    headless: true, userDataDir: profile, args,
    defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true } });
  try {
    const page = await browser.newPage();
    // Counts the page's IndexedDB write transactions (the save folder's write-backs).
    await page.evaluateOnNewDocument(() => {
      const open = IDBDatabase.prototype.transaction;
      window.idbWrites = 0;
      IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
        if (mode === 'readwrite') window.idbWrites += 1;
        return open.call(this, stores, mode, ...rest);
      };
    });
    const devtools = await page.target().createCDPSession();
    await devtools.send('Performance.enable');
    const busy = async () => {
      const { metrics } = await devtools.send('Performance.getMetrics');
      const value = (name) => metrics.find((m) => m.name === name).value;
      return { task: value('TaskDuration'), at: value('Timestamp'), writes: await page.evaluate(() => window.idbWrites) };
    };
    await page.goto(`${url}?scene=1&seed=2&offline&no-worker`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.mergefight && window.mergefight.firstFrameAt(), { timeout: 60000 });
    for (const line of lines) {
      const out = await page.evaluate((l) => window.mergefight.command(l), line);
      const error = out.find((j) => j.error);
      if (error) throw new Error(`${line}: ${error.error}`);
    }
    await page.evaluate(() => window.mergefight.frameTimes(true));
    const before = await busy();
    const times = await page.evaluate((n) => new Promise((done) => {
      const t = [];
      const tick = (now) => { t.push(now); if (t.length <= n) requestAnimationFrame(tick); else done(t); };
      requestAnimationFrame(tick);
    }), Number(count));
    const after = await busy();
    const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
    const work = (await page.evaluate(() => window.mergefight.frameTimes(false))).sort((a, b) => a - b);
    const median = (a) => a[a.length >> 1].toFixed(1);
    console.log(`browser battle frame: median ${median(gaps)} ms between frames, ${median(work)} ms of work in ` +
                `the page (${gaps.length} frames)`);
    const seconds = after.at - before.at;
    const taskMs = 1000 * (after.task - before.task);
    console.log(`browser battle: the page's main thread busy ${(taskMs / gaps.length).toFixed(1)} ms a frame ` +
                `(${(taskMs / (10 * seconds)).toFixed(1)} % of ${seconds.toFixed(1)} s), ` +
                `${after.writes - before.writes} IndexedDB write-backs`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
