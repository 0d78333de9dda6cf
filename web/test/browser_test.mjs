// The browser test: the game served on the loopback and played in Debian's chromium, headless, on a
// phone-sized touch screen (390x844 at device scale 3), by touches alone: the tutorial, moves by drags, a
// reload that finds the same game, a dialog opened and closed, the end of a game, in both languages, and a
// start without a network from the offline copy. It saves screenshots and measures the page's budgets.
// node web/test/browser_test.mjs SITE SCREENSHOT_DIR   (LUMATILE_WEB_MODULES: where puppeteer-core is)
import { createRequire } from 'node:module';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../serve.mjs';

const require = createRequire(join(resolve(process.env.LUMATILE_WEB_MODULES || '.'), 'x.js'));
const puppeteer = require('puppeteer-core');

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: node web/test/browser_test.mjs SITE SCREENSHOT_DIR');
  process.exit(2);
}
const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
// Every wait is for an event or a state of the game; these only bound how long a broken page can hang.
const kPageTimeout = 60000;
const kSettleTimeout = 30000;
const budgets = { payloadBytes: 3 * 1024 * 1024, firstFrameMs: 1500, dragFrameP99Ms: 8 };

let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) {
    passes++;
    console.log(`ok: ${what}`);
  } else {
    failures++;
    console.log(`FAILED: ${what}${detail ? ': ' + detail : ''}`);
  }
}

// The saved game the recorded hexagon game left when no piece fitted any more: opened, that game ends.
function endedGame() {
  const lines = readFileSync(join(repo, 'tests/data/recorded/hexagon_to_the_end.expected'), 'utf8').split('\n');
  return lines[lines.indexOf('== HexGameData.json') + 1];
}

function percentile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
}

class Game {
  constructor(page) {
    this.page = page;
  }

  state() {
    return this.page.evaluate(() => JSON.parse(Module.ccall('lumatile_state', 'string', [], [])));
  }

  nextFrame() {
    return this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
  }

  // Canvas pixels (origin bottom left) to the page's CSS pixels, where a touch lands.
  async toPage(pixel) {
    return this.page.evaluate(([x, y]) => {
      const canvas = Module.canvas;
      const box = canvas.getBoundingClientRect();
      return { x: box.left + (x / canvas.width) * box.width, y: box.top + (1 - y / canvas.height) * box.height };
    }, pixel);
  }

  async world(x, y) {
    const pixel = await this.page.evaluate(([x, y]) =>
      JSON.parse(Module.ccall('lumatile_screen_point', 'string', ['number', 'number'], [x, y])), [x, y]);
    return this.toPage(pixel);
  }

  element(name) {
    return this.page.evaluate((name) =>
      JSON.parse(Module.ccall('lumatile_element', 'string', ['string'], [name])), name);
  }

  // A finger down and up on an interface element, once it is shown, takes presses and stands still (a
  // dialog grows in: its buttons move while it does).
  async tapElement(name) {
    await this.closeAd();
    const e = await this.still(name, true);
    await this.tapAt(await this.toPage([e.x, e.y]));
  }

  // An interstitial of the ad sandbox may come up at the game's timing points once a minute has passed;
  // it is closed as a player would, after its notice.
  async closeAd() {
    const ad = () => this.page.evaluate(() => {
      const s = JSON.parse(Module.ccall('lumatile_state', 'string', [], []));
      return s.adBreak || s.screens.includes('AdScreen');
    });
    if (!(await ad())) return;
    await this.page.waitForFunction(() => {
      const s = JSON.parse(Module.ccall('lumatile_state', 'string', [], []));
      return !s.adBreak || s.screens.includes('AdScreen');
    }, { timeout: kSettleTimeout, polling: 'raf' });
    if ((await this.screens()).includes('AdScreen')) {
      const close = await this.still('CloseButton', true);
      await this.tapAt(await this.toPage([close.x, close.y]));
      await this.waitForScreen('AdScreen', false);
    }
  }

  async tapAt(at) {
    await this.page.touchscreen.touchStart(at.x, at.y);
    await this.nextFrame();
    await this.page.touchscreen.touchEnd();
    await this.nextFrame();
  }

