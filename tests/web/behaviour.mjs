// What a player does that a screenshot alone cannot show in time, checked in each engine
// through real input events against what the game holds (read through WebTestState) and what
// the canvas shows: the game's end (the winner's message over the five, its text, nothing
// taking input under it) and the blink after it, whether OK or Escape closes the message; the
// About box over the blink; the middle button, the demonstration's last position, a new game
// on each load, a new pixel ratio, presses while a message is open, and the service worker's
// cache and reach.
//   node behaviour.mjs --site DIR --modules DIR [--engine chromium|firefox|webkit] [--plant FAULT]
//                      [--only NAME,...]
// --plant serves a copy of the page with one fault put in (see `plants`); the run must fail.
import fs from 'node:fs';
import path from 'node:path';
import {
  can, canvasChanges, centreOf, openPage as openTab, runOnPage, suiteOptions, same, sleep, tally,
  BoardSize, Picture, cellCentre as centre, centres, colours,
} from './lib.mjs';

const opt = suiteOptions({ only: { type: 'string' } });

const Empty = 0, Black = 1, White = 2;
const DialogCaption = '五子棋';
const WinnerText = { [Black]: '您获胜了。', [White]: '计算机获胜了。' };
const desktop = { width: 1024, height: 768, deviceScaleFactor: 1 };

const { check, finish } = tally();

// ---- faults to plant ------------------------------------------------------------------------
// Each edits a copy of the page; `js`, when given, runs before the game's script.
const plants = {
  // Escape closes the dialog without telling the game; only OK does.
  'escape-not-told': { edits: { 'gomoku.js': [['"close",function(){_WebMessageClosed()}',
    '"close",function(){}']] },
  js: `addEventListener('load', () => document.getElementById('message-ok')
      .addEventListener('click', () => _WebMessageClosed()));` },
  'wrong-winner-text': { edits: { 'gomoku.wasm': [['计算机获胜', '计算机失败']] } },
  // The message reported closed as it opens: the blink starts under it.
  'blink-before-ok': { js: `const real = HTMLDialogElement.prototype.showModal;
      HTMLDialogElement.prototype.showModal = function () {
        real.call(this); this.dispatchEvent(new Event('close')); };` },
  'slow-blink': { js: `const real = setInterval;
      window.setInterval = (f, ms, ...a) => real(f, ms * 2, ...a);
      const realT = setTimeout; window.setTimeout = (f, ms, ...a) => realT(f, ms * 2, ...a);` },
  // Timers paused while a message is open and never resumed.
  'about-stops-blink': { js: `const real = setInterval, ids = [];
      window.setInterval = (...a) => { const id = real(...a); ids.push(id); return id; };
      const show = HTMLDialogElement.prototype.showModal;
      HTMLDialogElement.prototype.showModal = function () { ids.forEach(clearInterval); show.call(this); };` },
  'middle-ignored': { js: `addEventListener('pointerdown', (e) => {
      if (e.button === 1) e.stopImmediatePropagation(); }, true);` },
  // The frame composed for a menu command is dropped: the demonstration ends unpainted.
  'demo-unpainted': { edits: { 'gomoku.js': [['Glue.withText(_WebMenuCommand,item.dataset.command)',
    '(Glue.skip=1,Glue.withText(_WebMenuCommand,item.dataset.command))'],
    ['var board=Glue.byId("board");if(board.width', 'if(Glue.skip){if(top+rows===side)Glue.skip=0;return}var board=Glue.byId("board");if(board.width']] } },
  // The five hidden by the first tick at once: the finished demonstration never shows it.
  'blink-at-once': { js: `const real = setInterval;
      window.setInterval = (f, ms, ...a) => { f(...a); return real(f, ms, ...a); };` },
  // The same chance on every load: a clock that stands still.
  'fixed-clock': { edits: { 'gomoku.js': [['function _clock_gettime(clk_id,tp){var now;',
    'function _clock_gettime(clk_id,tp){var now;if(1)now=1e12;else ']] } },
  'ratio-ignored': { edits: { 'gomoku.js': [['_WebFitBoard();watchRatio()', 'watchRatio()']] } },
  'ratio-once': { edits: { 'gomoku.js': [['_WebFitBoard();watchRatio()', '_WebFitBoard()']] } },
  // The backing store kept at its first size: the new ratio's picture stretched.
  'ratio-stretched': { js: `addEventListener('load', () => {
      const c = document.getElementById('board');
      const w = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, 'width');
      Object.defineProperty(c, 'width', { get() { return w.get.call(this); }, set(v) {
        if (!this.sized) { this.sized = true; w.set.call(this, v); } } }); });` },
  // A press made while a message is open, kept and played once it closes.
  'press-kept': { js: `let kept = null;
      addEventListener('pointerdown', (e) => {
        if (!document.getElementById('message').open) return;
        const b = document.getElementById('board').getBoundingClientRect();
        if (e.clientX >= b.left && e.clientX < b.right && e.clientY >= b.top && e.clientY < b.bottom)
          kept = [e.clientX, e.clientY];
      }, true);
      addEventListener('load', () => document.getElementById('message').addEventListener('close', () => {
        if (kept) document.getElementById('board').dispatchEvent(new PointerEvent('pointerdown',
          { clientX: kept[0], clientY: kept[1], bubbles: true }));
        kept = null; }));` },
  // The press taken from the whole window, dialog or not.
  'press-through': { js: `addEventListener('pointerdown', (e) => {
      if (!document.getElementById('message').open) return;
      const b = document.getElementById('board').getBoundingClientRect();
      _WebBoardPointerDown(e.clientX - b.left, e.clientY - b.top, b.width); }, true);` },
  'sw-keeps-old-cache': { edits: { 'sw.js': [['return caches.delete(name);', 'return 0;']] } },
  'sw-deletes-others': { edits: { 'sw.js': [['name.indexOf(PREFIX) === 0 && ', '']] } },
  'sw-answers-post': { edits: { 'sw.js': [["e.request.method !== 'GET' || ", '']] } },
  'sw-answers-foreign': { edits: { 'sw.js': [[" || new URL(e.request.url).origin !== self.location.origin", '']] } },
};

