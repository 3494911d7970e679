// What the page's tests share: the three engines (Debian's chromium and firefox-esr under
// puppeteer-core, WebKitGTK's MiniBrowser under WebKitWebDriver) behind one Page, what each
// one's automation cannot do, a static server for the page's folder, and a screenshot's pixels.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { endWithTest, launchWebKit, Unsupported } from './webdriver.mjs';
import { loadBoardFacts } from './facts.mjs';
import { embed, unembed } from '../../src/web/embed_wasm.mjs';
import { restyled, styleOf } from '../../src/web/seal_page.mjs';

export { Unsupported };

// puppeteer-core lives in the build tree (npm ci --prefix DIR), not beside these sources.
export async function loadPuppeteer(modulesDir) {
  const require = createRequire(path.resolve(modulesDir, 'package.json'));
  const entry = require.resolve('puppeteer-core');
  return (await import(pathToFileURL(entry).href)).default;
}

// The machine's network is closed: without these Chromium keeps dialling out for updates,
// sync and QUIC probes.
export const chromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// ---- engines --------------------------------------------------------------------------------
export const engines = ['chromium', 'firefox', 'webkit'];

// A suite's command line: what every suite takes (--site, --modules, --plant, --plants, --engine,
// --shots) and `own`, the suite's own options.
export function suiteOptions(own = {}) {
  const text = { type: 'string' };
  return parseArgs({
    options: {
      site: text, modules: text, plant: text, shots: text, engine: { type: 'string', default: 'chromium' },
      plants: { type: 'boolean' }, ...own,
    },
  }).values;
}

// What an engine's automation cannot do, and why. Chromium's can do everything the suites ask.
const limits = {
  firefox: {
    cdp: 'WebDriver BiDi has no DevTools protocol',
    'accessibility tree': 'WebDriver BiDi reads no accessibility tree',
    'coarse pointer': 'WebDriver BiDi emulates no touch screen; taps still go in',
    'held key': 'WebDriver sends no key held down without its first press',
    'media emulation': 'WebDriver BiDi emulates no media features',
    'network watch': 'puppeteer sees no service worker answers over WebDriver BiDi',
    'new tab': 'puppeteer follows no tab the page opens over WebDriver BiDi',
    'tab round': 'Tab past the page\'s last stop goes to headless Firefox\'s own UI and never comes back',
    // Seen in about one full run in six, never alone: the cause is not found yet.
    'finger after a cancel': 'a finger put down after one lifted off the board at times marks nothing',
  },
  webkit: {
    cdp: 'WebDriver has no DevTools protocol',
    'accessibility tree': 'WebDriver reads no accessibility tree',
    'coarse pointer': 'WebDriver emulates no touch screen',
    touch: 'WebKitWebDriver has no touch input',
    'pixel ratio': 'WebDriver cannot emulate a pixel ratio; the screen\'s own is 1',
    'held key': 'WebDriver sends no key held down without its first press',
    'keypad enter': 'WebKitWebDriver sends only the main Enter',
    'media emulation': 'WebDriver emulates no media features',
    'network watch': 'WebDriver sees no requests',
    'new tab': 'MiniBrowser under WebDriver keeps to one window',
    'offline mode': 'WebDriver has no offline switch; the server stops instead',
    // The page then sees every later press as a chord: pointermove, never pointerdown.
    'right button': 'WebKitWebDriver loses the right button\'s release',
  },
};
const skipsSaid = new Set();
// Whether `browser` can do `what`; if not, says so once, naming what is left out, and the
// suite steps over it and runs the rest.
export function can(browser, what, left = what) {
  const why = limits[browser.engine]?.[what];
  if (!why) return true;
  skip(browser, left, why);
  return false;
}
export function skip(browser, what, why) {
  const line = `skip ${browser.engine}: ${what}: ${why}`;
  if (!skipsSaid.has(line)) console.log(line);
  skipsSaid.add(line);
}

// A viewport as `browser` can show it: without what its engine cannot emulate, said once.
export function viewportIn(browser, viewport, name = 'the page') {
  const v = { ...viewport };
  if ((v.deviceScaleFactor ?? 1) !== 1 && !can(browser, 'pixel ratio', `${name} at ratio ${v.deviceScaleFactor}, shown at 1`)) {
    v.deviceScaleFactor = 1;
  }
  if (v.hasTouch && !can(browser, 'touch', `${name} as a touch screen, shown as a desktop`)) {
    delete v.hasTouch;
    delete v.isMobile;
  }
  return v;
}

// What `act` gives, or null where the engine cannot do it (it throws Unsupported): then says so.
export async function unlessUnsupported(browser, what, act) {
  try {
    return await act();
  } catch (e) {
    if (!(e instanceof Unsupported)) throw e;
    skip(browser, what, e.message);
    return null;
  }
}

