// Plays the browser edition in each engine through real input events and checks what the
// screen shows: at 1× and 2× on a desktop-size window and on a phone-size touch screen.
//   node e2e.mjs --site DIR --modules DIR --about-version V --email E --link URL
//                [--engine chromium|firefox|webkit] [--shots DIR] [--plant FAULT]
//                [--only views,game,offline]
// --plant serves a copy of the page with one fault put in (see `plants`); the run must fail.
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import {
  can, engineOption,
  canvasChanges, canvasPixels, centreOf, decodePng, openPage as openTab, painted, plantedCopy,
  runOnPage, sameColour, sleep, tally, until as waitFor,
  BoardSize, Picture, cellCentre as centre, colours,
} from './lib.mjs';

const { values: opt } = parseArgs({
  options: {
    site: { type: 'string' }, modules: { type: 'string' }, shots: { type: 'string' },
    'about-version': { type: 'string' }, email: { type: 'string' }, link: { type: 'string' },
    plant: { type: 'string' }, only: { type: 'string' }, ...engineOption,
  },
});

const { Board: Yellow, Black, White } = colours;
const DialogCaption = '五子棋';
const Winner = { black: '您获胜了。', white: '计算机获胜了。' };
const Captions = {
  N1: '初始化', N2: '关于...', N3: '人对电脑', N4: '电脑对人', N5: '自动演示', N6: '关于五子棋游戏',
  N7: '访问direra',
};
const AboutLines = ['五子棋游戏', `版本 ${opt['about-version']}`, `e-mail:${opt.email}`];

const setups = [
  { name: 'desktop-1x', viewport: { width: 1024, height: 768, deviceScaleFactor: 1 }, tap: false },
  // Any mouse button plays, as on the desktop; the right one opens no menu.
  { name: 'desktop-2x', viewport: { width: 1024, height: 768, deviceScaleFactor: 2 }, tap: false, button: 'right' },
  {
    name: 'phone',
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    tap: true,
  },
];

// ---- checks ---------------------------------------------------------------------------------
const { check, finish } = tally();
const originOf = (url) => {
  try {
    return new URL(url).origin;
  } catch {
    return '';
  }
};
// The page's slowest steps (a whole game, the service worker) get longer.
const until = (what, probe, ms = 30000) => waitFor(what, probe, ms);

