// WebKitGTK for the page's tests: its MiniBrowser driven by WebKitWebDriver over plain W3C
// WebDriver (HTTP and JSON), behind the part of puppeteer's Page that the suites use. What
// WebDriver cannot do (device-pixel-ratio and touch emulation, the DevTools protocol) throws
// Unsupported, which a suite reports and steps over.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { decodePng } from './lib.mjs';

export class Unsupported extends Error {}

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// WebDriver's codes for the keys puppeteer names.
const keyCodes = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008',
  Control: '\uE009', Alt: '\uE00A', Escape: '\uE00C', PageUp: '\uE00E',
  PageDown: '\uE00F', End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', Delete: '\uE017', NumpadEnter: '\uE007', F10: '\uE03A',
  Meta: '\uE03D',
};
for (let d = 0; d <= 9; d++) keyCodes[`Numpad${d}`] = String.fromCharCode(0xe01a + d);
function code(key) {
  if (keyCodes[key]) return keyCodes[key];
  if (/^Key[A-Z]$/.test(key)) return key.slice(3).toLowerCase();
  if (/^Digit[0-9]$/.test(key)) return key.slice(5);
  if ([...key].length === 1) return key;
  throw new Unsupported(`no WebDriver code for the key ${key}`);
}

// `end` runs when the test's process ends, by an error or a signal (CTest's timeout) too.
export function endWithTest(end) {
  process.once('exit', end);
  for (const signal of ['SIGTERM', 'SIGINT']) {
    if (process.listenerCount(signal) === 0) process.once(signal, () => process.exit(1));
  }
}

async function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// The last lines the driver and its browser wrote, to say why a command failed.
function logTail(file, lines = 40) {
  try {
    return fs.readFileSync(file, 'utf8').split('\n').slice(-lines).join('\n');
  } catch {
    return '';
  }
}

class Session {
  constructor(base, id, log) {
    this.base = base;
    this.id = id;
    this.log = log;
  }
  async call(method, path, body) {
    const res = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await res.json();
    if (json.value && json.value.error) {
      const tail = logTail(this.log);
      throw new Error(`${json.value.error}: ${json.value.message} (${method} ${path})` +
        (tail ? `\nWhat the driver and browser wrote last:\n${tail}` : ''));
    }
    return json.value;
  }
}

class Keyboard {
  constructor(session) {
    this.session = session;
  }
  async send(...actions) {
    await this.session.call('POST', '/actions', { actions: [{ type: 'key', id: 'keys', actions }] });
  }
  async down(key) { await this.send({ type: 'keyDown', value: code(key) }); }
  async up(key) { await this.send({ type: 'keyUp', value: code(key) }); }
  async press(key) {
    await this.send({ type: 'keyDown', value: code(key) }, { type: 'keyUp', value: code(key) });
  }
  async type(text) {
    for (const ch of text) await this.press(ch);
  }
}