// A private X server for WebKitGTK: Xvfb picks a free display itself and writes its number
// once it takes connections, so runs side by side never share one. With no window manager the
// keyboard focus follows the X pointer, which rests in the screen's middle: the screen is small
// enough for every window the suites ask for to cover that point, or the page loses :focus.
async function startXvfb() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '640x480x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let got = '';
    const timer = setTimeout(() => reject(new Error('Xvfb did not start')), 10000);
    server.stdio[3].on('data', (d) => {
      got += d;
      if (got.endsWith('\n')) {
        clearTimeout(timer);
        resolve(`:${got.trim()}`);
      }
    });
    server.once('exit', () => reject(new Error('Xvfb did not start')));
  });
  const stop = () => server.kill();
  endWithTest(stop);
  return { display, stop };
}

// The engine's browser with a fresh profile, so one run never leaks into the next. `env` adds
// to the browser's environment. The result has `engine` and newPage(), whose pages answer the
// part of puppeteer's Page the suites use.
export async function launch(puppeteer, env = {}, engine = 'chromium') {
  if (engine === 'webkit') {
    const x = await startXvfb();
    try {
      const browser = await launchWebKit({ display: x.display, env });
      const close = browser.close;
      browser.close = async () => {
        await close();
        x.stop();
      };
      return browser;
    } catch (e) {
      x.stop();
      throw e;
    }
  }
  if (!engines.includes(engine)) throw new Error(`no such engine: ${engine}; known: ${engines.join(', ')}`);
  const firefox = engine === 'firefox';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `gomoku-${engine}-`));
  const browser = await puppeteer.launch({
    browser: firefox ? 'firefox' : 'chrome',
    executablePath: firefox ? process.env.FIREFOX || '/usr/bin/firefox-esr'
      : process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    env: { ...process.env, ...env },
    protocolTimeout: 120000,
    args: firefox ? [] : chromiumFlags,
  });
  browser.process()?.once('exit', () => fs.rmSync(profile, { recursive: true, force: true }));
  browser.engine = engine;
  return browser;
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// Serves `dir` on 127.0.0.1 at an ephemeral port under `prefix` ("/" or "/some/folder/"),
// as any plain static server would: no headers of the page's own. `stop()` also cuts open
// connections, so the page is really offline afterwards.
export async function serve(dir, prefix = '/') {
  const requests = [];
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    requests.push(url.pathname);
    let rel = url.pathname.startsWith(prefix) ? url.pathname.slice(prefix.length) : null;
    if (rel === '') rel = 'index.html';
    const file = rel === null ? null : path.join(dir, decodeURIComponent(rel));
    if (!file || !file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      'content-type': types[path.extname(file)] || 'application/octet-stream',
      'cache-control': 'no-cache',
    });
    res.end(fs.readFileSync(file));
  });
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    url: origin + prefix,
    requests,
    stop: () => new Promise((resolve) => {
      server.close(resolve);
      for (const s of sockets) s.destroy();
    }),
  };
}

// A PNG as Chromium writes it (8 bits a channel, no interlace) to RGBA pixels.
export function decodePng(buffer) {
  let pos = 8;
  let width = 0, height = 0, colourType = 0;
  const idat = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString('latin1', pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unexpected PNG format');
      colourType = data[9];
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[colourType];
  if (!channels) throw new Error(`unexpected PNG colour type ${colourType}`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 4; k++) {
        out[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
      }
    }
    prev = line;
  }
  return {
    width,
    height,
    at(x, y) {
      const i = (Math.round(y) * width + Math.round(x)) * 4;
      return [out[i], out[i + 1], out[i + 2]];
    },
  };
}

export const sameColour = (a, b, tolerance = 8) =>
  a.every((v, i) => Math.abs(v - b[i]) <= tolerance);

// The fault `name` of a test's `plants`; a name not among them is an error that lists them.
export function knownPlant(plants, name) {
  if (!plants[name]) throw new Error(`no such fault: ${name}; known: ${Object.keys(plants).join(', ')}`);
  return plants[name];
}

// A copy of the site with a fault put in: `edits` maps a file to [from, to] pairs (a string
// or a RegExp), and `js`, when given, runs before the game's script. 'gomoku.wasm' names the
// WebAssembly's bytes inside gomoku.js, whose strings are edited as UTF-8. Every edit must go
// in: a fault that does not would make its run pass for nothing. Returns the copy's folder.
// The whole canvas as one number, and how many of its pixels show the aim mark.
export const canvasSummary = (page) => page.evaluate((aim) => {
  const canvas = document.getElementById('board');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let hash = 2166136261, marked = 0;
  for (let i = 0; i < data.length; i += 4) {
    hash = Math.imul(hash ^ (data[i] | (data[i + 1] << 8) | (data[i + 2] << 16)), 16777619);
    if (data[i] === aim[0] && data[i + 1] === aim[1] && data[i + 2] === aim[2]) marked++;
  }
  return { hash, marked };
}, colours.Aim);

