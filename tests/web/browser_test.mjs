// The browser test: headless Chromium, driven over the DevTools protocol with node's own
// WebSocket, opens the page built by `make web` on a phone-sized screen, plays level 1 from the
// first screen as a player does (taps for the screens before it, a mouse drag for the path),
// reads the game through window.zembraState(), checks the win, reloads the page and checks that
// the progress is still there. Any console error or uncaught exception on the page fails it.
// Then, each in a browser of its own: saving when the browser's storage fails (a tiny quota, the
// database cleared mid-game, no database at all), two tabs of the game, a start with no
// network after one visit and an update, the phone's screen (portrait and on its side), the
// audio at rest and in a hidden tab, and the game's own quit leaving the page.
//
// Usage: node --experimental-websocket tests/web/browser_test.mjs [build/web]
// Environment: ZEMBRA_CHROMIUM (the browser; default: chromium on PATH), ZEMBRA_WEB_FIGURES=FILE
// (writes the page's timings as JSON), ZEMBRA_WEB_ONLY=TEXT (only the scenarios whose name holds it).
import fs from 'node:fs';
import os from 'node:os';
import zlib from 'node:zlib';
import path from 'node:path';
import { serve } from './serve.mjs';
import { Page, findChromium, launchChromium, sleep, STEP_TIMEOUT_MS } from './cdp.mjs';

const WEB_DIR = path.resolve(process.argv[2] || 'build/web');
const ONLY = process.env.ZEMBRA_WEB_ONLY || '';

let passed = 0;
let failed = 0;
const problems = [];

function check(what, ok, detail = '') {
  if (ok) {
    passed++;
    console.log(`ok   ${what}`);
  } else {
    failed++;
    console.log(`FAIL ${what}${detail ? ': ' + detail : ''}`);
  }
  return ok;
}