  // A drag in world units over `steps` frames; answers the work time of each frame it took.
  async drag(from, to, steps = 18) {
    await this.page.evaluate(() => { Module.frameMs = []; });
    const start = await this.world(...from);
    const end = await this.world(...to);
    await this.page.touchscreen.touchStart(start.x, start.y);
    await this.nextFrame();
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.page.touchscreen.touchMove(start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t);
      await this.nextFrame();
    }
    await this.page.touchscreen.touchEnd();
    await this.nextFrame();
    return this.page.evaluate(() => Module.frameMs);
  }

  // Until the board takes touches again with a piece waiting, or the game is over.
  async settle() {
    await this.page.waitForFunction(() => {
      const s = JSON.parse(Module.ccall('lumatile_state', 'string', [], []));
      return s.gameOver || (!s.inputBlocked && s.piece !== null);
    }, { timeout: kSettleTimeout, polling: 'raf' });
  }

  // The game's first picture after a navigation: the time since the navigation started, in ms.
  async firstFrame() {
    const handle = await this.page.waitForFunction(() => Module.firstFrameAt, { timeout: kPageTimeout });
    return handle.jsonValue();
  }

  // Until the element stands where it stood a frame before (its animation is over), and takes presses if
  // `pressable`; answers it.
  async still(name, pressable = false) {
    const handle = await this.page.waitForFunction((name, pressable) => {
      const e = JSON.parse(Module.ccall('lumatile_element', 'string', ['string'], [name]));
      const at = e && e.shown && (e.accepts || !pressable) ? `${e.x},${e.y}` : null;
      const still = at !== null && at === window.lumatileElementWas;
      window.lumatileElementWas = at;
      return still ? e : null;
    }, { timeout: kSettleTimeout, polling: 'raf' }, name, pressable);
    return handle.jsonValue();
  }

  // Until the element takes presses.
  async accepting(name) {
    await this.page.waitForFunction((name) =>
      JSON.parse(Module.ccall('lumatile_element', 'string', ['string'], [name])).accepts,
    { timeout: kSettleTimeout, polling: 'raf' }, name);
  }

  // The pause dialog opened, its picture taken as `shot` once its button takes presses, and closed.
  async pauseAndContinue(shot) {
    await this.tapElement('PauseBtn');
    await this.waitForScreen('PauseUI');
    await this.accepting('ContinueBtn');
    await this.shot(shot);
    await this.tapElement('ContinueBtn');
    await this.waitForScreen('PauseUI', false);
  }

  async screens() {
    return (await this.state()).screens;
  }

  async waitForScreen(name, shown = true) {
    await this.page.waitForFunction((name, shown) => {
      const s = JSON.parse(Module.ccall('lumatile_state', 'string', [], []));
      return s.screens.includes(name) === shown;
    }, { timeout: kSettleTimeout, polling: 'raf' }, name, shown);
  }

  // The data folder copied to IndexedDB, as the page does after each write.
  async synced() {
    await this.page.evaluate(() => new Promise((done) => {
      const before = Module.dataSyncs || 0;
      Module.syncData();
      const wait = () => ((Module.dataSyncs || 0) > before ? done() : requestAnimationFrame(wait));
      wait();
    }));
  }

  async shot(name) {
    const file = join(shots, name + '.png');
    await this.page.screenshot({ path: file });
    return file;
  }

  // Plays script commands (tap, drag, settle, in the scripts' world units) by touch.
  async play(commands) {
    for (const line of commands) {
      const [op, ...n] = line.split(/\s+/).map((w, i) => (i ? Number(w) : w));
      if (op === 'tap') await this.tapAt(await this.world(n[0], n[1]));
      else if (op === 'drag') await this.drag([n[0], n[1]], [n[2], n[3]]);
      else if (op === 'settle') await this.settle();
      else throw new Error(`cannot play "${line}" by touch`);
    }
  }
}

const chromiumArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
// Chromium's sandbox cannot start as root; for everyone else it stays on.
if (process.getuid?.() === 0) chromiumArgs.push('--no-sandbox');