// A suite over the page: its folder served (under --plant a copy with the fault `plants`
// names, made by `plant(site, fault)`, which gives the copy's folder or { site, env }: env for
// the browser; with `copy` a copy in any case, for a suite that writes into it), one browser
// of the engine (none with `browser: false`: the scenarios launch their own), then
// `scenarios(browser, server, site, serveAgain, puppeteer)`, and no console or page error in
// `problems` (where the suite keeps them) by the end. serveAgain(prefix) serves the folder
// once more under another path, until the end.
export async function runOnPage({ opt, plants, check, problems, copy = false, browser: withBrowser = true,
  plant = (site, fault) => plantedCopy(site, fault) }, scenarios) {
  // --plants: the names of the faults the suite can plant, for plants.mjs.
  if (opt.plants) {
    for (const name of Object.keys(plants)) console.log(`plant ${name}`);
    return;
  }
  const puppeteer = await loadPuppeteer(opt.modules);
  const original = path.resolve(opt.site);
  const made = opt.plant ? plant(original, knownPlant(plants, opt.plant)) : copy ? plantedCopy(original) : original;
  const { site, env = {} } = typeof made === 'string' ? { site: made } : made;
  if (opt.shots) fs.mkdirSync(opt.shots, { recursive: true });
  const browser = withBrowser ? await launch(puppeteer, env, opt.engine) : null;
  const servers = [];
  const serveAgain = async (prefix) => {
    const server = await serve(site, prefix);
    servers.push(server);
    return server;
  };
  try {
    await scenarios(browser, await serveAgain('/'), site, serveAgain, puppeteer);
    if (problems) check(problems.length === 0, `no console or page error ${JSON.stringify(problems, null, 1)}`);
  } catch (e) {
    check(false, `the run went through (${e.stack})`);
  } finally {
    for (const server of servers) await server.stop();
    await browser?.close();
    if (site !== original) fs.rmSync(site, { recursive: true, force: true });
  }
}

export function plantedCopy(site, { edits = {}, js } = {}) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'gomoku-planted-'));
  fs.cpSync(site, copy, { recursive: true });
  const all = { ...edits };
  if (js) {
    fs.writeFileSync(path.join(copy, 'plant.js'), js);
    all['index.html'] = [...(all['index.html'] || []),
      ['<script src="gomoku.js"', '<script src="plant.js"></script><script src="gomoku.js"']];
  }
  const bytes = (s) => Buffer.from(s).toString('latin1');
  // Two files live inside others: the module in gomoku.js, the style sheet in the page (whose
  // policy then names the edited style, as the build names the built one).
  const inside = {
    'gomoku.wasm': { file: 'gomoku.js', read: (text) => unembed(text).bytes.toString('latin1'),
      write: (text, part) => embed(unembed(text).script, Buffer.from(part, 'latin1')), bytes },
    'gomoku.css': { file: 'index.html', read: styleOf, write: restyled },
  };
  for (const [file, pairs] of Object.entries(all)) {
    const part = inside[file];
    const where = path.join(copy, part ? part.file : file);
    const whole = fs.readFileSync(where, 'utf8');
    let text = part ? part.read(whole) : whole;
    for (const [from, to] of pairs) {
      const [f, t] = part?.bytes ? [bytes(from), bytes(to)] : [from, to];
      const before = text;
      text = text.replace(f, t);
      if (text === before) throw new Error(`${f} not found in ${file}`);
    }
    fs.writeFileSync(where, part ? part.write(whole, text) : text);
  }
  return copy;
}

// What every page test prints: a line a check, then the closing count that CTest reads.
export function tally() {
  let passed = 0;
  const failed = [];
  return {
    check(ok, what) {
      if (ok) passed++;
      else failed.push(what);
      console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
      return ok;
    },
    finish() {
      console.log(`${passed} passed, ${failed.length} failed`);
      process.exit(failed.length ? 1 : 0);
    },
  };
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Two values alike, as JSON writes them.
export const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// Two frames and a task after an input: the picture and the cells' names are made in the
// frame after it, and whatever it asked to paint is on the canvas.
export const settled = (page) => page.evaluate(() => new Promise((r) =>
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 0)))));

// Polls `probe` until it gives something true, which it returns; past `ms` the test fails.
export async function until(what, probe, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await probe();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(20);
  }
}