// ---- the page and what it holds ---------------------------------------------------------------
let browser;
const problems = [];

// In the page: the game's state (gomokuState, and whether the message is open) and the canvas
// read back at each cell's middle (0 empty, 1 black, 2 white, -1 anything else), row by row.
function pageTools(centres, colours, picture) {
  window.gomokuTest = {
    state() {
      return { ...window.gomokuState(), dialog: document.getElementById('message').open };
    },
    canvas() {
      const canvas = document.getElementById('board');
      const scale = canvas.width / picture;
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const near = (i, rgb) => rgb.every((v, k) => Math.abs(data[i + k] - v) <= 40);
      const cells = [];
      for (let y = 0; y < centres.length; y++) {
        for (let x = 0; x < centres.length; x++) {
          const i = (Math.floor(centres[y] * scale) * canvas.width + Math.floor(centres[x] * scale)) * 4;
          cells.push(near(i, colours.Board) ? 0 : near(i, colours.Black) ? 1 : near(i, colours.White) ? 2 : -1);
        }
      }
      return cells;
    },
    // Both, read in a frame after the game's own paint.
    frame() {
      return new Promise((resolve) => requestAnimationFrame(() => resolve({
        state: this.state(), canvas: this.canvas() })));
    },
  };
}

function openPage(url) {
  return openTab(browser, { name: 'desktop', viewport: desktop }, problems, url,
    { before: [[pageTools, centres, colours, Picture]] });
}
const state = (page) => page.evaluate(() => window.gomokuTest.state());
const count = (cells, v) => cells.filter((c) => c === v).length;

