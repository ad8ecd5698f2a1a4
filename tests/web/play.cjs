// Plays the first level of the web build in headless Chromium from a fresh profile, the way a
// player on a phone does: consent, Yes, a purchase by a real touch, Fight, the win panel; then
// reloads the page and checks that the board, the coins and the level came back.
//
//   node tests/web/play.cjs URL [SCREENSHOT_DIR]
// The browser: $MF_CHROMIUM, else chromium on PATH.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const url = process.argv[2];
const shots = process.argv[3];
const failures = [];

function browserPath() {
  if (process.env.MF_CHROMIUM) return process.env.MF_CHROMIUM;
  try {
    return execSync('command -v chromium', { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (install it with scripts/web/deps.sh, or set MF_CHROMIUM)');
  }
}

function figure(text) {
  console.log(`figure: ${text}`);
}

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

async function launch(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--window-size=540,960', '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: browserPath(), headless: true, userDataDir: profile, args,
                            defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true,
                                               isMobile: true } });
}

async function openGame(browser, address, log) {
  const page = await browser.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message + (process.env.MF_WEB_STACKS ? '\n' + e.stack : '')));
  await page.goto(address, { waitUntil: 'load' });
  await page.waitForFunction(() => window.mergefight && window.mergefight.firstFrameAt(), { timeout: 60000 });
  return page;
}

const dump = (page) => page.evaluate(() => window.mergefight.command('dump').find((l) => l.dump).dump);

// Waits until `test(dump)` holds, reading the state a few times a second; the last dump on timeout.
async function waitFor(page, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let d;
  while (Date.now() < end) {
    d = await dump(page);
    if (test(d)) return { ok: true, dump: d };
    await new Promise((r) => setTimeout(r, 250));
  }
  return { ok: false, dump: d };
}

// A real touch on the centre of the first of `names` that is shown and can be pressed: the
// browser's touch events, not a script click. Returns the name touched.
async function touch(page, names, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    for (const name of names) {
      const at = await page.evaluate((n) => window.mergefight.locate(n), name);
      if (at) {
        await page.touchscreen.tap(at.x, at.y);
        return name;
      }
    }
    if (Date.now() > end) {
      check(false, `one of ${names.join(', ')} is on screen`);
      return null;
    }
    await new Promise((r) => setTimeout(r, 250));
  }
}

const monstersOnBoard = (d) => (d.cells || []).filter((c) => c.monster > 0).length;