// The board's numbers, names and colours, from the build that made the page under test: the
// picture's side at scale 1, a cell's middle in the picture's own pixels, its name as players
// write it and back.
const siteArgument = process.argv.indexOf('--site');
export const board = loadBoardFacts(siteArgument > 0 ? process.argv[siteArgument + 1] : process.cwd());
export const { BoardSize, CellPixels, GridPenPixels, Picture, cellCentre, cellName, cellOf, colours } = board;
// Every column's (or row's) middle, for code run in the page.
export const centres = Array.from({ length: BoardSize }, (_, c) => cellCentre(c));

// The canvas's own pixels, [r, g, b], at points given in the board picture's window pixels.
export const canvasPixels = (page, points) => page.evaluate((points, picture) => {
  const canvas = document.getElementById('board');
  const scale = canvas.width / picture;
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  return points.map(([bx, by]) => {
    const i = (Math.floor(by * scale) * canvas.width + Math.floor(bx * scale)) * 4;
    return [data[i], data[i + 1], data[i + 2]];
  });
}, points, Picture);

// The page has painted its first board: the game marks it.
export const painted = (page, timeout = 60000) => page.waitForFunction(
  () => performance.getEntriesByName('board-painted').length > 0, { timeout });

// The middle of what `selector` finds, in page pixels, where a click goes.
export async function centreOf(page, selector) {
  const r = await page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
  return [r.x + r.width / 2, r.y + r.height / 2];
}

// Times (ms) at which the canvas's pixel at a cell's middle changes over `ms`, read back from
// the canvas.
export function canvasChanges(page, cell, ms) {
  return page.evaluate(async (bx, by, ms, picture) => {
    const canvas = document.getElementById('board');
    const scale = canvas.width / picture;
    const ctx = canvas.getContext('2d');
    const read = () => ctx.getImageData(Math.floor(bx * scale), Math.floor(by * scale), 1, 1).data.join();
    const changes = [];
    let last = read();
    const end = performance.now() + ms;
    while (performance.now() < end) {
      await new Promise((r) => setTimeout(r, 5));
      const now = read();
      if (now !== last) changes.push(performance.now());
      last = now;
    }
    return changes;
  }, cellCentre(cell[0]), cellCentre(cell[1]), ms, Picture);
}

// A new tab at the setup's size, whose console errors and page errors go into `problems`.
// In an engine that cannot emulate the whole setup, the page shows what it can (viewportIn).
export async function watchedPage(browser, setup, problems) {
  const page = await browser.newPage();
  const viewport = viewportIn(browser, setup.viewport, setup.name);
  if (browser.engine === 'chromium') await page.emulate({ viewport, userAgent: await browser.userAgent() });
  else await page.setViewport(viewport);
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`${setup.name}: console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`${setup.name}: page error: ${e.message}`));
  await page.evaluateOnNewDocument(testState, BoardSize);
  return page;
}

// In the page, window.gomokuState(): what the game holds, read through WebTestState (its
// cells column by column, then GameOver, BlinkHidden and whether it blinks): the cells row by
// row as the board is read (cells[y * size + x], 0 empty, 1 black, 2 white), over, hidden and
// blinking.
function testState(size) {
  window.gomokuState = () => {
    const p = _WebTestState();
    const n = size * size;
    const b = HEAPU8.slice(p, p + n + 3);
    const cells = [];
    for (let y = 0; y < size; y++) for (let x = 0; x < size; x++) cells.push(b[x * size + y]);
    return { cells, over: b[n], hidden: b[n + 1], blinking: b[n + 2] === 1 };
  };
}

// A new tab (watchedPage) at `url` once the game has painted its first board. `expose`'s
// functions are callable from the page by their names; `before`, a list of functions (or
// [function, ...its arguments]), runs in it ahead of the page's own scripts where the engine
// can (in WebKit once it has loaded). With `cells` it waits for the grid's cells too, which
// come in the task after the first frame, the cursor's tab stop last. In Chromium,
// `page.cdp` is a DevTools session.
export async function openPage(browser, setup, problems, url,
  { expose = {}, before = [], cells = false, timeout = 60000 } = {}) {
  const page = await watchedPage(browser, setup, problems);
  for (const [name, fn] of Object.entries(expose)) await page.exposeFunction(name, fn);
  for (const script of before) await page.evaluateOnNewDocument(...[script].flat());
  await page.goto(url);
  await painted(page, timeout);
  if (cells) {
    await page.waitForFunction(() => document.querySelector('[role=gridcell][tabindex="0"]'), { timeout });
  }
  if (browser.engine === 'chromium') page.cdp = await page.createCDPSession();
  return page;
}
