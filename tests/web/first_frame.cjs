// Time to the first drawn frame of the web build in headless Chromium, from a cold cache (a fresh
// profile) and warm (a reload), over several runs. Not a test: it prints figures.
//   node tests/web/first_frame.cjs URL RUNS
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execSync } = require('child_process');
const puppeteer = require('puppeteer-core');

(async () => {
  const [url, runs] = [process.argv[2], Number(process.argv[3] || 5)];
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const executablePath = process.env.MF_CHROMIUM || execSync('command -v chromium', { encoding: 'utf8' }).trim();
  const cold = [], warm = [];
  for (let i = 0; i < runs; ++i) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mergefight-first-'));
    const browser = await puppeteer.launch({ executablePath, headless: true, userDataDir: profile, args,
                                             defaultViewport: { width: 540, height: 960 } });
    try {
      const page = await browser.newPage();
      const first = async () => {
        await page.waitForFunction(() => window.mergefight && window.mergefight.firstFrameAt(), { timeout: 60000 });
        return page.evaluate(() => window.mergefight.firstFrameAt());
      };
      await page.goto(`${url}?seed=1`, { waitUntil: 'load' });
      cold.push(await first());
      await page.reload({ waitUntil: 'load' });
      warm.push(await first());
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  const median = (a) => [...a].sort((x, y) => x - y)[a.length >> 1].toFixed(0);
  console.log(`first drawn frame: median ${median(cold)} ms cold (${cold.map((t) => t.toFixed(0)).join(' ')}), ` +
              `${median(warm)} ms warm (${warm.map((t) => t.toFixed(0)).join(' ')})`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