const visible = (name) => (d) => Array.isArray(d.visible) && d.visible.includes(name);

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mergefight-web-'));
  const log = [];
  const browser = await launch(profile);
  try {
    const page = await openGame(browser, `${url}?seed=3`, log);
    const coldFrame = await page.evaluate(() => window.mergefight.firstFrameAt());
    let r = await waitFor(page, visible('OnClickYes'), 30);
    check(r.ok && r.dump.scene === 0, 'a fresh profile opens on the consent screen');
    await touch(page, ['OnClickYes']);
    r = await waitFor(page, (d) => d.scene === 1 && visible('btn_monster_')(d), 60);
    check(r.ok, 'Yes opens the game scene');
    // A first start has no coins: the buy button takes a rewarded ad instead, and the monster
    // comes once the ad has run (then its close button takes it away).
    const before = await dump(page);
    const bought = await touch(page, ['btn_monster_', 'btn_monster_ads']);
    if (bought === 'btn_monster_ads') {
      r = await waitFor(page, (d) => monstersOnBoard(d) > monstersOnBoard(before), 30);
      // The overlay closes itself in some sandbox settings; touch its close button if it stays.
      if (visible('ad_close')(await dump(page))) await touch(page, ['ad_close']);
    } else {
      r = await waitFor(page, (d) => monstersOnBoard(d) > monstersOnBoard(before) && d.coin < before.coin, 20);
    }
    check(r.ok, `a touch on ${bought} puts a new monster on the board`);
    await waitFor(page, (d) => !visible('ad_close')(d), 10);
    if (shots) await page.screenshot({ path: path.join(shots, 'web-board.png') });
    const lineUp = await dump(page);
    await touch(page, ['btn_fight']);
    // The page's frame times during the first seconds of the fight (figures, not a check).
    await page.evaluate(() => window.mergefight.frameTimes(true));
    const frames = await page.evaluate(() => new Promise((done) => {
      const times = [];
      const tick = (t) => { times.push(t); if (times.length < 181) requestAnimationFrame(tick); else done(times); };
      requestAnimationFrame(tick);
    }));
    const gaps = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
    figure(`battle frame: median ${gaps[gaps.length >> 1].toFixed(1)} ms, 95th percentile ` +
           `${gaps[Math.floor(gaps.length * 0.95)].toFixed(1)} ms over ${gaps.length} frames`);
    const work = (await page.evaluate(() => window.mergefight.frameTimes(false))).sort((a, b) => a - b);
    figure(`battle frame work in the page: median ${work[work.length >> 1].toFixed(1)} ms, 95th percentile ` +
           `${work[Math.floor(work.length * 0.95)].toFixed(1)} ms`);
    r = await waitFor(page, visible('winpanel'), 120);
    check(r.ok, 'Fight ends on the win panel');
    if (shots) {
      await new Promise((res) => setTimeout(res, 1500));  // the panel's entrance
      await page.screenshot({ path: path.join(shots, 'web-win-panel.png') });
    }
    const saved = await dump(page);
    await page.waitForFunction(() => window.mergefight.savesSettled(), { timeout: 20000 });

    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.mergefight && window.mergefight.firstFrameAt(), { timeout: 60000 });
    const warmFrame = await page.evaluate(() => window.mergefight.firstFrameAt());
    figure(`first drawn frame: ${coldFrame.toFixed(0)} ms from a cold cache, ${warmFrame.toFixed(0)} ms warm`);
    // The scene's first frame comes before its board is laid out: wait for the level label.
    r = await waitFor(page, (d) => d.scene === 1 && d.level_nbr_txt !== '', 60);
    check(r.ok, 'after a reload the game opens without asking for consent again');
    const back = r.dump;
    for (const key of ['level', 'coin', 'count_monster', 'count_warrior'])
      check(back[key] === saved[key], `${key} restored (${saved[key]} -> ${back[key]})`);
    const board = (d) => JSON.stringify((d.cells || []).map((c) => [c.n, c.monster, c.warrior]));
    // The fight moves the units; the game keeps the line-up they had before it.
    check(board(back) === board(lineUp),
          'the board restored' + (board(back) === board(lineUp) ? '' : ` (${board(lineUp)} -> ${board(back)})`));

    // Installed and offline: the service worker serves the build, and with no network the game
    // plays as --offline does, with no ads.
    r = await waitFor(page, (d) => d.ads && d.ads.banner !== null, 20);
    check(r.ok, 'online, the sandbox banner shows');
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 30000 });
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.mergefight && window.mergefight.firstFrameAt(), { timeout: 60000 });
    r = await waitFor(page, (d) => d.scene === 1 && d.level_nbr_txt !== '', 60);
    check(r.ok && r.dump.level === saved.level && r.dump.coin === saved.coin,
          'offline, the page starts from the service worker with the saved game');
    await new Promise((res) => setTimeout(res, 3000));  // longer than the sandbox's load latency
    const offline = await dump(page);
    check(offline.ads && offline.ads.banner === null && offline.ads.shown.length === 0, 'offline, no ads load');
    await page.setOfflineMode(false);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const errors = log.filter((l) => l.startsWith('pageerror') || l.includes('"error"'));
  check(errors.length === 0, 'no page errors or error lines' + (errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''));
  if (failures.length) {
    console.log('--- page console (last 40 lines)');
    for (const l of log.filter((t) => !t.startsWith('{"dump"')).slice(-40)) console.log(l);
    process.exit(1);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