// ---- faults to plant ------------------------------------------------------------------------
// Each edits a copy of the page (see plantedCopy); `js`, when given, runs before the game's script.
const plants = {
  // The menu's commands dispatched by the element's id rather than the command it names.
  'command-by-id': { edits: { 'gomoku.js': [['item.dataset.command', 'item.id']] } },
  'wrong-caption': { edits: { 'index.html': [['>关于...<', '>关于。。<']] } },
  'wrong-winner-text': { edits: { 'gomoku.wasm': [['计算机获胜', '计算机失败']] } },
  'about-one-line': { js: `addEventListener('load', () => {
      document.getElementById('message-text').style.whiteSpace = 'normal'; });` },
  // The press mapped 18 board px to the right of where it lands.
  'tap-beside-cell': { edits: { 'gomoku.js': [['return[e.clientX-box.left,', 'return[e.clientX-box.left+box.width/30,']] } },
  // The picture drawn 6 device px off: discs no longer centred on their cells.
  'picture-shifted': { js: `const real = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (image, x, y) {
        real.call(this, image, x + 6, y); };` },
  'blink-before-ok': { js: `const real = HTMLDialogElement.prototype.showModal;
      HTMLDialogElement.prototype.showModal = function () {
        real.call(this); this.dispatchEvent(new Event('close')); };` },
  'slow-blink': { js: `const real = setInterval;
      window.setInterval = (f, ms, ...a) => real(f, ms * 2, ...a);
      const realT = setTimeout; window.setTimeout = (f, ms, ...a) => realT(f, ms * 2, ...a);` },
  'no-keyboard-menu': { js: `addEventListener('keydown', (e) => {
      if (e.target.closest && e.target.closest('[role=menubar]')) e.stopPropagation(); }, true);` },
  'context-menu': { edits: { 'gomoku.js': [['"contextmenu",function(e){e.preventDefault()}', '"contextmenu",function(e){}']] } },
  'board-zoomable': { js: `addEventListener('load', () => {
      document.getElementById('board').style.touchAction = 'auto'; });` },
  'board-too-wide': { js: `addEventListener('load', () => {
      document.getElementById('board').style.minWidth = '${Picture}px'; });` },
  'link-with-opener': { edits: { 'gomoku.js': [[/(["'])noopener,noreferrer\1/, "''"]] } },
  'wrong-link': { edits: { 'gomoku.wasm': [['zudade', 'zudadf']] } },
  'inline-script': { edits: { 'index.html': [['</body>', '<script>document.title += "";</script></body>']] } },
  'foreign-request': {
    edits: { 'index.html': [[/<meta http-equiv="Content-Security-Policy"[^>]*>/, ''],
                           ['</main>', '<img src="http://127.0.0.2:9/x.png" alt=""></main>']] },
  },
  'console-error': { js: `addEventListener('load', () => console.error('planted'));` },
  'no-icons-in-manifest': { edits: { 'manifest.webmanifest': [[/"icons": \[[^\]]*\]/, '"icons": []']] } },
  'sw-misses-a-file': { edits: { 'sw.js': [[/"gomoku\.js",?|'gomoku\.js',?/, '']] } },
  // The Chinese font taken away: fontconfig that knows only DejaVu.
  'no-cjk-font': { fontconfig: true },
};

function plantedSite(site, plant) {
  const copy = plantedCopy(site, plant);
  let env = {};
  if (plant.fontconfig) {
    const conf = path.join(copy, 'fonts.conf');
    fs.writeFileSync(conf, `<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>${copy}/fc</cachedir></fontconfig>`);
    env = { FONTCONFIG_FILE: conf };
  }
  return { site: copy, env };
}

// ---- the browser and its pages --------------------------------------------------------------
let browser;
let allowedOrigins = [];
const foreign = [];  // requests to any other address
let linkOpened = null;  // the web link's request, answered here and never sent out
const problems = [];  // console errors, page errors, policy violations

async function interceptEverything() {
  if (!can(browser, 'cdp', 'the watch on every request (the page\'s policy still reports any)')) return;
  const session = await browser.target().createCDPSession();
  session.on('Fetch.requestPaused', (e) => {
    const url = e.request.url;
    if (allowedOrigins.some((o) => url.startsWith(o + '/'))) {
      session.send('Fetch.continueRequest', { requestId: e.requestId }).catch(() => {});
    } else if (originOf(url) === originOf(opt.link)) {
      linkOpened = { url, headers: e.request.headers };
      session.send('Fetch.fulfillRequest', {
        requestId: e.requestId, responseCode: 200,
        responseHeaders: [{ name: 'content-type', value: 'text/html' }],
        body: Buffer.from('<!DOCTYPE html><title>link</title>').toString('base64'),
      }).catch(() => {});
    } else {
      foreign.push(url);
      session.send('Fetch.failRequest', { requestId: e.requestId, errorReason: 'BlockedByClient' })
        .catch(() => {});
    }
  });
  await session.send('Fetch.enable', { patterns: [{ urlPattern: '*' }] });
}

// Each violation of the page's policy is a problem, as an error is.
function reportViolations() {
  document.addEventListener('securitypolicyviolation',
    (e) => window.gomokuTestViolation(`${e.violatedDirective} blocked ${e.blockedURI}`));
}

function openPage(setup, url) {
  const expose = { gomokuTestViolation: (v) => problems.push(`${setup.name}: CSP: ${v}`) };
  return openTab(browser, setup, problems, url, { expose, before: [reportViolations] });
}

// ---- reading the board from a screenshot ----------------------------------------------------
async function look(page, file) {
  const png = await page.screenshot();
  if (file && opt.shots) fs.writeFileSync(path.join(opt.shots, `${file}.png`), png);
  const geometry = await page.evaluate(() => {
    const r = document.getElementById('board').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, dpr: devicePixelRatio };
  });
  return { image: decodePng(png), ...geometry };
}
// A point of the board picture (in its own pixels) in screenshot pixels.
const onScreen = (v, bx, by) => [(v.x + (bx * v.w) / Picture) * v.dpr, (v.y + (by * v.h) / Picture) * v.dpr];
// A point of the board picture in page (CSS) pixels, where input events go.
const onPage = (v, bx, by) => [v.x + (bx * v.w) / Picture, v.y + (by * v.h) / Picture];

// Each cell: 'empty', 'black' or 'white' when its middle and a ring 8 px around it all show
// that colour (a solid disc centred on the cell), else '?'. `colour(bx, by)` reads a point of
// the board picture.
const ring = [[0, 0], [8, 0], [-8, 0], [0, 8], [0, -8], [6, 6], [-6, -6], [6, -6], [-6, 6]];
const points = [];
for (let y = 0; y < BoardSize; y++) {
  for (let x = 0; x < BoardSize; x++) points.push(...ring.map(([dx, dy]) => [centre(x) + dx, centre(y) + dy]));
}
function cellsFrom(colours) {
  const kind = (rgb) => sameColour(rgb, Yellow, 40) ? 'empty' : sameColour(rgb, Black, 60) ? 'black'
    : sameColour(rgb, White, 50) ? 'white' : '?';
  const board = [];
  for (let k = 0; k < BoardSize ** 2; k++) {
    const kinds = new Set(colours.slice(k * ring.length, (k + 1) * ring.length).map(kind));
    board.push(kinds.size === 1 ? [...kinds][0] : '?');
  }
  return board;
}
// From a screenshot: what the screen shows.
const cells = (v) => cellsFrom(points.map(([bx, by]) => v.image.at(...onScreen(v, bx, by))));
// From the canvas itself, where a dialog covers the screen.
const canvasCells = async (page) => cellsFrom(await canvasPixels(page, points));
const count = (board, k) => board.filter((c) => c === k).length;
const at = (board, x, y) => board[y * BoardSize + x];

// The yellow picture's bounding box in the screenshot.
function yellowBox(v) {
  let x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  const { width, height } = v.image;
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      if (sameColour(v.image.at(x, y), Yellow, 10)) {
        x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
      }
    }
  }
  return { x0, y0, x1, y1 };
}

async function press(page, setup, v, bx, by) {
  const [x, y] = onPage(v, bx, by);
  if (setup.tap) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y, { button: setup.button || 'left' });
}

// Plays at a cell (optionally off its middle) and waits for the board to show the stone and,
// unless the game ends, the computer's answer. Returns the new board.
async function play(page, setup, cell, offset = [0, 0], name) {
  let v = await look(page);
  const before = cells(v);
  await press(page, setup, v, centre(cell[0]) + offset[0], centre(cell[1]) + offset[1]);
  return until(`the stones after a move at ${cell}`, async () => {
    v = await look(page, name);
    const dialog = await page.$eval('#message', (d) => d.open);
    const now = dialog ? await canvasCells(page) : cells(v);
    if (count(now, 'black') > count(before, 'black') && (dialog || count(now, 'white') > count(before, 'white'))) {
      return { board: now, dialog, v };
    }
    return null;
  });
}

// ---- scenarios ------------------------------------------------------------------------------
// The page at each size: whole board visible, a move answered, the captions in Chinese.
async function viewScenario(setup, server) {
  const page = await openPage(setup, server.url);
  const v = await look(page, setup.name);
  const box = yellowBox(v);
  const [left, top] = onScreen(v, 0, 0);
  const [right, bottom] = onScreen(v, Picture, Picture);
  const near = (a, b) => Math.abs(a - b) <= 1.5 * v.dpr;
  check(near(box.x0, left) && near(box.y0, top) && near(box.x1 + 1, right) && near(box.y1 + 1, bottom),
    `${setup.name}: the whole board is on the screen where the canvas is ` +
    `(yellow ${box.x0},${box.y0}–${box.x1},${box.y1}; canvas ${left},${top}–${right},${bottom})`);
  const layout = await page.evaluate(() => ({
    inner: innerWidth, zoom: visualViewport.scale, scroll: document.documentElement.scrollWidth,
    game: document.getElementById('game').getBoundingClientRect().toJSON(),
    store: document.getElementById('board').width,
    touch: getComputedStyle(document.getElementById('board')).touchAction,
  }));
  check(layout.scroll <= layout.inner && v.x >= 0 && v.x + v.w <= layout.inner + 0.5,
    `${setup.name}: no sideways scrolling (page ${layout.scroll} px, window ${layout.inner} px)`);
  // A phone shows a page wider than its screen zoomed out: the page must fit at scale 1.
  check(layout.inner === setup.viewport.width && layout.zoom === 1,
    `${setup.name}: the page fits the screen unzoomed (${layout.inner} CSS px at ${layout.zoom}×)`);
  const side = Math.min(Picture, layout.inner);
  check(Math.abs(v.w - side) <= 2 && Math.abs(v.h - v.w) < 0.5,
    `${setup.name}: the board is ${v.w} CSS px square, ${side} expected`);
  check(Math.abs(layout.store - Math.round(v.w * v.dpr)) <= 2,
    `${setup.name}: canvas drawn at the pixel ratio (${layout.store} px for ${v.w} CSS px × ${v.dpr})`);
  check(Math.abs(layout.game.x - (layout.inner - layout.game.x - layout.game.width)) <= 1,
    `${setup.name}: the game is centred across the window`);
  check(count(cells(v), 'empty') === 400, `${setup.name}: the board starts empty`);
  if (setup.tap) {
    check(layout.touch === 'none', `${setup.name}: the board takes no double-tap zoom (touch-action ${layout.touch})`);
  }

  // The captions, as text and as drawn glyphs.
  const texts = await page.evaluate((ids) => Object.fromEntries(ids.map((id) => [id,
    document.getElementById(id).textContent.trim()])), Object.keys(Captions));
  check(JSON.stringify(texts) === JSON.stringify(Captions), `${setup.name}: captions ${JSON.stringify(texts)}`);
  await captionsDrawn(page, setup);

  // A move at a cell's middle on the desktop; on the phone a tap off the middle, still on it.
  const cell = setup.tap ? [12, 9] : [5, 7];
  const offset = setup.tap ? [8, -8] : [0, 0];
  await page.evaluate(() => addEventListener('contextmenu', (e) => { window.gomokuTestMenu = !e.defaultPrevented; }));
  const { board } = await play(page, setup, cell, offset, `${setup.name}-move`);
  check(at(board, ...cell) === 'black' && count(board, 'black') === 1,
    `${setup.name}: a solid black disc on the cell ${cell} ${setup.tap ? 'tapped' : `clicked (${setup.button || 'left'} button)`}`);
  if (setup.button === 'right') {
    check(await page.evaluate(() => window.gomokuTestMenu === false), `${setup.name}: no context menu on the board`);
  }
  check(count(board, 'white') === 1 && count(board, '?') === 0,
    `${setup.name}: one solid white disc answers (${count(board, 'white')} white, ${count(board, '?')} unclear)`);
  await page.close();
}

// Glyphs are told from boxes by drawing the same caption with a character no font has: with
// the Chinese font missing both show the same empty boxes.
async function captionsDrawn(page, setup) {
  const clip = async (id) => {
    const el = await page.$(`#${id}`);
    return decodePng(await el.screenshot());
  };
  const difference = (a, b) => {
    let d = 0;
    for (let y = 0; y < Math.min(a.height, b.height); y++) {
      for (let x = 0; x < Math.min(a.width, b.width); x++) {
        if (!sameColour(a.at(x, y), b.at(x, y), 60)) d++;
      }
    }
    return d / (Math.min(a.width, b.width) * Math.min(a.height, b.height));
  };
  const real = await clip('N1');
  await page.$eval('#N1', (b) => { b.dataset.caption = b.textContent; b.textContent = '\u0378\u0378\u0378'; });
  const boxes = await clip('N1');
  await page.$eval('#N1', (b) => { b.textContent = b.dataset.caption; });
  const d = difference(real, boxes);
  check(d > 0.04,
    `${setup.name}: 初始化 drawn as Chinese glyphs, not as missing-glyph boxes (${(100 * d).toFixed(1)}% differ)`);
}

// A whole game: the player keeps to the rim and makes no threat, so the computer builds its
// five; its stones come where its cascade (seeded from the clock) puts them.
async function gameScenario(setup, server) {
  const page = await openPage(setup, server.url);
  const rim = [];
  for (let i = 0; i < 20; i += 2) rim.push([0, i], [i, 0], [19, 19 - i], [19 - i, 19]);
  let result = null;
  for (let moves = 0; moves < 40 && !result?.dialog; moves++) {
    const board = cells(await look(page));
    const free = rim.find(([x, y]) => at(board, x, y) === 'empty');
    result = await play(page, setup, free);
  }
  if (!check(result?.dialog, `${setup.name}: the winner's dialog opens within 40 moves`)) return { page };
  const onBoard = result.board;
  const five = fiveOf(onBoard);
  check(five !== null, `${setup.name}: a five in a line on the board under the dialog`);
  await look(page, 'winner');
  const dialog = await page.evaluate(() => ({
    caption: document.getElementById('message-caption').textContent,
    text: document.getElementById('message-text').textContent,
    icon: !document.getElementById('message-icon').hidden,
    ok: document.getElementById('message-ok').textContent,
    modal: document.getElementById('message').matches(':modal'),
  }));
  const expected = five ? Winner[five.colour] : '?';
  check(dialog.caption === DialogCaption && dialog.text === expected && !dialog.icon && dialog.ok === 'OK'
    && dialog.modal, `${setup.name}: modal dialog "${dialog.caption}" / "${dialog.text}" / ${dialog.ok}` +
    `${dialog.icon ? ' with an icon' : ''}; "${expected}" expected`);

  // Before OK the five stays, and neither the board nor the menu takes input.
  const watch = canvasChanges(page, five ? five.cells[0] : [0, 0], 1500);
  const empty = rim.concat([[10, 10], [3, 3]]).find(([x, y]) => at(onBoard, x, y) === 'empty') || [0, 0];
  await press(page, setup, result.v, centre(empty[0]), centre(empty[1]));
  await page.mouse.click(...(await centreOf(page, '#N1')));
  const quiet = await watch;
  const menuOpened = await page.$eval('#N1', (b) => b.getAttribute('aria-expanded') === 'true');
  check(quiet.length === 0 && !menuOpened && JSON.stringify(await canvasCells(page)) === JSON.stringify(onBoard),
    `${setup.name}: before OK the five stays and the board and the menu take no input ` +
    `(${quiet.length} changes, menu ${menuOpened ? 'opened' : 'closed'})`);

  // OK, as a user clicks it; then the five blinks, 300 ms away and 300 ms back.
  await page.mouse.click(...(await centreOf(page, '#message-ok')));
  await until('the dialog to close', () => page.$eval('#message', (d) => !d.open));
  const changes = await canvasChanges(page, five ? five.cells[0] : [0, 0], 2200);
  const gaps = changes.slice(1).map((t, i) => t - changes[i]).sort((a, b) => a - b);
  const median = gaps[Math.floor(gaps.length / 2)];
  check(gaps.length >= 4 && median > 240 && median < 400,
    `${setup.name}: the five blinks every ~300 ms after OK (gaps ${gaps.map(Math.round).join(', ')} ms)`);
  const phases = { away: false, back: false };
  for (let i = 0; i < 20 && five && !(phases.away && phases.back); i++) {
    const v = await look(page);
    const now = cells(v);
    const gone = five.cells.every(([x, y]) => at(now, x, y) === 'empty');
    const rest = now.every((c, k) => c === onBoard[k] || five.cells.some(([x, y]) => y * 20 + x === k));
    if (gone && rest && !phases.away) {
      phases.away = true;
      await look(page, 'blink-away');
    }
    if (JSON.stringify(now) === JSON.stringify(onBoard) && !phases.back) {
      phases.back = true;
      await look(page, 'blink-back');
    }
    await sleep(70);
  }
  check(phases.away && phases.back, `${setup.name}: both blink phases seen in screenshots: the five away, then back`);
  return { page, five };
}

function fiveOf(board) {
  for (const colour of ['black', 'white']) {
    for (let y = 0; y < 20; y++) {
      for (let x = 0; x < 20; x++) {
        for (const [dx, dy] of [[1, 0], [0, 1], [1, 1], [1, -1]]) {
          const line = [0, 1, 2, 3, 4].map((i) => [x + i * dx, y + i * dy]);
          if (line.every(([cx, cy]) => cx >= 0 && cx < 20 && cy >= 0 && cy < 20 && at(board, cx, cy) === colour)) {
            return { colour, cells: line };
          }
        }
      }
    }
  }
  return null;
}

// The About box while the five blinks, reached by the keyboard alone.
async function keyboardAndAbout(page, setup, five) {
  const state = () => page.evaluate(() => ({
    focus: document.activeElement?.id,
    n1: document.getElementById('N1').getAttribute('aria-expanded'),
    n2: document.getElementById('N2').getAttribute('aria-expanded'),
    m1: document.getElementById('N1-menu').checkVisibility(),
    m2: document.getElementById('N2-menu').checkVisibility(),
    dialog: document.getElementById('message').open,
  }));
  const keys = async (...k) => { for (const key of k) await page.keyboard.press(key); return state(); };
  await page.evaluate(() => document.activeElement?.blur());
  let s = await state();
  for (let i = 0; i < 6 && s.focus !== 'N1'; i++) s = await keys('Tab');
  check(s.focus === 'N1', `${setup.name}: Tab reaches the menu bar (focus on ${s.focus})`);
  s = await keys('Enter');
  check(s.n1 === 'true' && s.m1 && s.focus === 'N3', `${setup.name}: Enter opens 初始化 on 人对电脑 ${JSON.stringify(s)}`);
  s = await keys('ArrowDown', 'ArrowDown');
  check(s.focus === 'N5', `${setup.name}: ArrowDown moves down the menu (focus on ${s.focus})`);
  s = await keys('ArrowUp');
  check(s.focus === 'N4', `${setup.name}: ArrowUp moves up the menu (focus on ${s.focus})`);
  s = await keys('Escape');
  check(s.n1 === 'false' && !s.m1 && s.focus === 'N1', `${setup.name}: Escape closes the menu, focus back on 初始化 ${JSON.stringify(s)}`);
  s = await keys('ArrowRight');
  check(s.focus === 'N2' && !s.m2, `${setup.name}: ArrowRight moves along the bar (focus on ${s.focus})`);
  s = await keys(' ');
  check(s.n2 === 'true' && s.m2 && s.focus === 'N6', `${setup.name}: Space opens 关于... on 关于五子棋游戏 ${JSON.stringify(s)}`);
  s = await keys('Enter');
  check(s.dialog && !s.m2, `${setup.name}: Enter on 关于五子棋游戏 opens the About box`);
  await sleep(200);
  await look(page, 'about');
  const about = await page.evaluate(() => {
    const icon = document.getElementById('message-icon');
    return {
      caption: document.getElementById('message-caption').textContent,
      // The lines as laid out, a character's box at a time (WebKit's innerText drops the
      // breaks that pre-line shows).
      lines: (() => {
        const lines = [];
        let top = null;
        const range = document.createRange();
        for (const node of document.getElementById('message-text').childNodes) {
          for (let i = 0; node.nodeType === Node.TEXT_NODE && i < node.length; i++) {
            range.setStart(node, i);
            range.setEnd(node, i + 1);
            const box = [...range.getClientRects()].find((r) => r.width > 0);
            if (!box) continue;
            if (top === null || box.top > top + box.height / 2) lines.push('');
            top = box.top;
            lines[lines.length - 1] += node.data[i];
          }
        }
        return lines.map((l) => l.trim());
      })(),
      icon: !icon.hidden && icon.checkVisibility() && icon.getBoundingClientRect().width > 8,
    };
  });
  check(about.caption === '提示' && about.icon && JSON.stringify(about.lines) === JSON.stringify(AboutLines),
    `${setup.name}: About box "${about.caption}"${about.icon ? ' with the information sign' : ' WITHOUT the sign'}` +
    ` and the lines ${JSON.stringify(about.lines)}`);
  const blinking = await canvasChanges(page, five.cells[0], 800);
  check(blinking.length >= 1, `${setup.name}: the five goes on blinking behind the About box`);
  s = await keys('Enter');
  check(!s.dialog, `${setup.name}: Enter closes the About box`);
  // Escape closes a dialog as well: the About box again, from the mouse this time.
  await page.mouse.click(...(await centreOf(page, '#N2')));
  await page.mouse.click(...(await centreOf(page, '#N6')));
  s = await state();
  const open = s.dialog;
  s = await keys('Escape');
  check(open && !s.dialog, `${setup.name}: the mouse opens the About box and Escape closes it`);
}

// The web link: the exact address in a new tab that cannot reach back to the game.
async function linkScenario(page, setup) {
  if (!can(browser, 'new tab', 'the web link\'s new tab')) return;
  linkOpened = null;
  const tab = browser.waitForTarget((t) => originOf(t.url()) === originOf(opt.link), { timeout: 10000 })
    .catch(() => null);
  await page.mouse.click(...(await centreOf(page, '#N2')));
  await page.mouse.click(...(await centreOf(page, '#N7')));
  const target = await tab;
  check(linkOpened?.url === opt.link, `${setup.name}: 访问direra asks for ${linkOpened?.url}`);
  check(target !== null && linkOpened && !Object.keys(linkOpened.headers).some((h) => h.toLowerCase() === 'referer'),
    `${setup.name}: in a new tab, sent with no referrer`);
  if (target) {
    const session = await browser.target().createCDPSession();
    const { targetInfos } = await session.send('Target.getTargets');
    const info = targetInfos.find((t) => t.targetId === target._targetId);
    const tabPage = await target.page();
    const opener = tabPage ? await tabPage.evaluate(() => window.opener !== null) : true;
    check(info && !info.canAccessOpener && !opener, `${setup.name}: the new tab has no opener`);
    await tabPage?.close();
  }
  check(page.url().startsWith(allowedOrigins[0]), `${setup.name}: the game's tab stays on the game`);
}

// Installed and offline: the service worker keeps the files, the browser reports the page
// installable, and with the server gone and the network off a reload still plays.
async function offlineScenario(setup, server) {
  const page = await openPage(setup, server.url);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  if (can(browser, 'cdp', 'the browser\'s word that the page is installable')) {
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
      `${setup.name}: installable, as the browser reports (${JSON.stringify(installabilityErrors)})`);
  }
  await server.stop();
  if (can(browser, 'offline mode')) await page.setOfflineMode(true);
  try {
    await page.reload();
    await painted(page);
  } catch (e) {
    check(false, `${setup.name}: offline reload starts the game (${e.message.split('\n')[0]})`);
    return;
  }
  check(true, `${setup.name}: offline reload starts the game`);
  const { board } = await play(page, setup, [10, 10], [0, 0], 'offline');
  check(at(board, 10, 10) === 'black' && count(board, 'white') === 1, `${setup.name}: offline, a tap plays and is answered`);
  await page.close();
}

