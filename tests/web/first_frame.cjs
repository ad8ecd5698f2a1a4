// Time to the first drawn frame of the web build in headless Chromium, from a cold cache (a fresh
// profile) and warm (a reload of the same profile), over several runs. With several addresses
// (say, two builds served side by side) the runs take turns, so a busy machine slows all alike.
// Not a test: it prints figures (bench/web_start.sh runs it).
//   node tests/web/first_frame.cjs RUNS URL [URL...]
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const median = (a) => [...a].sort((x, y) => x - y)[a.length >> 1];

// One fresh profile: the page's start-up marks (ms since navigation), cold then warm.
async function profileRun(executablePath, url) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mergefight-first-'));
  const browser = await puppeteer.launch({ executablePath, headless: true, userDataDir: profile, args,
                                           defaultViewport: { width: 540, height: 960 } });
  try {
    const page = await browser.newPage();
    const marks = async () => {
      await page.waitForFunction(() => window.mergefight && window.mergefight.firstFrameAt(), { timeout: 60000 });
      return page.evaluate(() => ({ ...(window.mergefight.startMarks ? window.mergefight.startMarks() : {}),
                                    'first frame': window.mergefight.firstFrameAt() }));
    };
    await page.goto(`${url}?seed=1`, { waitUntil: 'load' });
    const cold = await marks();
    await page.reload({ waitUntil: 'load' });
    return { cold, warm: await marks() };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  const runs = Number(process.argv[2] || 7);
  const urls = process.argv.slice(3);
  const executablePath = process.env.MF_CHROMIUM || execSync('command -v chromium', { encoding: 'utf8' }).trim();
  const results = urls.map(() => ({ cold: [], warm: [] }));
  for (let i = 0; i < runs; ++i) {
    for (let u = 0; u < urls.length; ++u) {
      const r = await profileRun(executablePath, urls[u]);
      results[u].cold.push(r.cold);
      results[u].warm.push(r.warm);
    }
  }
  const base = (kind) => median(results[0][kind].map((m) => m['first frame']));
  urls.forEach((url, u) => {
    console.log(`${url}`);
    for (const kind of ['cold', 'warm']) {
      const list = results[u][kind];
      const frames = list.map((m) => m['first frame']);
      const ratio = u > 0 ? ` (${(median(frames) / base(kind)).toFixed(2)}x the first address)` : '';
      console.log(`  first drawn frame, ${kind}: median ${median(frames).toFixed(0)} ms${ratio}` +
                  ` [${frames.map((t) => t.toFixed(0)).join(' ')}]`);
      // Where the time went: the median of each start-up mark, in the order they came.
      const at = Object.keys(list[0]).map((n) => [n, median(list.map((m) => m[n] ?? NaN))]).sort((a, b) => a[1] - b[1]);
      const marks = at.filter(([n]) => n !== 'first frame');
      if (marks.length) console.log(`    ${marks.map(([n, t]) => `${n} ${t.toFixed(0)}`).join(', ')}`);
      // How long each step took: the median of its length in each run, steadier than the
      // difference of two medians on a busy machine.
      const steps = at.slice(1).map(([n], i) => [n, median(list.map((m) => (m[n] ?? NaN) - (m[at[i][0]] ?? NaN)))]);
      if (steps.length) console.log(`    steps: ${steps.map(([n, t]) => `${n} +${t.toFixed(0)}`).join(', ')}`);
    }
  });
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
