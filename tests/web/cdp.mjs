// The DevTools protocol over node's built-in WebSocket, and a headless Chromium to speak it to:
// shared by the browser test and the page's figures (bench/web_figures.mjs).
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const STEP_TIMEOUT_MS = 60000;
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function findChromium() {
  if (process.env.ZEMBRA_CHROMIUM) return process.env.ZEMBRA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // next
    }
  }
  return null;
}

// ---- The DevTools protocol over one WebSocket, with flat sessions ----
export class Cdp {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    socket.addEventListener('message', (event) => {
      const msg = JSON.parse(typeof event.data === 'string' ? event.data : Buffer.from(event.data).toString());
      if (msg.id && this.waiting.has(msg.id)) {
        const { resolve, reject, method } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
        else resolve(msg.result);
      } else if (msg.method) {
        for (const l of this.listeners) l(msg);
      }
    });
  }
  static connect(url) {
    return new Promise((resolve, reject) => {
      const socket = new WebSocket(url);
      socket.addEventListener('open', () => resolve(new Cdp(socket)));
      socket.addEventListener('error', () => reject(new Error(`cannot connect to ${url}`)));
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.waiting.delete(id);
        reject(new Error(`${method}: no answer in ${STEP_TIMEOUT_MS} ms`));
      }, STEP_TIMEOUT_MS);
      this.waiting.set(id, {
        method,
        resolve: (v) => { clearTimeout(timer); resolve(v); },
        reject: (e) => { clearTimeout(timer); reject(e); },
      });
      this.socket.send(JSON.stringify(message));
    });
  }
  on(listener) {
    this.listeners.push(listener);
  }
}

// ---- The page, as a player and an outside tool see it ----
export class Page {
  constructor(cdp, sessionId) {
    this.cdp = cdp;
    this.sessionId = sessionId;
  }
  send(method, params) {
    return this.cdp.send(method, params, this.sessionId);
  }
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error(`${expression.slice(0, 60)}: ${d.exception ? d.exception.description : d.text}`);
    }
    return r.result.value;
  }
  async state() {
    const text = await this.eval('window.zembraState ? window.zembraState() : null');
    if (!text) return null;
    const st = JSON.parse(text);
    return st && st.shell ? st : null;
  }
  async waitFor(what, test, timeoutMs = STEP_TIMEOUT_MS) {
    const until = Date.now() + timeoutMs;
    let last = null;
    while (Date.now() < until) {
      last = await this.state();
      if (last && test(last)) return last;
      await sleep(20);
    }
    throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last && last.shell)}`);
  }
  // A stage point (640 x 960 units) as a point on the page, through the letterbox.
  toPage(st, x, y) {
    const p = st.page;
    const ratio = p.pixelWidth / Math.max(1, p.cssWidth);
    return { x: (p.stageX + x * p.stageScale) / ratio, y: (p.stageY + y * p.stageScale) / ratio };
  }
  async tap(point) {
    const touch = [{ x: point.x, y: point.y, id: 1, radiusX: 2, radiusY: 2, force: 1 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touch });
    await sleep(60);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async mouseDrag(points) {
    const [first, ...rest] = points;
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: first.x, y: first.y });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: first.x, y: first.y, button: 'left', buttons: 1, clickCount: 1 });
    await sleep(50);
    for (const p of rest) {
      await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: p.x, y: p.y, button: 'left', buttons: 1 });
      await sleep(50);
    }
    const last = points[points.length - 1];
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: last.x, y: last.y, button: 'left', buttons: 0, clickCount: 1 });
  }
}

// Starts a headless Chromium with a fresh profile and attaches to a new phone-sized page.
export async function launchChromium(chromium, { width = 390, height = 844, scale = 3, mobile = true } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zembra-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-extensions', '--disable-default-apps', '--mute-audio',
    // WebGL without a GPU, and sound without a tap first.
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank',
  ];
  // The sandbox cannot start as root; everyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const browser = spawn(chromium, args, { stdio: ['ignore', 'ignore', 'pipe'] });
  let browserErr = '';
  browser.stderr.on('data', (d) => { browserErr = (browserErr + d).slice(-4000); });
  let exited = false;
  browser.on('exit', () => { exited = true; });
  const close = async () => {
    try { browser.kill('SIGKILL'); } catch { /* gone */ }
    for (let i = 0; i < 200 && !exited; i++) await sleep(50);
    // A browser's helper processes may still write into the profile for a moment after it ends.
    for (let i = 0; ; i++) {
      try {
        fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
        break;
      } catch (e) {
        if (i >= 10) {
          console.log(`(left the browser profile ${profile}: ${e.message})`);
          break;
        }
        await sleep(200);
      }
    }
  };
  try {
    // The browser writes its port to DevToolsActivePort once it listens.
    const portFile = path.join(profile, 'DevToolsActivePort');
    const until = Date.now() + 30000;
    while (!fs.existsSync(portFile) || fs.readFileSync(portFile, 'utf8').split('\n').length < 2) {
      if (exited) throw new Error(`chromium ended at start:\n${browserErr}`);
      if (Date.now() > until) throw new Error(`chromium did not open its debugging port:\n${browserErr}`);
      await sleep(50);
    }
    const [port, wsPath] = fs.readFileSync(portFile, 'utf8').split('\n');
    const cdp = await Cdp.connect(`ws://127.0.0.1:${port}${wsPath.trim()}`);
    const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(cdp, sessionId);
    page.targetId = targetId;
    await page.send('Runtime.enable');
    await page.send('Log.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
    if (mobile) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return { cdp, page, sessionId, close };
  } catch (e) {
    await close();
    throw e;
  }
}