async function menu(page, top, item) {
  await page.mouse.click(...(await centreOf(page, `#${top}`)));
  await page.mouse.click(...(await centreOf(page, `#${item}`)));
}
async function cellOnPage(page, [x, y]) {
  const r = await page.$eval('#board', (e) => e.getBoundingClientRect().toJSON());
  return [r.x + (centre(x) * r.width) / Picture, r.y + (centre(y) * r.height) / Picture];
}
// The frame in which the canvas shows what the game holds, or the last one tried.
async function shown(page, ms = 5000) {
  const end = Date.now() + ms;
  for (;;) {
    const f = await page.evaluate(() => window.gomokuTest.frame());
    if (same(f.state.cells, f.canvas) || Date.now() > end) return f;
    await sleep(50);
  }
}
// The player keeps to the rim and makes no threat, so the computer builds its five.
async function playToTheWinner(page) {
  const rim = [];
  for (let i = 0; i < 20; i += 2) rim.push([0, i], [i, 0], [19, 19 - i], [19 - i, 19]);
  for (let moves = 0; moves < 40; moves++) {
    const s = await state(page);
    if (s.dialog) return s;
    const free = rim.find(([x, y]) => s.cells[y * BoardSize + x] === Empty);
    await page.mouse.click(...(await cellOnPage(page, free)));
    const stones = count(s.cells, Black) + count(s.cells, White);
    await page.waitForFunction((n) => {
      const t = window.gomokuTest.state();
      return t.dialog || t.cells.filter((c) => c !== 0).length >= n + 2;
    }, { timeout: 20000 }, stones);
  }
  return state(page);
}
function fiveOf(cells) {
  for (let y = 0; y < BoardSize; y++) {
    for (let x = 0; x < BoardSize; x++) {
      for (const [dx, dy] of [[1, 0], [0, 1], [1, 1], [1, -1]]) {
        const line = [0, 1, 2, 3, 4].map((i) => [x + i * dx, y + i * dy]);
        const v = cells[y * BoardSize + x];
        if (v !== Empty && line.every(([cx, cy]) => cx >= 0 && cx < BoardSize && cy >= 0 && cy < BoardSize && cells[cy * BoardSize + cx] === v)) {
          return line;
        }
      }
    }
  }
  return null;
}

// ---- scenarios ------------------------------------------------------------------------------
// The game's end, closed each way a player closes a message, in a game of its own: the
// winner's message over the five, the five kept still and the board and the menu deaf until
// it closes, then the blink, 300 ms away and 300 ms back; after Escape, the About box opened
// and closed over the blink leaves it going.
const closings = [
  ['OK', async (page) => page.mouse.click(...(await centreOf(page, '#message-ok')))],
  ['Escape', (page) => page.keyboard.press('Escape')],
];