function fatal(message) {
  console.error(`browser test: ${message}`);
  console.log(`browser: ${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}


// The first object of that name in a dump, shown and pressable.
function findPressable(node, name) {
  if (!node || node.visible === false) return null;
  if (node.name === name && node.bounds && node.interactive) return node;
  for (const c of node.children || []) {
    const found = findPressable(c, name);
    if (found) return found;
  }
  return null;
}

function centre(bounds) {
  return { x: bounds[0] + bounds[2] / 2, y: bounds[1] + bounds[3] / 2 };
}

function shownScreens(st) {
  return Object.entries(st.shell.screens).filter(([, up]) => up).map(([name]) => name);
}

function car(st, color) {
  return st.board && st.board.cars.find((c) => c.color === color);
}

async function main() {
  if (typeof WebSocket === 'undefined') fatal('this node has no built-in WebSocket (node 20 needs --experimental-websocket)');
  if (!fs.existsSync(path.join(WEB_DIR, 'index.html'))) fatal(`${WEB_DIR}/index.html not found (make web builds it)`);
  const chromium = findChromium();
  if (!chromium) fatal('no chromium on PATH (scripts/install-deps.sh installs it)');

  const server = await serve(WEB_DIR, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  let chrome;
  try {
    chrome = await launchChromium(chromium);
  } catch (e) {
    server.close();
    fatal(e.message);
  }
  const { cdp, page, sessionId } = chrome;
  if (ONLY) await chrome.close();
  const cleanup = async () => {
    await chrome.close();
    server.close();
  };

  try {
    if (ONLY) throw new Error('skipped');
    const consoleErrors = [];
    const consoleWarnings = [];
    cdp.on((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Runtime.consoleAPICalled') {
        const text = msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        if (msg.params.type === 'error' || msg.params.type === 'assert') consoleErrors.push(text);
        if (msg.params.type === 'warning') consoleWarnings.push(text);
      } else if (msg.method === 'Runtime.exceptionThrown') {
        const d = msg.params.exceptionDetails;
        consoleErrors.push(`uncaught: ${d.exception ? d.exception.description : d.text}`);
      } else if (msg.method === 'Log.entryAdded') {
        const e = msg.params.entry;
        if (e.level === 'error') consoleErrors.push(`${e.source}: ${e.text} ${e.url || ''}`);
        if (e.level === 'warning') consoleWarnings.push(`${e.source}: ${e.text}`);
      }
    });
    // The page is a phone's: 390 x 844 CSS pixels at three device pixels each, with touch
    // (launchChromium's defaults).

    const figures = {};
    const url = `${origin}/index.html?seed=7`;
    const navStart = Date.now();
    await page.send('Page.navigate', { url });
    const first = await page.waitFor('the first frame', (st) => st.presentedFrames > 0);
    figures.firstFrameMs = Date.now() - navStart;
    check('the page starts and draws its first frame', first.presentedFrames > 0);
    check('the canvas fills the phone screen at its pixel ratio',
      first.page.cssWidth === 390 && first.page.cssHeight === 844 && first.page.pixelWidth === 1170 && first.page.pixelHeight === 2532,
      JSON.stringify(first.page));
    const title = await page.eval('document.title');
    const icon = await page.eval("(document.querySelector('link[rel=icon]') || {}).href || ''");
    const loadingGone = await page.eval("document.getElementById('loading').classList.contains('gone')");
    check('the page has its title and icon, and the loading bar is gone', title === 'Zembra' && /icon\.svg$/.test(icon) && loadingGone,
      `${title} ${icon} ${loadingGone}`);
    const iconStatus = await page.eval(`fetch(${JSON.stringify(origin + '/icon.svg')}).then((r) => r.status)`);
    check('the icon is served', iconStatus === 200, String(iconStatus));
    // The server compresses and answers a repeated request with a 304.
    const wasm = await fetch(`${origin}/zembra.wasm`, { headers: { 'Accept-Encoding': 'br, gzip' } });
    const wasmBytes = (await wasm.arrayBuffer()).byteLength;
    const again304 = await fetch(`${origin}/zembra.wasm`, { headers: { 'If-None-Match': wasm.headers.get('etag') || '' } });
    check('the files go out compressed, and an unchanged file is a 304 the second time',
      wasm.headers.get('content-encoding') === 'br' && wasmBytes > 0 && again304.status === 304,
      `${wasm.headers.get('content-encoding')} ${wasm.headers.get('etag')} ${again304.status}`);

    // From the first screen to level 1: the player taps whatever stands before the board.
    const pressOrder = ['introBtn', 'puzzleMode', 'closeBtn', 'level_1', 'playBtn', 'okBtn', 'continueBtn', 'startBtn'];
    const screensSeen = [];
    let st = first;
    const levelBy = Date.now() + STEP_TIMEOUT_MS;
    while (!(st.board && st.LevelData && st.LevelData.InGame && st.shell.screens.levelWin === false)) {
      if (Date.now() > levelBy) throw new Error(`level 1 never came up; screens: ${shownScreens(st).join(', ')}`);
      for (const s of shownScreens(st)) if (!screensSeen.includes(s)) screensSeen.push(s);
      const dump = JSON.parse(await page.eval("window.zembraDump('')"));
      let pressed = false;
      if (!st.shell.screens.splashScreen) {
        for (const name of pressOrder) {
          const node = findPressable(dump, name);
          if (node) {
            await page.tap(page.toPage(st, ...Object.values(centre(node.bounds))));
            pressed = true;
            break;
          }
        }
      }
      await sleep(pressed ? 400 : 100);
      st = await page.state();
    }
    figures.boardMs = Date.now() - navStart;
    check(`level 1 comes up from the first screen by taps (${screensSeen.join(' -> ')})`,
      st.LevelData.currentLevelNum === 1 && screensSeen.includes('introScreen'), `level ${st.LevelData.currentLevelNum}`);

    // Level 1: the purple car's path by a mouse drag over the cell centres.
    await page.waitFor('the board to take input', (s) => s.board && s.board.cars && s.board.cars.length > 0);
    await sleep(600);
    st = await page.state();
    const cells = [[4, 5], [4, 4], [4, 3], [4, 2], [3, 2], [2, 2]];
    const points = [];
    for (const [c, r] of cells) {
      const p = JSON.parse(await page.eval(`window.zembraCell(${c}, ${r})`));
      if (!p) throw new Error(`no cell ${c},${r} on the board`);
      points.push(page.toPage(st, p.x, p.y));
    }
    const beforeDrive = (await page.state()).page;
    await page.mouseDrag(points);
    const parked = await page.waitFor('the purple car to park', (s) => car(s, 'PURPLE') && car(s, 'PURPLE').targetReached === true);
    // The busiest screen: a level with a path drawn and a car driving it.
    figures.frameWorkMs = (parked.page.workMs - beforeDrive.workMs) / Math.max(1, parked.page.iterations - beforeDrive.iterations);
    check('the dragged path drives the purple car into its spot', parked.board.gameMoveCounter === 0,
      `moves left ${parked.board.gameMoveCounter}`);
    const won = await page.waitFor('the win', (s) => s.shell.screens.levelWin === true);
    const level2Open = (s) => s.stores.Zembra.levelsCompleted.starting[1].locked === false;
    check('the level is won and level 2 opens in the saved state', level2Open(won));
    const syncsAtWin = won.syncs;
    const synced = await page.waitFor('the save to reach the database', (s) => s.syncs > syncsAtWin - 1 && s.syncs > 0);
    const log = await page.eval('window.zembraLog()');
    check('the saves reach the browser database without a failed sync', synced.syncs > 0 && !/saving to the browser database failed/.test(log),
      log.split('\n').filter((l) => /stores:/.test(l)).join(' | '));

    // A mark on the old page tells it from the new one.
    await page.eval('window.zembraOldPage = true');
    await page.send('Page.reload', { ignoreCache: true });
    const newBy = Date.now() + STEP_TIMEOUT_MS;
    while ((await page.eval('window.zembraOldPage === true')) && Date.now() < newBy) await sleep(20);
    const again = await page.waitFor('the page after the reload', (s) => s.shell.savedStateRead === true && s.presentedFrames > 0);
    check('the reloaded page is a new page that started afresh', again.frames < won.frames, `${again.frames} frames`);
    check('after a reload the won level is still saved', level2Open(again),
      JSON.stringify(again.stores.Zembra.levelsCompleted && again.stores.Zembra.levelsCompleted.starting.slice(0, 2)));
    const logAfter = await page.eval('window.zembraLog()');
    check('the saved files loaded without an error', !/could not be loaded/.test(logAfter), logAfter.slice(-400));

    // The options are the page's query; Escape and the browser's back act as the back key.
    await page.eval('window.zembraOldPage = true');
    await page.send('Page.navigate', { url: `${origin}/index.html?level=2&colour-aid=on&seed=7` });
    while ((await page.eval('window.zembraOldPage === true')) && Date.now() < newBy + STEP_TIMEOUT_MS) await sleep(20);
    const level2 = await page.waitFor('level 2 from the query', (s) => s.board && s.LevelData.InGame && s.presentedFrames > 0);
    check('the query picks the level and the colour aid', level2.LevelData.currentLevelNum === 2 && level2.shell.colourAidStatus === true,
      `level ${level2.LevelData.currentLevelNum}, aid ${level2.shell.colourAidStatus}`);
    await sleep(500);
    // Tab is the game's while it has the keys: the focus ring moves to the pause button and the
    // browser's focus stays on the game.
    const gameHeldKeys = await page.eval("document.activeElement === Module.canvas || document.activeElement === document.body");
    for (const type of ['rawKeyDown', 'keyUp'])
      await page.send('Input.dispatchKeyEvent', { type, key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9, nativeVirtualKeyCode: 9 });
    const tabbed = await page.waitFor('the focus on the pause button', (s) => typeof s.focus === 'string' && s.focus.endsWith('root/gameClip/hud/pauseBtn'), 10000).catch(() => null);
    const stillHeld = await page.eval("document.activeElement === Module.canvas || document.activeElement === document.body");
    check('Tab moves the game\'s focus and leaves the page\'s focus on the game', gameHeldKeys && tabbed !== null && stillHeld,
      `held ${gameHeldKeys}, focus ${tabbed && tabbed.focus}, still held ${stillHeld}`);
    for (const type of ['rawKeyDown', 'keyUp'])
      await page.send('Input.dispatchKeyEvent', { type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27, nativeVirtualKeyCode: 27 });
    const paused = await page.waitFor('the pause menu', (s) => s.shell.screens.pauseMenu === true, 10000).catch(() => null);
    check('Escape is the back key: it pauses the level', paused !== null);
    const before = await page.eval('location.href');
    await page.eval('history.back()');
    await sleep(500);
    const after = await page.eval('location.href');
    const stillUp = await page.state();
    check('the browser back is the back key too (the quit-level question comes up) and the page stays',
      after === before && stillUp && JSON.stringify(JSON.parse(await page.eval("window.zembraDump('overlay')"))).includes('"Yes"'),
      `${before} -> ${after}`);

    await sleep(300);
    check('no console errors or uncaught exceptions', consoleErrors.length === 0, consoleErrors.join(' | '));
    if (consoleWarnings.length) console.log(`console warnings (not failures): ${consoleWarnings.join(' | ')}`);

    const sizes = {};
    for (const f of fs.readdirSync(WEB_DIR)) sizes[f] = fs.statSync(path.join(WEB_DIR, f)).size;
    figures.files = sizes;
    figures.totalBytes = Object.values(sizes).reduce((a, b) => a + b, 0) - (sizes['zembra.html'] || 0);
    figures.gzipBytes = Object.keys(sizes).filter((f) => f !== 'zembra.html')
      .reduce((total, f) => total + zlib.gzipSync(fs.readFileSync(path.join(WEB_DIR, f)), { level: 9 }).length, 0);
    console.log(`figures: first frame ${figures.firstFrameMs} ms, board ${figures.boardMs} ms, ` +
      `frame work ${figures.frameWorkMs.toFixed(2)} ms, download ${Math.round(figures.totalBytes / 1024)} KB ` +
      `(${Math.round(figures.gzipBytes / 1024)} KB gzipped)`);
    if (process.env.ZEMBRA_WEB_FIGURES) fs.writeFileSync(process.env.ZEMBRA_WEB_FIGURES, JSON.stringify(figures, null, 2));
    cdp.socket.close();
  } catch (e) {
    if (!ONLY) {
      problems.push(e.message);
      failed++;
      console.log(`FAIL ${e.message}`);
    }
  } finally {
    if (!ONLY) await cleanup();
    else server.close();
  }
  for (const [name, run] of SCENARIOS) {
    if (ONLY && !name.includes(ONLY)) continue;
    try {
      await run(chromium);
    } catch (e) {
      failed++;
      console.log(`FAIL ${name}: ${e.message}`);
    }
  }
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

// ---- The scenarios that need a browser of their own ----

// A fresh browser and a server for one scenario; everything is closed after run().
async function withBrowser(chromium, options, run) {
  const server = await serve(options.dir || WEB_DIR, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const chrome = await launchChromium(chromium, options.screen || {});
  const errors = [];
  chrome.cdp.on((msg) => {
    if (msg.method === 'Runtime.exceptionThrown') {
      const d = msg.params.exceptionDetails;
      errors.push(`uncaught: ${d.exception ? d.exception.description : d.text}`);
    }
  });
  try {
    return await run({ ...chrome, server, origin, errors });
  } finally {
    await chrome.close();
    server.closeAllConnections();
    server.close();
  }
}

// Opens the page and waits until it runs (its frame loop, or at least its state).
async function open(page, url) {
  await page.eval('window.zembraOldPage = true').catch(() => {});
  await page.send('Page.navigate', { url });
  const until = Date.now() + STEP_TIMEOUT_MS;
  while (Date.now() < until && (await page.eval('window.zembraOldPage === true').catch(() => true))) await sleep(20);
  return page.waitFor(`the page at ${url}`, (s) => s.presentedFrames > 0 && s.shell.savedStateRead === true);
}

// Level 1 from the query, won with the purple car's path.
async function winLevel1(page, origin) {
  await open(page, `${origin}/index.html?level=1&seed=7`);
  await page.waitFor('level 1 to take input', (s) => s.board && s.LevelData.InGame && s.board.cars && s.board.cars.length > 0);
  await sleep(600);
  await drivePurple(page);
  return page.waitFor('the win of level 1', (s) => s.shell.screens.levelWin === true);
}

// Level 1's purple car sent on its way by a mouse drag over its path's cells.
async function drivePurple(page) {
  const st = await page.state();
  const points = [];
  for (const [c, r] of [[4, 5], [4, 4], [4, 3], [4, 2], [3, 2], [2, 2]]) {
    const p = JSON.parse(await page.eval(`window.zembraCell(${c}, ${r})`));
    points.push(page.toPage(st, p.x, p.y));
  }
  await page.mouseDrag(points);
}

const level2Open = (s) => !!(s.stores.Zembra.levelsCompleted && s.stores.Zembra.levelsCompleted.starting[1].locked === false);
const notice = (page) => page.eval("(() => { const n = document.getElementById('notice'); return n.classList.contains('gone') ? '' : n.textContent; })()");

async function reloadAndRead(page, origin) {
  return open(page, `${origin}/index.html?seed=7`);
}

// Another tab in the same browser (in the background unless asked otherwise).
async function newTab(cdp, { background = true, width = 390, height = 844 } = {}) {
  const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank', background });
  const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
  const tab = new Page(cdp, sessionId);
  tab.targetId = targetId;
  await tab.send('Runtime.enable');
  await tab.send('Page.enable');
  await tab.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 3, mobile: true });
  return tab;
}

const shownPanel = (page) => page.eval("!document.getElementById('elsewhere').classList.contains('gone')");

// The first pixel of a screenshot of a small square of the page, as '#rrggbb'. The first pixel of
// a PNG's first row is stored as it is whatever the row's filter.
async function pixelAt(page, x, y) {
  const shot = await page.send('Page.captureScreenshot', { format: 'png', clip: { x, y, width: 2, height: 2, scale: 1 } });
  const png = Buffer.from(shot.data, 'base64');
  const chunks = [];
  let colourType = 2;
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    if (type === 'IHDR') colourType = png[at + 8 + 9];
    if (type === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const rows = zlib.inflateSync(Buffer.concat(chunks));
  void colourType;
  return '#' + [rows[1], rows[2], rows[3]].map((v) => v.toString(16).padStart(2, '0')).join('');
}

// The pressable node (a button) whose dump holds the text.
function findButtonWithText(node, text) {
  if (!node || node.visible === false) return null;
  if (node.interactive && node.bounds && JSON.stringify(node).includes(JSON.stringify(text))) {
    for (const c of node.children || []) {
      const inner = findButtonWithText(c, text);
      if (inner) return inner;
    }
    return node;
  }
  for (const c of node.children || []) {
    const found = findButtonWithText(c, text);
    if (found) return found;
  }
  return null;
}

async function key(page, name, code, keyCode) {
  for (const type of ['rawKeyDown', 'keyUp']) await page.send('Input.dispatchKeyEvent', { type, key: name, code, windowsVirtualKeyCode: keyCode });
}

const SCENARIOS = [
  ['offline start and update', (chromium) => {
    // A copy of the page, so that a "new build" can be served from it.
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zembra-web-'));
    fs.cpSync(WEB_DIR, dir, { recursive: true });
    return withBrowser(chromium, { dir }, async ({ page, origin, server }) => {
      await open(page, `${origin}/index.html?seed=7`);
      const kept = await page.eval(`navigator.serviceWorker.ready.then(async () => {
        for (let i = 0; i < 200 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 50));
        const names = await caches.keys();
        const cache = await caches.open(names[0]);
        return { names, files: (await cache.keys()).length, controlled: !!navigator.serviceWorker.controller };
      })`);
      const installable = await page.send('Page.getInstallabilityErrors');
      const manifest = await page.send('Page.getAppManifest');
      check('the page is an installable app: its manifest and icons are found, with nothing missing',
        installable.installabilityErrors.length === 0 && manifest.errors.length === 0 && /"standalone"/.test(manifest.data || ''),
        JSON.stringify(installable.installabilityErrors) + JSON.stringify(manifest.errors));
      const port = server.address().port;
      server.closeAllConnections();
      server.close();
      const offline = await open(page, `${origin}/index.html?level=1&seed=7`);
      check('after one visit the page starts with no server at all, from its offline copy',
        kept.controlled && kept.files >= 8 && offline.LevelData.currentLevelNum === 1, JSON.stringify(kept));
      // A new build: another worker version and a changed page.
      const html = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
      fs.writeFileSync(path.join(dir, 'index.html'), html.replace('<title>', '<meta name="zembra-build" content="next">\n<title>'));
      const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
      fs.writeFileSync(path.join(dir, 'sw.js'), worker.replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));
      const next = await serve(dir, port);
      try {
        await open(page, `${origin}/index.html?seed=7`);
        const until = Date.now() + 20000;
        let names = [];
        while (Date.now() < until && !(names.length === 1 && names[0] === 'zembra-next')) {
          await sleep(100);
          names = await page.eval('caches.keys()');
        }
        await open(page, `${origin}/index.html?seed=7`);
        const marked = await page.eval("!!document.querySelector('meta[name=zembra-build]')");
        check('a new build served takes over the offline copy: the old copy goes, the next start runs the new page',
          names.length === 1 && names[0] === 'zembra-next' && marked, `${names.join(',')} marked ${marked}`);
      } finally {
        next.closeAllConnections();
        next.close();
        fs.rmSync(dir, { recursive: true, force: true });
      }
    });
  }],

  ['a phone\'s screen', (chromium) => withBrowser(chromium, {}, async ({ page, origin }) => {
    const st = await open(page, `${origin}/index.html?level=1&seed=7`);
    await page.waitFor('level 1', (s) => s.board && s.LevelData.InGame);
    await sleep(800);
    const now = await page.state();
    const cssRatio = now.page.pixelWidth / now.page.cssWidth;
    const stageTopCss = now.page.stageY / cssRatio;
    // Just above the stage (the banner has the top of the band) and just below it.
    const top = await pixelAt(page, 195, stageTopCss - 6);
    const bottom = await pixelAt(page, 195, now.page.cssHeight - stageTopCss + 6);
    check('on a phone the game knows it, and the bands above and below the stage are the backdrop, not black',
      now.shell.isPhone === true && now.page.phone === true && top === '#1f242b' && bottom === '#1f242b', `${now.shell.isPhone} ${top} ${bottom}`);
    const ratio = now.page.pixelWidth / now.page.cssWidth;
    const stageTop = now.page.stageY / ratio;
    const stageBottom = stageTop + 960 * now.page.stageScale / ratio;
    const banner = now.shell.ads.banner;
    // The banner is placed on the screen, as on a phone: whole, in the band above the stage.
    const bannerColour = await pixelAt(page, 195, (banner.y + banner.height / 2) / ratio);
    check('the banner is whole on the screen, in the band above the stage, not over the game',
      banner.y >= 0 && banner.height > 0 && banner.y + banner.height <= now.page.stageY && bannerColour !== '#1f242b',
      `${JSON.stringify(banner)} stage from ${now.page.stageY} px, ${bannerColour}`);
    // The pause button is drawn 27 CSS px wide; a finger 8 px beside it still reaches it.
    const dump = JSON.parse(await page.eval("window.zembraDump('')"));
    const pause = findPressable(dump, 'pauseBtn');
    const c = centre(pause.bounds);
    const edge = page.toPage(now, pause.bounds[0], c.y);
    await page.tap({ x: edge.x - 8, y: edge.y });
    const paused = await page.waitFor('the pause menu', (s) => s.shell.screens.pauseMenu === true, 10000).catch(() => null);
    const widthCss = pause.bounds[2] * now.page.stageScale / ratio;
    check(`a tap 8 CSS px beside the ${widthCss.toFixed(0)} px pause button pauses (controls reach 44 px and more)`,
      paused !== null && widthCss + 2 * 10 >= 44, `reach ${now.page.touchReach}`);
    await key(page, 'Escape', 'Escape', 27);
    // On its side: the game stays whole in the middle, with a hint to turn the phone.
    await page.send('Emulation.setDeviceMetricsOverride', { width: 844, height: 390, deviceScaleFactor: 3, mobile: true });
    await sleep(600);
    const side = await page.state();
    const hint = await page.eval("getComputedStyle(document.getElementById('turn')).display + '|' + document.getElementById('turn').textContent");
    const cell = JSON.parse(await page.eval('window.zembraCell(4, 5)'));
    const cellOnPage = page.toPage(side, cell.x, cell.y);
    check('on a phone on its side the game fits the height, a hint says to turn it, and the board is on screen',
      side.page.cssWidth === 844 && /^flex\|Turn your phone/.test(hint) && cellOnPage.y > 0 && cellOnPage.y < 390 && stageBottom > stageTop,
      `${hint} ${JSON.stringify(cellOnPage)}`);
    void st;
  })],

  ['a desktop\'s screen', (chromium) => withBrowser(chromium, { screen: { width: 1280, height: 800, scale: 1, mobile: false } }, async ({ page, origin }) => {
    const st = await open(page, `${origin}/index.html?seed=7`);
    const hint = await page.eval("getComputedStyle(document.getElementById('turn')).display");
    check('on a desktop the game is not told it is on a phone: no reach around the controls, no hint to turn',
      st.shell.isPhone === false && st.page.phone === false && st.page.touchReach === 0 && hint === 'none',
      `${st.shell.isPhone} ${st.page.phone} ${st.page.touchReach} ${hint}`);
  })],

  ['quiet when not playing', (chromium) => withBrowser(chromium, {}, async ({ cdp, page, origin }) => {
    await open(page, `${origin}/index.html?level=1&seed=7`);
    await page.waitFor('level 1', (s) => s.board && s.LevelData.InGame);
    const context = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')";
    let state = '';
    for (let i = 0; i < 60 && state !== 'suspended'; i++) {
      await sleep(100);
      state = await page.eval(context);
    }
    check('with nothing playing the audio stops', state === 'suspended', state);
    // A sound: the engine of a car driving its path.
    await drivePurple(page);
    let playing = '';
    for (let i = 0; i < 40 && playing !== 'running'; i++) {
      await sleep(25);
      playing = await page.eval(context);
    }
    // Another tab comes to the front while the car drives.
    const tab = await newTab(cdp);
    await cdp.send('Target.activateTarget', { targetId: tab.targetId });
    await sleep(100);
    const hidden = await page.eval(`document.visibilityState + '|' + ${context}`);
    check('a sound starts the audio, and hiding the tab stops every sound at once', playing === 'running' && hidden === 'hidden|suspended',
      `${playing} ${hidden}`);
  })],

  ['the game\'s quit leaves the page', (chromium) => withBrowser(chromium, {}, async ({ page, origin }) => {
    await page.send('Page.navigate', { url: `${origin}/icon.svg` });
    await sleep(300);
    let st = await open(page, `${origin}/index.html?seed=7`);
    st = await page.waitFor('the intro', (s) => s.shell.screens.introScreen === true);
    await sleep(500);
    // A touch first (the browser keeps the page's own history entry only after one).
    await page.tap({ x: 2, y: 2 });
    await sleep(200);
    await page.eval('history.back()');
    let yes = null;
    for (let i = 0; i < 50 && !yes; i++) {
      await sleep(100);
      yes = findButtonWithText(JSON.parse(await page.eval("window.zembraDump('')")), 'Yes');
    }
    if (!yes) throw new Error('the browser back brought no quit question on the intro');
    const here = await page.eval('location.href');
    await page.tap(page.toPage(await page.state(), ...Object.values(centre(yes.bounds))));
    let left = here;
    for (let i = 0; i < 50 && /index\.html/.test(left); i++) {
      await sleep(100);
      left = await page.eval('location.href').catch(() => left);
    }
    check('"Yes" to the quit question leaves the page as the browser\'s back would', /icon\.svg$/.test(left), `${here} -> ${left}`);
  })],

  ['the code field takes the page\'s keys', (chromium) => withBrowser(chromium, {}, async ({ page, origin }) => {
    await open(page, `${origin}/index.html?seed=7`);
    await page.waitFor('the intro', (s) => s.shell.screens.introScreen === true);
    await sleep(500);
    const press = async (name) => {
      let node = null;
      for (let i = 0; i < 50 && !node; i++) {
        node = findPressable(JSON.parse(await page.eval("window.zembraDump('')")), name);
        if (!node) await sleep(100);
      }
      if (!node) throw new Error(`no ${name} to press`);
      await page.tap(page.toPage(await page.state(), ...Object.values(centre(node.bounds))));
      await sleep(400);
    };
    await press('introBtn');
    await press('codeField');
    await page.waitFor('the code field', (s) => s.codeField !== null && s.codeField !== undefined);
    // Typed as a keyboard types: each character a key with its text, then Enter. The letters
    // m, p and c are the game's keys elsewhere; here they are only text.
    for (const ch of '1a131-t00z5-b') {
      await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
      await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
    }
    const typed = await page.waitFor('the typed code', (s) => s.codeField && s.codeField.text === '1A131-T00Z5-B');
    await key(page, 'Enter', 'Enter', 13);
    const proven = await page.waitFor('the proof of the typed code', (s) => s.codeField && s.codeField.verdict === 'winnable');
    check('a code typed on the page\'s keys is read, proven and offered to play',
      typed.codeField.text === '1A131-T00Z5-B' && proven.codeField.playable === true && proven.shell.screens.codeFieldScreen === true,
      JSON.stringify(proven.codeField));
  })],

  ['two tabs', (chromium) => withBrowser(chromium, {}, async ({ cdp, page, origin, errors }) => {
    const won = await winLevel1(page, origin);
    await page.waitFor('the win saved', (s) => s.storage.writes > 0 && !s.storage.failing);
    const tab = await newTab(cdp);
    await tab.send('Page.navigate', { url: `${origin}/index.html?seed=7` });
    // Opened behind the tab being played, it waits and says why.
    let waiting = '';
    for (let i = 0; i < 100 && !/open in another tab/.test(waiting); i++) {
      await sleep(100);
      waiting = await tab.eval("document.getElementById('status').textContent").catch(() => '');
    }
    const stillFirst = await page.state();
    check('a second tab opened in the background waits, saying the game is open in another tab',
      /open in another tab/.test(waiting) && !stillFirst.storage.retired, `${waiting} ${JSON.stringify(stillFirst.storage)}`);
    // Brought to the front, it takes over.
    await cdp.send('Target.activateTarget', { targetId: tab.targetId });
    const started = await tab.waitFor('the second tab to start', (s) => s.shell.savedStateRead === true);
    const loadingGone = await tab.eval("document.getElementById('loading').classList.contains('gone')");
    const first = await page.state();
    check('shown, the second tab takes over with the first tab\'s win; the first says so and stops saving',
      level2Open(won) && level2Open(started) && loadingGone && first.storage.retired && (await shownPanel(page)),
      `second ${level2Open(started)} loading gone ${loadingGone} first ${JSON.stringify(first.storage)}`);
    // The first tab's last copy cannot reach the database any more.
    const writes = first.storage.writes;
    await page.eval("Module.zembraDb.save(JSON.stringify({ Zembra: '{}' }))");
    await sleep(500);
    check('the tab that handed over writes nothing more', (await page.state()).storage.writes === writes);
    // Its button brings the game back, and the other tab steps aside in turn.
    await cdp.send('Target.activateTarget', { targetId: page.targetId });
    await page.eval("window.zembraOldPage = true; document.querySelector('#elsewhere button').click()");
    const until = Date.now() + STEP_TIMEOUT_MS;
    while (Date.now() < until && (await page.eval('window.zembraOldPage === true').catch(() => true))) await sleep(20);
    const back = await page.waitFor('the first tab again', (s) => s.shell.savedStateRead === true && s.presentedFrames > 0);
    const second = await tab.state();
    check('"Play here" takes the game back with the progress, and the second tab stops saving',
      level2Open(back) && !back.storage.retired && second.storage.retired && (await shownPanel(tab)) && errors.length === 0,
      `${JSON.stringify(second.storage)} ${errors.join(' | ')}`);
  })],

  ['the day\'s lot is made while the page draws', (chromium) => withBrowser(chromium, {}, async ({ page, origin, errors }) => {
    // Every display frame the browser gives the page, and the longest wait between two.
    await page.send('Page.addScriptToEvaluateOnNewDocument', {
      source: `window.zembraFrames = { count: 0, longestGapMs: 0 };
        (function watch(last) {
          requestAnimationFrame((t) => {
            if (last !== undefined) window.zembraFrames.longestGapMs = Math.max(window.zembraFrames.longestGapMs, t - last);
            window.zembraFrames.count += 1;
            watch(t);
          });
        })();`,
    });
    // A Thursday: its lot takes many frames' slices to make in the page (ZEMBRA_WEB_DAY picks
    // another date, a weekend's for the longest making).
    const day = process.env.ZEMBRA_WEB_DAY || '2027-01-07';
    const url = `${origin}/index.html?daily&today=${day}&seed=7`;
    await page.send('Page.navigate', { url });
    const busy = await page.waitFor('the making of the day\'s lot', (s) => s.shell && s.shell.lotWorker && (s.shell.lotWorker.busy || s.shell.guestLot));
    // The start-up's own long frames do not count: only those while the lot is made.
    const framesAtStart = JSON.parse(await page.eval('window.zembraFrames.longestGapMs = 0; JSON.stringify(window.zembraFrames)'));
    const startedAt = Date.now();
    const during = [];
    let longestWork = 0;
    let st = busy;
    const until = Date.now() + 300000;
    while (!(st.shell.guestLot && st.shell.guestLot.kind === 'daily') && Date.now() < until) {
      during.push(st.page.iterations);
      if (during.length >= 10) longestWork = Math.max(longestWork, st.page.longestRecentWorkMs);
      await sleep(50);
      st = await page.state();
    }
    const frames = JSON.parse(await page.eval('JSON.stringify(window.zembraFrames)'));
    const played = st.shell.guestLot;
    check('the page starts on the day\'s lot, made from the date in the page', played && played.kind === 'daily' && played.key === day && (day !== '2027-01-07' || played.budget === 5),
      JSON.stringify(played));
    const distinct = new Set(during).size;
    check('while the day\'s lot is made the page keeps running its frames: the making spans many frames and the page answers meanwhile',
      // The slices prove the making spread over many frames; a few distinct frame counts seen by
      // the 50 ms polls prove the page answered meanwhile (how many depends on the machine's speed).
      st.shell.lotWorker.slices > 10 && distinct >= 3 && errors.length === 0,
      `${st.shell.lotWorker.slices} slices, ${distinct} distinct frame counts seen while busy, ${errors.join(' | ')}`);
    console.log(`  figures: ${day}'s lot over ${st.shell.lotWorker.slices} frames in ${((Date.now() - startedAt) / 1000).toFixed(1)} s;` +
      ` ${frames.count - framesAtStart.count} display frames meanwhile, the longest gap between two ${frames.longestGapMs.toFixed(1)} ms,` +
      (during.length >= 10 ? ` the longest frame's own work ${longestWork.toFixed(1)} ms` : ' (too short to sample the frames\' own work)'));
  })],

  ['storage: a quota too small to save', (chromium) => withBrowser(chromium, {}, async ({ page, origin }) => {
    await open(page, `${origin}/index.html?seed=7`);
    // The browser checks a new quota against the database's size once it next measures it: a
    // database made afresh under the quota is.
    await page.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 2048 });
    await page.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
    const won = await winLevel1(page, origin);
    const failing = await page.waitFor('the failed save', (s) => s.storage.failing === true, 20000);
    const told = await notice(page);
    const log = await page.eval('window.zembraLog()');
    check('storage full: the game goes on from memory (level 2 open), the player is told once and the log says why',
      level2Open(won) && failing.storage.told && /can't be saved/.test(told) && /saving to the browser database failed \(QuotaExceededError/.test(log),
      `${told} | ${log.split('\n').filter((l) => /stores:/.test(l)).join(' | ')}`);
    await page.send('Storage.overrideQuotaForOrigin', { origin });
    const back = await page.waitFor('the save after the quota is lifted', (s) => s.storage.failing === false && s.storage.writes > failing.storage.writes, 45000);
    const again = await reloadAndRead(page, origin);
    check('storage full: once it takes saves again, the win made during the fault is kept over a reload',
      back.storage.writes > 0 && level2Open(again), JSON.stringify(again.storage));
  })],

  ['storage: the database cleared mid-game', (chromium) => withBrowser(chromium, {}, async ({ page, origin, errors }) => {
    const won = await winLevel1(page, origin);
    await page.waitFor('the win saved', (s) => s.storage.writes > 0 && !s.storage.failing);
    const before = (await page.state()).storage.writes;
    await page.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
    // The browser closes the page's database when it deletes it; the page writes its records again.
    const until = Date.now() + 20000;
    let log = '';
    while (Date.now() < until && !/the browser database was closed by the browser/.test(log)) {
      await sleep(100);
      log = await page.eval('window.zembraLog()');
    }
    // A write that was under way when the database went may count too: wait until nothing is left to
    // write, so the records written again after the close are in before the reload.
    const rewritten = await page.waitFor('the records written again', (s) => s.storage.writes > before && !s.storage.waiting, 20000);
    const again = await reloadAndRead(page, origin);
    check('storage cleared: the page writes everything back at once, the win survives a reload, nothing thrown',
      level2Open(won) && !rewritten.storage.failing && level2Open(again) && errors.length === 0,
      `won ${level2Open(won)} rewritten ${JSON.stringify(rewritten.storage)} again ${level2Open(again)} ${errors.join(' | ')}`);
  })],

  ['storage: progress from the older page\'s files', async (chromium) => {
    // A saved state with level 1 won, as the game writes it.
    const text = await withBrowser(chromium, {}, async ({ page, origin }) => JSON.stringify((await winLevel1(page, origin)).stores.Zembra));
    await withBrowser(chromium, {}, async ({ page, origin }) => {
      // The older page kept each store as a file in emscripten's database of files.
      await page.send('Page.navigate', { url: `${origin}/icon.svg` });
      await sleep(300);
      await page.eval(`new Promise((resolve, reject) => {
        const req = indexedDB.open('/zembra', 21);
        req.onupgradeneeded = () => req.result.createObjectStore('FILE_DATA');
        req.onsuccess = () => {
          const tx = req.result.transaction('FILE_DATA', 'readwrite');
          tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(${JSON.stringify(text)}) },
            '/zembra/data/Zembra.json');
          tx.oncomplete = () => { req.result.close(); resolve(true); };
          tx.onerror = () => reject(tx.error);
        };
        req.onerror = () => reject(req.error);
      })`);
      const carried = await open(page, `${origin}/index.html?seed=7`);
      await page.waitFor('the carried progress written', (s) => s.storage.writes > 0);
      const again = await reloadAndRead(page, origin);
      check('progress kept by the older page carries over, and stays after a reload',
        level2Open(carried) && level2Open(again), JSON.stringify(carried.storage));
    });
  }],

  ['storage: a damaged record', (chromium) => withBrowser(chromium, {}, async ({ page, origin, errors }) => {
    await page.send('Page.navigate', { url: `${origin}/icon.svg` });
    await sleep(300);
    // The game's own database, its saved state torn in the middle.
    await page.eval(`new Promise((resolve, reject) => {
      const req = indexedDB.open('zembra', 1);
      req.onupgradeneeded = () => { req.result.createObjectStore('stores'); req.result.createObjectStore('meta'); };
      req.onsuccess = () => {
        const tx = req.result.transaction(['stores', 'meta'], 'readwrite');
        tx.objectStore('stores').put({ text: '{"levelsCompleted": {"starting": [' }, 'Zembra');
        tx.objectStore('meta').put({ rev: 1 }, 'rev');
        tx.oncomplete = () => { req.result.close(); resolve(true); };
        tx.onerror = () => reject(tx.error);
      };
      req.onerror = () => reject(req.error);
    })`);
    const st = await open(page, `${origin}/index.html?seed=7`);
    await page.waitFor('a write', (s) => s.storage.writes > 0);
    const kept = await page.eval(`new Promise((resolve) => {
      const req = indexedDB.open('zembra', 1);
      req.onsuccess = () => {
        const get = req.result.transaction('stores').objectStore('stores').getAllKeys();
        get.onsuccess = () => resolve(get.result.filter((k) => /^Zembra\\.corrupt-/.test(k)));
      };
    })`);
    const log = await page.eval('window.zembraLog()');
    check('a damaged record: the game starts afresh, says why in the log and keeps the record aside, never written over',
      !level2Open(st) && /store "Zembra": the saved record could not be read/.test(log) && kept.length === 1 && errors.length === 0,
      `${kept} ${errors.join(' | ')}`);
  })],

  ['storage: no database at all', (chromium) => withBrowser(chromium, {}, async ({ page, origin }) => {
    // A private window that keeps nothing: the database cannot even be asked for.
    await page.send('Page.addScriptToEvaluateOnNewDocument', {
      source: "Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); } });",
    });
    const won = await winLevel1(page, origin);
    const failing = await page.waitFor('the failed save', (s) => s.storage.failing === true, 20000);
    const told = await notice(page);
    check('no database: the game starts and plays from memory, and says once that progress cannot be saved',
      level2Open(won) && /SecurityError/.test(failing.storage.loadError) && /can't be saved/.test(told), JSON.stringify(failing.storage));
  })],
];

main();
