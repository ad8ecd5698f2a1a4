// Plays the first level of the web build in headless Chromium from a fresh profile, the way a
// player on a phone does: consent, Yes, a purchase by a real touch, Fight, the win panel; then
// reloads the page and checks that the board, the coins and the level came back, and that a
// reload in the middle of a fight keeps the coins its hits paid.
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
async function touch(page, names, seconds = 20, required = true) {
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
      if (!required) return null;
      const shown = (await dump(page)).visible;
      check(false, `one of ${names.join(', ')} is on screen (shown: ${shown.join(' ')})`);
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
    // The drawing buffer follows the page and the pixel ratio, in landscape and back in portrait.
    const portrait = { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
    for (const view of [{ ...portrait, width: 960, height: 540, deviceScaleFactor: 2 }, portrait]) {
      await page.setViewport(view);
      const fits = await page.waitForFunction((w, h) => {
        const c = document.getElementById('canvas');
        return c.width === w && c.height === h;
      }, { timeout: 10000 }, view.width * view.deviceScaleFactor, view.height * view.deviceScaleFactor)
        .then(() => true, () => false);
      check(fits, `the canvas draws ${view.width * view.deviceScaleFactor}x${view.height * view.deviceScaleFactor} ` +
                  `pixels on a ${view.width}x${view.height} page at pixel ratio ${view.deviceScaleFactor}`);
    }
    let r = await waitFor(page, visible('OnClickYes'), 30);
    check(r.ok && r.dump.scene === 0, 'a fresh profile opens on the consent screen');
    await touch(page, ['OnClickYes']);
    r = await waitFor(page, (d) => d.scene === 1 && (visible('btn_monster_')(d) || visible('btn_monster_ads')(d)), 60);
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
    await waitFor(page, (d) => !visible('ad_close')(d), 30);
    if (shots) await page.screenshot({ path: path.join(shots, 'web-board.png') });
    // A fresh game's tutorial keeps FIGHT hidden until its hints are read: a player touches
    // each hint's button, then FIGHT.
    const hints = [0, 1, 2, 3, 4, 5].map((n) => `tutorial_ok_${n}`);
    let lineUp = null;
    for (const end = Date.now() + 90000; Date.now() < end;) {
      lineUp = await dump(page);
      if (await touch(page, ['btn_fight', ...hints], 0.1, false) === 'btn_fight') break;
      lineUp = null;
      await new Promise((res) => setTimeout(res, 500));
    }
    check(lineUp !== null, 'FIGHT shows once the tutorial is read');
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

    // A fight's coins are written back in batches; a reload in the middle of one keeps what its
    // hits paid up to then.
    await touch(page, ['btn_fight'], 30);
    const unpaid = (await dump(page)).coin;
    r = await waitFor(page, (d) => d.coin > unpaid, 60);
    check(r.ok, `hits in the second fight pay coins (${unpaid} -> ${r.dump.coin})`);
    const paid = r.dump.coin;
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.mergefight && window.mergefight.firstFrameAt(), { timeout: 60000 });
    r = await waitFor(page, (d) => d.scene === 1 && d.level_nbr_txt !== '', 60);
    check(r.ok && r.dump.coin >= paid,
          `a reload straight after a paying hit keeps its coins (${paid} paid, ${r.dump.coin} after the reload)`);
    const kept = r.dump.coin;

    // A script in the address runs as --script does, its JSON lines on the console; a bad line
    // names itself.
    const scripted = [];
    const scriptPage = await openGame(browser, `${url}?scene=1&seed=1&script=` +
                                      encodeURIComponent('step 5;prefs;wait half'), scripted);
    const scriptEnd = Date.now() + 30000;
    while (Date.now() < scriptEnd && !scripted.some((l) => l.startsWith('{"error"'))) await new Promise((res) => setTimeout(res, 200));
    const prefsLine = scripted.find((l) => l.startsWith('{"prefs"'));
    check(prefsLine !== undefined && JSON.parse(prefsLine).prefs.coin === kept,
          'a script in the address prints the store as a JSON line' + (prefsLine ? '' : ` (got ${scripted.slice(-3).join(' | ').slice(0, 300)})`));
    check(scripted.includes('{"error":"line 3: bad number of seconds \'half\'"}'),
          'a bad script line in the address is reported with its line number');
    await scriptPage.close();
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