async function winnerScenario(url) {
  for (const [how, close] of closings) {
    const page = await openPage(url);
    const s = await playToTheWinner(page);
    const five = fiveOf(s.cells);
    if (!check(s.dialog && five, `the winner's message opens on a five (to be closed with ${how})`)) {
      await page.close();
      continue;
    }
    const onBoard = s.cells;
    const under = await shown(page);
    check(same(under.canvas, onBoard), `${how}: the five and the whole board drawn under the winner's message`);
    const dialog = await page.evaluate(() => ({
      caption: document.getElementById('message-caption').textContent,
      text: document.getElementById('message-text').textContent,
      icon: !document.getElementById('message-icon').hidden,
      ok: document.getElementById('message-ok').textContent,
      modal: document.getElementById('message').matches(':modal'),
    }));
    const expected = WinnerText[onBoard[five[0][1] * BoardSize + five[0][0]]];
    check(dialog.caption === DialogCaption && dialog.text === expected && !dialog.icon && dialog.ok === 'OK' && dialog.modal,
      `${how}: modal message "${dialog.caption}" / "${dialog.text}" / ${dialog.ok}${dialog.icon ? ' with an icon' : ''}; ` +
      `"${expected}" expected`);
    check(!s.blinking, `${how}: no blink while the winner's message is open`);

    // Until it closes the five stays, and neither the board nor the menu takes input.
    const watch = canvasChanges(page, five[0], 1500);
    // Near a corner, clear of the message in the middle.
    const empty = [[1, 1], [18, 1], [1, 18], [18, 18], [3, 3]].find(([x, y]) => onBoard[y * BoardSize + x] === Empty);
    await page.mouse.click(...(await cellOnPage(page, empty)));
    await page.mouse.click(...(await centreOf(page, '#N1')));
    const quiet = await watch;
    const menuOpened = await page.$eval('#N1', (b) => b.getAttribute('aria-expanded') === 'true');
    const still = await shown(page);
    check(quiet.length === 0 && !menuOpened && same(still.state.cells, onBoard) && same(still.canvas, onBoard),
      `${how}: before the message closes the five stays and the board and the menu take no input ` +
      `(${quiet.length} changes, menu ${menuOpened ? 'opened' : 'closed'})`);

    await close(page);
    await page.waitForFunction(() => !document.getElementById('message').open);
    const changes = await canvasChanges(page, five[0], 2200);
    const t = await state(page);
    const gaps = changes.slice(1).map((c, i) => c - changes[i]).sort((a, b) => a - b);
    const median = gaps[Math.floor(gaps.length / 2)];
    check(t.over === 1 && t.blinking && gaps.length >= 4 && median > 240 && median < 400,
      `${how} on the winner's message starts the blink, the five every ~300 ms ` +
      `(timer ${t.blinking ? 'on' : 'off'}, gaps ${gaps.map(Math.round).join(', ')} ms)`);
    // Both phases, read from the canvas: the five away with the rest as it was, then back.
    const phases = { away: false, back: false };
    for (let i = 0; i < 20 && !(phases.away && phases.back); i++) {
      const { canvas } = await page.evaluate(() => window.gomokuTest.frame());
      const inFive = (k) => five.some(([x, y]) => y * BoardSize + x === k);
      if (canvas.every((c, k) => (inFive(k) ? c === Empty : c === onBoard[k]))) phases.away = true;
      if (same(canvas, onBoard)) phases.back = true;
      await sleep(70);
    }
    check(phases.away && phases.back, `${how}: both blink phases drawn, the five away and the rest as it was, then back`);
    if (how === 'Escape') await aboutOverTheBlink(page, five);
    await page.close();
  }
}

async function aboutOverTheBlink(page, five) {
  await menu(page, 'N2', 'N6');
  const about = await state(page);
  const behind = await canvasChanges(page, five[0], 1000);
  await page.mouse.click(...(await centreOf(page, '#message-ok')));
  await page.waitForFunction(() => !document.getElementById('message').open);
  const afterAbout = await canvasChanges(page, five[0], 2000);
  const u = await state(page);
  check(about.dialog && behind.length >= 1 && u.blinking && afterAbout.length >= 2,
    `the blink goes on behind the About box and after OK closes it ` +
    `(${behind.length} changes behind it, ${afterAbout.length} in 2 s after, timer ${u.blinking ? 'on' : 'off'})`);
}

// Presses on the board while a message is open are dropped, not played once it closes.
async function pressWhileOpenScenario(url) {
  const page = await openPage(url);
  for (const [how, close] of [['mouse, closed with OK', 'ok'], ['touch, closed with Escape', 'escape']]) {
    await menu(page, 'N1', 'N3');
    await menu(page, 'N2', 'N6');
    const at = await cellOnPage(page, [10, 10]);
    if (how.startsWith('touch')) {
      if (!can(browser, 'touch', 'a tap under the About box')) continue;
      await page.touchscreen.tap(...at);
    }
    else await page.mouse.click(...at, { button: 'middle' });
    await page.mouse.click(...at);
    if (close === 'ok') await page.mouse.click(...(await centreOf(page, '#message-ok')));
    else await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('message').open);
    await sleep(300);
    const f = await shown(page);
    check(count(f.state.cells, Empty) === BoardSize ** 2 && same(f.state.cells, f.canvas),
      `presses on the board under the About box are dropped (${how}): ${BoardSize ** 2 - count(f.state.cells, Empty)} stones after`);
  }
  await page.close();
}