mkdirSync(shots, { recursive: true });
const profile = mkdtempSync(join(tmpdir(), 'lumatile-chromium-'));
const server = await serve(site);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: chromiumArgs,
  protocolTimeout: kPageTimeout,
});
const measured = {};
const logged = [];
const page = await browser.newPage();
try {
  page.setDefaultTimeout(kPageTimeout);
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  page.on('console', (m) => logged.push(m.text()));
  page.on('pageerror', (e) => logged.push('page error: ' + e.message));
  const game = new Game(page);

  // The bytes of the first visit as they crossed the wire, compressed, headers included.
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  let payload = 0;
  cdp.on('Network.loadingFinished', (e) => { payload += e.encodedDataLength; });

  // The configuration service is asked at start-up through the browser's fetch, here of the loopback.
  await page.goto(server.url + `?lang=en&seed=5&config-url=${server.url}config/`);
  measured.firstFrameMs = await game.firstFrame();
  measured.payloadBytes = payload;
  check(await page.evaluate(() => crossOriginIsolated), 'the page is cross-origin isolated (the threads need it)');
  const canvasSize = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvasSize[0] === 1170 && canvasSize[1] === 2532, 'the canvas has the device\'s pixels (1170x2532)',
    canvasSize.join('x'));
  check((await game.state()).mode === 'menu', 'the game opens on the menu');
  await game.still('HexagonModeBtn');
  await server.asked('/config/', kSettleTimeout);
  check(true, "the game's web requests reach the server through the browser's fetch");
  await game.shot('en-menu');

  // The first game runs the tutorial: a drop, a turn, a drop.
  await game.tapElement('HexagonModeBtn');
  await game.settle();
  check((await game.element('PauseBtn')).accepts === false, 'the tutorial keeps the game buttons locked');
  const tutorial = ['drag 0 -6 0 2', 'settle', 'tap 0 -6', 'settle', 'drag 0 -6 0 2', 'settle'];
  await game.play(tutorial);
  await game.accepting('PauseBtn');
  check(true, 'the tutorial ends by touch and frees the game buttons');

  // Moves by drags: each one that lands adds a state to the withdraw history. A piece that does not fit
  // its line flies back, and the next line is tried.
  const dragFrames = [];
  let state = await game.state();
  const syncsBefore = await page.evaluate(() => Module.dataSyncs || 0);
  for (const first of [-3, 2, -1, 3, 1, -2]) {
    const before = state.history;
    for (const x of [first, ...[-3, -2, -1, 0, 1, 2, 3].filter((l) => l !== first)]) {
      dragFrames.push(...(await game.drag([0, -6], [x, 2])));
      await game.settle();
      state = await game.state();
      if (state.history !== before) break;
    }
    check(state.history === before + 1, `a drag places the piece (line ${first} first)`,
      `history ${before} -> ${state.history}`);
  }
  await page.waitForFunction((before) => (Module.dataSyncs || 0) > before, { timeout: kSettleTimeout },
    syncsBefore);
  check(true, 'the game\'s own writes are copied to IndexedDB without the page asking');
  measured.dragFrameP99Ms = percentile(dragFrames, 0.99);
  measured.dragFrameP50Ms = percentile(dragFrames, 0.5);
  measured.dragFrames = dragFrames.length;
  check(state.score > 0 || state.cells.some((c) => c.status === 1), 'the board shows the moves');
  measured.wasmMemoryBytes = await page.evaluate(() => HEAP8.buffer.byteLength);
  measured.jsHeapBytes = await page.evaluate(() => performance.memory.usedJSHeapSize);
  await game.shot('en-game');

  // A reload comes back to the same game. (The copy is awaited here: the store's writer commits a moment
  // after a move, and a reload in that moment would lose the last change, as a killed app would.)
  await game.synced();
  await page.reload();
  await game.firstFrame();
  await game.tapElement('HexagonModeBtn');
  await game.settle();
  const again = await game.state();
  check(JSON.stringify(again.cells) === JSON.stringify(state.cells) && again.score === state.score,
    'after a reload the same game comes back', `score ${state.score} -> ${again.score}`);

  // A dialog opens over the game and closes.
  await game.pauseAndContinue('en-dialog');
  check(true, 'the pause dialog opens and closes by touch');

  // The page hidden is the app in the background: back on it, the game stands paused.
  const visible = (shown) => page.evaluate((shown) => {
    Object.defineProperty(document, 'hidden', { value: !shown, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: shown ? 'visible' : 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, shown);
  await visible(false);
  await game.nextFrame();
  await game.nextFrame();
  await visible(true);
  await game.waitForScreen('PauseUI');
  await game.tapElement('ContinueBtn');
  await game.waitForScreen('PauseUI', false);
  check(true, 'the page hidden and shown again brings the pause, as the app back from the background');

  // The end of a game: the recorded game's board where no piece fits, put in the data folder and opened.
  const ended = endedGame();
  async function showTheEnd(lang) {
    // From a fresh start on the menu, where no game is open or ending to write over the file.
    const screens = await game.screens();
    if (screens.includes('GameOverUI')) {
      await game.tapElement('HomeBtnInGameOver');
    } else if (!screens.includes('GameStartUI')) {
      await game.tapElement('PauseBtn');
      await game.waitForScreen('PauseUI');
      await game.tapElement('HomeBtn');
    }
    await game.waitForScreen('GameStartUI');
    await game.synced();
    await page.reload();
    await game.firstFrame();
    await page.evaluate((text) => FS.writeFile('/data/HexGameData.json', text), ended);
    await game.synced();
    await page.goto(server.url + `?lang=${lang}&seed=5`);
    await game.firstFrame();
    await game.still('HexagonModeBtn');
    await game.shot(`${lang}-menu`);
    await game.tapElement('HexagonModeBtn');
    // The continue offer comes when a video is ready; declining it ends the game.
    await page.waitForFunction(() => {
      const s = JSON.parse(Module.ccall('lumatile_state', 'string', [], []));
      return s.screens.includes('RebornUI') || s.screens.includes('GameOverUI');
    }, { timeout: kSettleTimeout, polling: 'raf' });
    if ((await game.screens()).includes('RebornUI')) await game.tapElement('CancelBtnInReborn');
    await game.waitForScreen('GameOverUI');
    await game.still('BestCard');
    await game.shot(`${lang}-game-over`);
    check(true, `${lang}: the saved board where no piece fits ends the game on the game-over screen`);
  }
  await showTheEnd('en');

  // Chinese: a game, the pause dialog, the menu and the end.
  await page.goto(server.url + '?lang=zh&seed=5');
  await game.firstFrame();
  await game.tapElement('HexagonModeBtn');
  await game.settle();
  await game.shot('zh-game');
  await game.pauseAndContinue('zh-dialog');
  await showTheEnd('zh');

  // Without a network the offline copy starts the game.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  await page.reload();
  await game.firstFrame();
  check((await game.state()).mode === 'menu', 'without a network the game starts from its offline copy');
  await page.setOfflineMode(false);

  const errors = logged.filter((l) => /page error|Aborted|exception/i.test(l));
  check(errors.length === 0, 'the page reported no error', errors.join(' | '));
} catch (e) {
  failures++;
  console.log(`FAILED: ${e.stack || e}`);
  // What the page showed and said when it failed.
  await page.screenshot({ path: join(shots, 'failure.png') }).catch(() => {});
  const state = await page.evaluate(() => Module.ccall('lumatile_state', 'string', [], [])).catch(() => null);
  console.log(`the game's state: ${state}`);
  console.log('the page said:\n  ' + logged.slice(-40).join('\n  '));
} finally {
  await browser.close();
  await server.close();
  rmSync(profile, { recursive: true, force: true });
}

// The budgets are measured on every run and printed; the README holds the figures of a run. Only the payload
// is the same on every machine, so only it fails the test.
if (measured.payloadBytes !== undefined)
  check(measured.payloadBytes <= budgets.payloadBytes, 'the first visit is within the payload budget',
    `${measured.payloadBytes} bytes`);
console.log('measured: ' + JSON.stringify(measured));
if (Object.keys(measured).length) {
  const mb = (b) => (b / 1048576).toFixed(2) + ' MB';
  console.log(`payload ${mb(measured.payloadBytes)} (budget ${mb(budgets.payloadBytes)}), first frame ` +
    `${measured.firstFrameMs?.toFixed(0)} ms (budget ${budgets.firstFrameMs}), drag frames p99 ` +
    `${measured.dragFrameP99Ms?.toFixed(2)} ms (budget ${budgets.dragFrameP99Ms}), wasm memory ` +
    `${mb(measured.wasmMemoryBytes || 0)}, JS heap ${mb(measured.jsHeapBytes || 0)}`);
}
writeFileSync(join(shots, 'measured.json'), JSON.stringify(measured, null, 2) + '\n');
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