class Mouse {
  constructor(session) {
    this.session = session;
    this.x = 0;
    this.y = 0;
  }
  async send(actions) {
    await this.session.call('POST', '/actions', {
      actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
    });
  }
  at(x, y) {
    this.x = x;
    this.y = y;
    return { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' };
  }
  button(options) { return { left: 0, middle: 1, right: 2 }[options.button || 'left']; }
  async move(x, y) { await this.send([this.at(x, y)]); }
  async down(options = {}) { await this.send([{ type: 'pointerDown', button: this.button(options) }]); }
  async up(options = {}) { await this.send([{ type: 'pointerUp', button: this.button(options) }]); }
  async click(x, y, options = {}) {
    const button = this.button(options);
    await this.send([this.at(x, y), { type: 'pointerDown', button }, { type: 'pointerUp', button }]);
  }
}

// A function's source and its JSON arguments, run in the page and awaited there. The result
// comes back as JSON text: WebKitWebDriver's own answer loses the order of an object's keys.
const asyncScript = (source) => `const done = arguments[arguments.length - 1];
  Promise.resolve().then(() => (${source})(...arguments[0]))
    .then((v) => done({ value: v === undefined ? null : JSON.stringify(v) }),
          (e) => done({ error: String(e && e.stack || e) }));`;

export class WebKitPage {
  constructor(session) {
    this.session = session;
    this.keyboard = new Keyboard(session);
    this.mouse = new Mouse(session);
    this.listeners = { console: [], pageerror: [] };
    this.exposed = {};
    this.onLoad = [];
    this.lastUrl = 'about:blank';
    const noTouch = () => {
      throw new Unsupported('WebKitWebDriver has no touch input');
    };
    this.touchscreen = { tap: noTouch, touchStart: noTouch };
  }
  on(event, handler) {
    if (this.listeners[event]) this.listeners[event].push(handler);
    return this;
  }
  // WebDriver sends no console or error events: the page keeps its errors (from the moment
  // the script below is in) and hands them over before it is left.
  async collectProblems() {
    const got = await this.evaluate(() => (window.gomokuTestErrors || []).splice(0)).catch(() => []);
    for (const { kind, text, name, args } of got || []) {
      if (kind === 'call') this.exposed[name]?.(...args);
      else if (kind === 'console') this.listeners.console.forEach((h) => h({ type: () => 'error', text: () => text }));
      else this.listeners.pageerror.forEach((h) => h(new Error(text)));
    }
  }
  async watchProblems() {
    await this.evaluate((names) => {
      if (window.gomokuTestErrors) return;
      window.gomokuTestErrors = [];
      for (const name of names) {
        window[name] = (...args) => window.gomokuTestErrors.push({ kind: 'call', name, args });
      }
      const real = console.error;
      console.error = (...a) => {
        window.gomokuTestErrors.push({ kind: 'console', text: a.join(' ') });
        real.apply(console, a);
      };
      addEventListener('error', (e) => window.gomokuTestErrors.push({ kind: 'page', text: e.message }));
      addEventListener('unhandledrejection', (e) => window.gomokuTestErrors.push({ kind: 'page', text: String(e.reason) }));
    }, Object.keys(this.exposed));
    for (const [fn, args] of this.onLoad) await this.evaluate(fn, ...args);
  }
  // What puppeteer runs before the page's own scripts runs here once the page has loaded:
  // WebDriver has no way in before. The suites' scripts allow for either.
  async evaluateOnNewDocument(fn, ...args) { this.onLoad.push([fn, args]); }
  // Called in the page, the function is kept there and called here with the page's problems.
  async exposeFunction(name, fn) { this.exposed[name] = fn; }
  async goto(url) {
    await this.collectProblems();
    await this.session.call('POST', '/url', { url });
    this.lastUrl = url;
    await this.watchProblems();
  }
  async reload() {
    await this.collectProblems();
    await this.session.call('POST', '/refresh', {});
    await this.watchProblems();
  }
  url() { return this.lastUrl; }
  // puppeteer's evaluate: a function and JSON arguments, awaited in the page; a string is a
  // script run as it stands.
  async evaluate(fn, ...args) {
    if (typeof fn === 'string') {
      return this.session.call('POST', '/execute/sync', { script: fn, args: [] });
    }
    const out = await this.session.call('POST', '/execute/async',
      { script: asyncScript(fn.toString()), args: [args] });
    if (out.error) throw new Error(out.error);
    return out.value === null ? undefined : JSON.parse(out.value);
  }
  async $eval(selector, fn, ...args) {
    const source = `(s, ...a) => { const e = document.querySelector(s);
      if (!e) throw new Error('no element for ' + s); return (${fn.toString()})(e, ...a); }`;
    const out = await this.session.call('POST', '/execute/async',
      { script: asyncScript(source), args: [[selector, ...args]] });
    if (out.error) throw new Error(out.error);
    return out.value === null ? undefined : JSON.parse(out.value);
  }
  // An element's screenshot is cut from the page's: WebKitWebDriver's own comes out blank.
  async $(selector) {
    return {
      screenshot: async () => {
        const r = await this.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
        return cropPng(decodePng(await this.screenshot()), r);
      },
    };
  }
  async click(selector) {
    const [x, y] = await this.$eval(selector, (e) => {
      const r = e.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2];
    });
    await this.mouse.click(x, y);
  }
  async waitForFunction(fn, options = {}, ...args) {
    const timeout = options.timeout ?? 30000;
    const end = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return { jsonValue: async () => value };
      if (Date.now() > end) throw new Error(`waitForFunction timed out after ${timeout} ms`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }
  async focus(selector) {
    await this.evaluate((s) => document.querySelector(s).focus(), selector);
  }
  // The window is sized until its inner size is the viewport asked for; the pixel ratio is
  // the screen's own, 1.
  async setViewport({ width, height, deviceScaleFactor = 1, hasTouch = false }) {
    if (deviceScaleFactor !== 1) throw new Unsupported('WebDriver cannot emulate a pixel ratio');
    if (hasTouch) throw new Unsupported('WebDriver cannot emulate a touch screen');
    let outer = { width, height };
    for (let i = 0; i < 4; i++) {
      await this.session.call('POST', '/window/rect', outer);
      const inner = await this.evaluate(() => [innerWidth, innerHeight]);
      if (inner[0] === width && inner[1] === height) return;
      // MiniBrowser's toolbar keeps its window from getting any narrower.
      if (inner[0] > width && i > 0) throw new Unsupported(`MiniBrowser's window is at least ${inner[0]} px wide`);
      outer = { width: outer.width + width - inner[0], height: outer.height + height - inner[1] };
    }
    throw new Error(`the window did not take the size ${width}×${height}`);
  }
  // WebDriver's screenshot is what was last painted: the page's last change may not be yet.
  async painted() {
    await this.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }
  async screenshot(options = {}) {
    await this.painted();
    const png = Buffer.from(await this.session.call('GET', '/screenshot'), 'base64');
    if (options.path) fs.writeFileSync(options.path, png);
    return png;
  }
  async close() { await this.collectProblems(); }
}

// The rectangle `r` (CSS pixels at ratio 1) of a decoded picture, as a PNG.
function cropPng(image, r) {
  const [x0, y0] = [Math.round(r.x), Math.round(r.y)];
  const [w, h] = [Math.round(r.width), Math.round(r.height)];
  const raw = Buffer.alloc((w * 3 + 1) * h);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) raw.set(image.at(x0 + x, y0 + y), y * (w * 3 + 1) + 1 + x * 3);
  }
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(Buffer.concat([head.subarray(4), data])));
    return Buffer.concat([head, data, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w);
  ihdr.writeUInt32BE(h, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// The 2D canvas drawn by the processor. With it accelerated (through Mesa's software GL here),
// WebKitGTK 2.50's web process dies on an assertion (SIGILL, always at the same place) when a
// canvas the page keeps painting is read back again and again, as the suites do to watch the
// blink: within half a minute under load. A blinking page left alone lives on, and so does one
// read back with the canvas unaccelerated. The page's own drawing is the same either way.
const browserArgs = ['--automation', '--enable-2d-canvas-acceleration=false'];

// One MiniBrowser under WebKitWebDriver on the given X display; newPage() gives its one page.
export async function launchWebKit({ display, env = {} }) {
  const port = await freePort();
  // What the driver, the browser and its web process write goes to a file, read back when a
  // command fails.
  const log = path.join(os.tmpdir(), `gomoku-webkit-${process.pid}-${port}.log`);
  const logFd = fs.openSync(log, 'w');
  // In a process group of its own with its MiniBrowser, so that both go however the test ends.
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, ...env, DISPLAY: display, GDK_BACKEND: 'x11', WAYLAND_DISPLAY: '' },
    stdio: ['ignore', logFd, logFd],
    detached: true,
  });
  fs.closeSync(logFd);
  const end = () => {
    try {
      process.kill(-driver.pid, 'SIGTERM');
    } catch { /* gone already */ }
    fs.rmSync(log, { force: true });
  };
  endWithTest(end);
  // The port was free a moment ago; a driver that could not take it ends at once.
  let ended = false;
  driver.once('exit', () => { ended = true; });
  const base = `http://127.0.0.1:${port}`;
  let id = null;
  for (let i = 0; i < 200 && id === null && !ended; i++) {
    try {
      const res = await fetch(`${base}/session`, {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({
          capabilities: {
            alwaysMatch: {
              'webkitgtk:browserOptions': { binary: miniBrowser, args: browserArgs },
            },
          },
        }),
      });
      id = (await res.json()).value.sessionId;
    } catch {
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  if (id === null) {
    end();
    throw new Error(`WebKitWebDriver did not start${ended ? ` (it ended: port ${port} taken?)` : ''}`);
  }
  const session = new Session(base, id, log);
  const page = new WebKitPage(session);
  return {
    engine: 'webkit',
    newPage: async () => page,
    userAgent: () => page.evaluate(() => navigator.userAgent),
    close: async () => {
      await fetch(`${base}/session/${id}`, { method: 'DELETE' }).catch(() => {});
      end();
    },
  };
}