// ---- main -----------------------------------------------------------------------------------
await runOnPage({ opt, plants, check, problems, plant: plantedSite }, async (b, _, site, serveAgain) => {
  browser = b;
  await interceptEverything();
  // The desktop sizes from the site's root, the phone from a sub-folder.
  const wanted = (name) => !opt.only || opt.only.split(',').includes(name);
  const servers = [];
  for (const setup of setups) {
    const server = await serveAgain(setup.tap ? '/games/gomoku/' : '/');
    servers.push(server);
    allowedOrigins.push(server.origin);
    if (setup.button === 'right' && !can(browser, 'right button', `${setup.name}'s right button; the left instead`)) {
      delete setup.button;
    }
    if (wanted('views') && (!setup.tap || can(browser, 'touch', `${setup.name}'s taps`))) await viewScenario(setup, server);
  }
  const desktop = setups[0];
  if (wanted('game')) {
    const { page, five } = await gameScenario(desktop, servers[0]);
    if (five) {
      await keyboardAndAbout(page, desktop, five);
      await linkScenario(page, desktop);
    }
    await page.close();
  }
  // Offline from the phone, or where there is no touch from the desktop.
  const phone = can(browser, 'touch', 'offline from the phone; from the desktop instead') ? setups[2] : setups[0];
  const offline = await serveAgain('/offline/gomoku/');
  allowedOrigins.push(offline.origin);
  if (wanted('offline')) await offlineScenario(phone, offline);
  check(foreign.length === 0, `no request outside the page's origin ${JSON.stringify(foreign)}`);
});
finish();