// The middle button plays, as every button does.
async function middleButtonScenario(url) {
  const page = await openPage(url);
  await page.mouse.click(...(await cellOnPage(page, [4, 6])), { button: 'middle' });
  await page.waitForFunction(() => window.gomokuTest.state().cells.some((c) => c !== 0), { timeout: 5000 })
    .catch(() => {});
  const f = await shown(page);
  check(f.state.cells[6 * BoardSize + 4] === Black && count(f.state.cells, White) === 1 && same(f.state.cells, f.canvas),
    `the middle button plays a stone, answered, on the canvas (${count(f.state.cells, Black)} black, ${count(f.state.cells, White)} white)`);
  await page.close();
}

// The demonstration runs inside one command: its last position must reach the canvas, five
// and all, before the blink's first tick.
async function demoScenario(url) {
  const page = await openPage(url);
  await page.mouse.click(...(await centreOf(page, '#N1')));
  // A frame asked for after the command's own, read as soon as it is drawn.
  await page.evaluate(() => {
    document.getElementById('N5').addEventListener('click', () => {
      const start = performance.now();
      window.gomokuTestDemo = window.gomokuTest.frame().then((f) => ({ ...f, ms: performance.now() - start }));
    });
  });
  await page.mouse.click(...(await centreOf(page, '#N5')));
  const f = await page.evaluate(() => window.gomokuTestDemo);
  const five = fiveOf(f.canvas);
  check(f.state.over === 1 && same(f.state.cells, f.canvas) && (five !== null || f.ms > 250),
    `the demonstration's last position is painted in the next frame, its five on the board ` +
    `(game over ${f.state.over}, canvas ${same(f.state.cells, f.canvas) ? 'matches' : 'differs'}, ` +
    `${five ? 'five shown' : 'no five'}, ${Math.round(f.ms)} ms)`);
  await page.close();
}

// The chance is seeded from the clock: two loads play different demonstrations.
async function seedScenario(url) {
  const games = [];
  for (let load = 0; load < 2; load++) {
    const page = await openPage(url);
    const boards = [];
    for (let i = 0; i < 4; i++) {
      await menu(page, 'N1', 'N5');
      boards.push((await state(page)).cells.join(''));
    }
    games.push(boards);
    await page.close();
  }
  check(!same(games[0], games[1]), 'two page loads play different demonstrations (chance seeded from the clock)');
}

// A new pixel ratio at the same size (the window moved to another screen): the backing
// store follows it and the picture is drawn anew, each time.
async function ratioScenario(url) {
  if (!can(browser, 'pixel ratio', 'a new pixel ratio at the same size')) return;
  const page = await openPage(url);
  await page.mouse.click(...(await cellOnPage(page, [7, 3])));
  await page.waitForFunction(() => window.gomokuTest.state().cells.filter((c) => c !== 0).length === 2);
  for (const ratio of [2, 1, 3]) {
    await page.setViewport({ ...desktop, deviceScaleFactor: ratio });
    // A real screen change makes Chromium evaluate its media queries again; emulation does
    // not, so a media feature set and cleared stands in for it (it fires no resize).
    if (browser.engine === 'chromium') {
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
      await page.emulateMediaFeatures([]);
    }
    let store = 0;
    try {
      await page.waitForFunction((r, picture) => document.getElementById('board').width === picture * r, { timeout: 5000 }, ratio, Picture);
    } catch { /* reported below */ }
    const f = await shown(page);
    store = await page.$eval('#board', (c) => c.width);
    check(store === Picture * ratio && same(f.state.cells, f.canvas) && f.state.cells[3 * BoardSize + 7] === Black,
      `at pixel ratio ${ratio} the board is drawn ${Picture * ratio} px across with its stones (${store} px)`);
  }
  await page.close();
}

// A new version of the site: its service worker fills a new cache and deletes the old one,
// and nothing else.
async function serviceWorkerUpdateScenario(url, dir) {
  const page = await openPage(url);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const keys = () => page.evaluate(() => caches.keys());
  await page.waitForFunction(() => caches.keys().then((k) => k.length === 1), { timeout: 20000 }).catch(() => {});
  const before = await keys();
  // Caches of the same origin that are not this game's, here or in another folder.
  const others = ['someone else', `gomoku ${new URL('other/', url)} 0123456789abcdef`];
  await page.evaluate((names) => Promise.all(names.map((n) => caches.open(n))), others);
  const sw = path.join(dir, 'sw.js');
  const text = fs.readFileSync(sw, 'utf8');
  const version = text.match(/var CACHE = PREFIX \+ '([0-9a-f]+)'/)[1];
  fs.writeFileSync(sw, text.replace(version, 'fedcba9876543210'));
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.waitForFunction((old) => caches.keys().then((k) => !k.some((n) => n.endsWith(old)) &&
    k.some((n) => n.endsWith('fedcba9876543210'))), { timeout: 20000 }, version).catch(() => {});
  const after = await keys();
  const expected = [before[0]?.replace(version, 'fedcba9876543210'), ...others].sort();
  check(before.length === 1 && before[0].endsWith(version) && same([...after].sort(), expected),
    `a new version's service worker drops the old cache and only it (before ${JSON.stringify(before)}, after ${JSON.stringify(after)})`);
  await page.close();
}

// Another page of the site, in the worker's scope: the worker answers its same-origin GET
// requests and leaves a POST and another origin's request to the network.
async function serviceWorkerReachScenario(url, dir, other, own) {
  fs.writeFileSync(path.join(dir, 'probe.html'), '<!DOCTYPE html><link rel="icon" href="data:,"><title>probe</title>');
  const page = await openPage(url);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.goto(new URL('probe.html', url).href);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
  const file = new URL('manifest.webmanifest', url).href;
  const asks = [['GET', file], ['POST', file], ['GET', `${other.origin}/manifest.webmanifest`]];
  const ask = (asks) => page.evaluate((asks) => Promise.all(asks.map(([method, u]) =>
    fetch(u, { method, mode: 'no-cors', body: method === 'POST' ? 'x' : undefined }).catch(() => null))), asks);
  if (!can(browser, 'network watch', 'whether the service worker leaves a POST and another origin to the network')) {
    // The server's log tells only that the worker answered the GET from its cache: a request
    // it passes on reaches the server as one the network took.
    const seen = own.requests.length;
    await ask(asks.slice(0, 1));
    check(own.requests.length === seen, `the service worker answers a same-origin GET from its cache ` +
      `(${own.requests.length - seen} requests reached the server)`);
    await page.close();
    return;
  }
  const answered = {};
  page.on('response', (r) => { answered[`${r.request().method()} ${r.url()}`] = r.fromServiceWorker(); });
  await ask(asks);
  await sleep(200);
  const got = asks.map(([m, u]) => answered[`${m} ${u}`]);
  check(same(got, [true, false, false]),
    `the service worker answers a same-origin GET and leaves a POST and another origin to the network ` +
    `(answered by it: ${asks.map(([m, u], i) => `${m} ${new URL(u).origin === other.origin ? 'other origin' : 'own'} ${got[i]}`).join(', ')})`);
  await page.close();
}

// ---- main -----------------------------------------------------------------------------------
// The service worker's scenarios write into the site: it is always a copy.
const wanted = (name) => !opt.only || opt.only.split(',').includes(name);
await runOnPage({ opt, plants, check, problems, copy: true }, async (b, server, site, serveAgain) => {
  browser = b;
  const scenarios = [['winner', winnerScenario], ['press', pressWhileOpenScenario],
    ['middle', middleButtonScenario], ['demo', demoScenario], ['seed', seedScenario], ['ratio', ratioScenario]];
  for (const [name, run] of scenarios) if (wanted(name)) await run(server.url);
  // The service worker's runs each in a folder of their own, so their caches stay apart.
  if (wanted('sw-update')) await serviceWorkerUpdateScenario((await serveAgain('/update/')).url, site);
  if (wanted('sw-reach')) {
    const other = await serveAgain('/');
    const sub = await serveAgain('/reach/');
    await serviceWorkerReachScenario(sub.url, site, other, sub);
  }
});
finish();
