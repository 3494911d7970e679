// The page on every screen and under every hand, in each engine through real input events:
// the block fits whole, unzoomed and centred at any size, orientation and zoom, the picture
// exactly where the canvas is, and refits when they change, with taps still landing on the
// cell under the finger; a finger aims before it plays while mouse and pen play on the press;
// the grid's lines keep one width at fractional scales; menu items a finger can hit; the
// page's heading, description and menu contrast.
//   node fit.mjs --site DIR --modules DIR [--engine chromium|firefox|webkit] [--shots DIR] [--plant FAULT]
// --plant serves a copy of the page with one fault put in (see `plants`); the run must fail.
import path from 'node:path';
import {
  can, skip, unlessUnsupported, viewportIn,
  canvasPixels, canvasSummary, decodePng, openPage as openTab, runOnPage, suiteOptions, sameColour, settled, sleep, tally,
  BoardSize, CellPixels, GridPenPixels, Picture, cellCentre as centre, colours,
} from './lib.mjs';

const opt = suiteOptions();

const { Board: Yellow, Black, Aim } = colours;

const touch = { isMobile: true, hasTouch: true };
const sizes = {
  'phone-upright': { width: 390, height: 844, deviceScaleFactor: 3, ...touch },
  'phone-sideways': { width: 844, height: 390, deviceScaleFactor: 3, ...touch, isLandscape: true },
  tablet: { width: 768, height: 1024, deviceScaleFactor: 2, ...touch },
  'tablet-sideways': { width: 1024, height: 768, deviceScaleFactor: 2, ...touch, isLandscape: true },
  desktop: { width: 1024, height: 768, deviceScaleFactor: 1 },
  'desktop-2x': { width: 1024, height: 768, deviceScaleFactor: 2 },
  // A 1024 × 768 window at 200 % zoom: half the CSS pixels, twice the pixel ratio.
  'desktop-200%': { width: 512, height: 384, deviceScaleFactor: 2 },
  'desktop-wide-short': { width: 1280, height: 420, deviceScaleFactor: 1.25 },
};

// ---- faults to plant ------------------------------------------------------------------------
const plants = {
  // The block sized by the width alone, as before.
  'width-only': { edits: { 'gomoku.css': [[/width: min\(550px, 100vw, calc\(100d?vh - var\(--bar\)\)\);/g, 'width: min(550px, 100vw);']] } },
  // Where the engine has no device-pixel box, the backing store taken from the CSS box: one
  // store pixel a CSS pixel, the picture stretched at every ratio above 1.
  'css-store-without-device-box': { edits: { 'gomoku.js': [
    ['var side=size&&size[0].inlineSize;if(side&&Math.abs(side-Glue.side)<=1)',
      'var side=size?size[0].inlineSize:Math.round(entries[0].contentRect.width);if(side&&(!size||Math.abs(side-Glue.side)<=1))'],
    ['watch.observe(board,{box:"device-pixel-content-box"})}catch(e){}', 'watch.observe(board,{box:"device-pixel-content-box"})}catch(e){watch.observe(board)}'],
  ] } },
  // The board grown past its picture where the window has room: the picture scaled up.
  'board-past-its-picture': { edits: { 'gomoku.css': [[/min\(550px, /g, 'min(700px, ']] } },
  'not-centred': { edits: { 'gomoku.css': [['margin: auto;', 'margin: 0 auto;']] } },
  // The bar's height left out of the fit: the board's foot is cut.
  'bar-forgotten': { edits: { 'gomoku.css': [[/calc\(100d?vh - var\(--bar\)\)/g, '100vh']] } },
  // No refit when the window changes: the backing store keeps its old size.
  'no-refit': { js: `addEventListener('resize', (e) => e.stopImmediatePropagation());` },
  // A finger plays on the press, as a mouse does.
  'touch-plays-on-press': { edits: { 'gomoku.js': [['if(!touch(e))return _WebBoardPress', 'return _WebBoardPress']] } },
  // The mouse aims like a finger instead of playing on the press.
  'mouse-aims': { edits: { 'gomoku.js': [['function touch(e){return e.pointerType==="touch"}', 'function touch(e){return true}']] } },
  // Only the first finger of a touch told to the game.
  'second-finger-ignored': { edits: { 'gomoku.js': [['board.setPointerCapture(e.pointerId);finger(_WebFingerDown,e)', 'board.setPointerCapture(e.pointerId);if(e.isPrimary)finger(_WebFingerDown,e)']] } },
  'no-mark-moves': { edits: { 'gomoku.js': [['if(touch(e))finger(_WebFingerMove,e)', '']] } },
  // The lift reported as a cancel: nothing is ever played by a finger.
  'lift-cancels': { edits: { 'gomoku.js': [['if(touch(e))finger(_WebFingerUp,e)', 'if(touch(e))_WebFingerCancel(e.pointerId)']] } },
  'small-menu-items': { edits: { 'gomoku.css': [['--bar: 44px;', '--bar: 24px;'], ['min-height: 44px;', 'min-height: 24px;']] } },
  'low-contrast': { edits: { 'gomoku.css': [['background: #0076d5;', 'background: #0078d7;']] } },
  'no-heading': { edits: { 'index.html': [[/<h1[^>]*>[^<]*<\/h1>/, '']] } },
  'heading-shows': { edits: { 'index.html': [['<h1 class="unseen">', '<h1>']] } },
  'no-description': { edits: { 'index.html': [[/<meta name="description"[^>]*>/, '']] } },
  // The picture drawn 6 device px off the canvas's place.
  'picture-shifted': { js: `const real = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (image, x, y) {
        real.call(this, image, x + 6, y); };` },
  'board-too-wide': { js: `addEventListener('load', () => {
      document.getElementById('board').style.minWidth = '${Picture}px'; });` },
};

// ---- checks ---------------------------------------------------------------------------------
const { check, finish } = tally();
async function until(probe, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await probe();
    if (v || Date.now() > end) return v;
    await sleep(30);
  }
}

// ---- the page -------------------------------------------------------------------------------
let browser;
let server;
const problems = [];

// Null where the engine cannot show that size.
function openPage(name, before = []) {
  return unlessUnsupported(browser, name,
    () => openTab(browser, { name, viewport: sizes[name] }, problems, server.url, { before, timeout: 30000 }));
}

// The layout, in CSS pixels, and the canvas's backing store.
const layout = (page) => page.evaluate(() => {
  const rect = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
  const canvas = document.getElementById('board');
  return {
    inner: [innerWidth, innerHeight], dpr: devicePixelRatio, zoom: visualViewport.scale,
    scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
    game: rect('game'), bar: rect('MainMenu'), board: rect('board'), store: canvas.width,
  };
});

// A point of the board picture (in its own pixels) in page pixels, where input goes.
const onPage = (l, bx, by) => [l.board.x + (bx * l.board.width) / Picture, l.board.y + (by * l.board.height) / Picture];

const cellColour = async (page, [x, y]) => (await canvasPixels(page, [[centre(x), centre(y)]]))[0];

async function shot(page, name) {
  if (opt.shots) await page.screenshot({ path: path.join(opt.shots, `${name}.png`) });
}

// ---- fitting --------------------------------------------------------------------------------
// The block whole inside the window, centred both ways, as large as the window lets it be, no
// scrolling, the board square and drawn at the pixel ratio, and the screen showing all of it,
// on a page that fits the `viewport` unzoomed.
async function fits(page, name, viewport) {
  const l = await layout(page);
  const [w, h] = l.inner;
  // A phone shows a page wider than its screen zoomed out: the page must fit at scale 1.
  check(w === viewport.width && l.zoom === 1, `${name}: the page fits the screen unzoomed (${w} CSS px at ${l.zoom}×)`);
  // What shows: from the bar's top to the board's foot, whatever box holds them.
  const g = { x: l.bar.x, y: l.bar.y, right: l.board.right, bottom: l.board.bottom };
  g.width = g.right - g.x;
  g.height = g.bottom - g.y;
  const inside = g.x >= -0.5 && g.y >= -0.5 && g.right <= w + 0.5 && g.bottom <= h + 0.5;
  check(inside, `${name}: the block ${fmt(g)} lies inside the ${w}×${h} window`);
  check(Math.abs(g.x - (w - g.right)) <= 1 && Math.abs(g.y - (h - g.bottom)) <= 1,
    `${name}: the block is centred (margins ${r1(g.x)}/${r1(w - g.right)} across, ${r1(g.y)}/${r1(h - g.bottom)} down)`);
  check(g.width >= Picture - 0.5 || Math.abs(g.width - w) <= 1 || Math.abs(g.height - h) <= 1,
    `${name}: the block is as large as the window lets it be (${r1(g.width)}×${r1(g.height)})`);
  check(l.board.width <= Picture + 0.5, `${name}: the board no wider than its picture's ${Picture} CSS px (${r1(l.board.width)})`);
  check(l.scroll[0] <= w && l.scroll[1] <= h,
    `${name}: nothing to scroll (page ${l.scroll[0]}×${l.scroll[1]})`);
  check(Math.abs(l.board.width - l.board.height) < 0.5 && Math.abs(l.board.width - l.bar.width) < 0.5 &&
    Math.abs(l.board.x - l.bar.x) < 0.5 &&
    Math.abs(l.bar.bottom - l.board.y) < 0.5,
    `${name}: the board is square under the bar (${r1(l.board.width)}×${r1(l.board.height)})`);
  check(Math.abs(l.store - Math.round(l.board.width * l.dpr)) <= 1,
    `${name}: drawn at the pixel ratio (${l.store} px for ${r1(l.board.width)} CSS px × ${l.dpr})`);
  // The screen itself: the picture's four corners and middle show, at the canvas's place.
  const png = decodePng(await page.screenshot());
  const px = (bx, by) => onPage(l, bx, by).map((v) => v * l.dpr);
  const edge = 3;
  const spots = [[edge, edge], [Picture - edge, edge], [edge, Picture - edge], [Picture - edge, Picture - edge]];
  const seen = spots.every(([bx, by]) => sameColour(png.at(...px(bx, by)), Yellow, 10)) &&
    sameColour(png.at(...px(firstLine, Picture / 2)), Black, 10) && sameColour(png.at(...px(lastLine, Picture / 2)), Black, 10);
  check(seen, `${name}: the whole board shows on the screen, edge to edge`);
  const box = yellowBox(png);
  const [left, top] = px(0, 0);
  const [right, bottom] = px(Picture, Picture);
  const near = (a, b) => Math.abs(a - b) <= 1.5 * l.dpr;
  check(near(box.x0, left) && near(box.y0, top) && near(box.x1 + 1, right) && near(box.y1 + 1, bottom),
    `${name}: the board's yellow lies exactly where the canvas is ` +
    `(yellow ${box.x0},${box.y0}–${box.x1},${box.y1}; canvas ${fmt2([left, top])}–${fmt2([right, bottom])})`);
  return l;
}

// The board's yellow's bounding box in a screenshot.
function yellowBox(png) {
  let x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  for (let y = 0; y < png.height; y++) {
    for (let x = 0; x < png.width; x++) {
      if (sameColour(png.at(x, y), Yellow, 10)) {
        x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
      }
    }
  }
  return { x0, y0, x1, y1 };
}
// The grid's first and last lines across, in the picture's pixels.
const firstLine = centre(0) - CellPixels / 2;
const lastLine = centre(BoardSize - 1) + CellPixels / 2;
const r1 = (v) => Math.round(v * 10) / 10;
const fmt = (r) => `${r1(r.x)},${r1(r.y)} ${r1(r.width)}×${r1(r.height)}`;
const fmt2 = (p) => p.map(r1).join(',');

// The grid's lines, read back from the canvas across the middle of row 10 and down the middle
// of column 10: 21 bars of one width, the pen's 2 px scaled and rounded, with the cells
// between them differing by one device pixel at most.
async function lineWidths(page, name) {
  const { runs, gaps, scale } = await page.evaluate((middle, picture) => {
    const canvas = document.getElementById('board');
    const side = canvas.width;
    const scale = side / picture;
    const data = canvas.getContext('2d').getImageData(0, 0, side, side).data;
    const at = Math.floor(middle * scale);
    const scan = (pixel) => {
      const runs = [], gaps = [];
      let run = 0, gap = 0;
      for (let i = 0; i <= side; i++) {
        const black = i < side && data[pixel(i)] === 0 && data[pixel(i) + 1] === 0;
        if (black) {
          if (gap && runs.length) gaps.push(gap);
          gap = 0;
          run++;
        } else {
          if (run) runs.push(run);
          run = 0;
          gap++;
        }
      }
      return { runs, gaps };
    };
    const across = scan((x) => (at * side + x) * 4);
    const down = scan((y) => (y * side + at) * 4);
    return { runs: [...across.runs, ...down.runs], gaps: [...across.gaps, ...down.gaps], scale };
  }, centre(10), Picture);
  const pen = Math.max(1, Math.round(GridPenPixels * scale));
  const cell = CellPixels * scale;
  const lines = 2 * (BoardSize + 1);
  check(runs.length === lines && runs.every((r) => r === pen),
    `${name}: at ${scale.toFixed(3)} device px per board px all ${lines} grid lines are ${pen} device px wide ` +
    `(${[...new Set(runs)].join(', ')})`);
  check(gaps.every((g) => Math.abs(g + pen - cell) < 1),
    `${name}: the cells are ${[...new Set(gaps)].map((g) => g + pen).join(' or ')} device px, ${cell.toFixed(2)} on average`);
}

// ---- input ----------------------------------------------------------------------------------
// Real touch events, as a touch screen sends them: `points` are the fingers down after the
// event, by their order. Chromium takes them as they are; WebDriver moves one finger at a time.
async function touches(page, type, points) {
  if (page.cdp) {
    return page.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 10, radiusY: 10 })),
    });
  }
  page.fingers ??= [];
  if (type === 'touchStart') {
    for (const p of points.slice(page.fingers.length)) page.fingers.push(await page.touchscreen.touchStart(...p));
  } else if (type === 'touchMove') {
    for (const [i, p] of points.entries()) await page.fingers[i].move(...p);
  } else {
    // The first fingers lift, the last ones stay.
    while (page.fingers.length > points.length) await page.fingers.shift().end();
  }
  return null;
}
async function tapCell(page, cell, offset = [0, 0]) {
  const l = await layout(page);
  const [x, y] = onPage(l, centre(cell[0]) + offset[0], centre(cell[1]) + offset[1]);
  await page.touchscreen.tap(x, y);
  return until(async () => sameColour(await cellColour(page, cell), Black, 30));
}

// The page loaded at every size fits, and its lines keep one width.
async function everySize() {
  for (const name of Object.keys(sizes)) {
    // A zoom is a pixel ratio: without one it is only a small window.
    if (name === 'desktop-200%' && !can(browser, 'pixel ratio', 'the zoom to 200%')) continue;
    const page = await openPage(name);
    if (!page) continue;
    await fits(page, name, sizes[name]);
    await lineWidths(page, name);
    await shot(page, name);
    await page.close();
  }
}

// In the page before its scripts: ResizeObserver refuses the device-pixel box, as an engine
// without it (WebKit's) does, and says it did; its entries have no size in that box either.
function refuseDeviceBox() {
  delete ResizeObserverEntry.prototype.devicePixelContentBoxSize;
  const observe = ResizeObserver.prototype.observe;
  ResizeObserver.prototype.observe = function (target, options) {
    if (options?.box === 'device-pixel-content-box') {
      window.gomokuDeviceBoxRefused = true;
      throw new TypeError('device-pixel-content-box is not a ResizeObserverBoxOptions');
    }
    return observe.call(this, target, options);
  };
}

// Without the device-pixel box the page's own count of device pixels sizes the backing store:
// at ratios 2 and 3 as at 1 the board fits, is drawn at the ratio and keeps its lines.
async function withoutDeviceBox() {
  if (browser.engine === 'webkit') {
    skip(browser, 'the fit without the device-pixel box', 'WebDriver runs no script before the page\'s own');
    return;
  }
  for (const name of ['desktop', 'tablet', 'phone-upright']) {
    const ratio = sizes[name].deviceScaleFactor;
    if (ratio !== 1 && !can(browser, 'pixel ratio', `the fit without the device-pixel box at ratio ${ratio}`)) continue;
    const page = await openPage(name, [refuseDeviceBox]);
    if (!page) continue;
    const what = `${name} at ratio ${ratio}, without the device-pixel box`;
    check(await page.evaluate(() => window.gomokuDeviceBoxRefused === true), `${what}: the page asked for the box and was refused`);
    await fits(page, what, sizes[name]);
    await lineWidths(page, what);
    await page.close();
  }
}

// Turned and zoomed while open: the block refits, the picture is drawn anew at the new size and
// pixel ratio, and taps and clicks still land on the cell under them.
async function refit() {
  const page = await openPage('phone-upright') || await openPage('tablet');
  const steps = [
    ['phone-sideways', [18, 18], [8, 8]],
    ['phone-upright', [1, 2], [-8, -8]],
    ['tablet-sideways', [10, 4], [0, 0]],
  ];
  for (const [name, cell, offset] of steps) {
    if (!await unlessUnsupported(browser, `turned to ${name}`,
      () => page.setViewport(viewportIn(browser, sizes[name], name)).then(() => true))) continue;
    await until(async () => { const l = await layout(page); return Math.abs(l.store - Math.round(l.board.width * l.dpr)) <= 1; });
    await settled(page);
    await fits(page, `turned to ${name}`, sizes[name]);
    if (can(browser, 'touch', 'taps on the turned page')) {
      check(await tapCell(page, cell, offset), `turned to ${name}: a tap at ${offset} from cell ${cell}'s middle plays there`);
    }
  }
  await page.close();

  if (!can(browser, 'pixel ratio', 'the zoom to 200%')) return;
  const desk = await openPage('desktop');
  await desk.setViewport(sizes['desktop-200%']);
  await until(async () => { const l = await layout(desk); return l.dpr === 2 && Math.abs(l.store - Math.round(l.board.width * 2)) <= 1; });
  await settled(desk);
  await fits(desk, 'zoomed to 200%', sizes['desktop-200%']);
  await lineWidths(desk, 'zoomed to 200%');
  const l = await layout(desk);
  await desk.mouse.click(...onPage(l, centre(19), centre(19)));
  check(await until(async () => sameColour(await cellColour(desk, [19, 19]), Black, 30)),
    'zoomed to 200%: a click on cell 19,19 plays there');
  await desk.close();
}

// A finger aims: the row and column of the cell under it are marked across the board, the mark
// follows it, and the stone goes where it lifts; lifting off the board or a second finger
// cancels, leaving the picture exactly as it was. Mouse and pen play on the press.
async function aiming() {
  if (!can(browser, 'touch', 'a finger\'s aim')) return mouseOnPress();
  const page = await openPage('phone-upright');
  const l = await layout(page);
  const at = (cell) => onPage(l, centre(cell[0]), centre(cell[1]));
  const plain = await canvasSummary(page);
  check(plain.marked === 0, 'phone: no mark while no finger is down');

  // In a cell's row and column, away from the finger, the mark shows; elsewhere it does not.
  const marks = async (cell) => {
    const [x, y] = cell;
    const [row, column, off, under] = await canvasPixels(page, [
      [centre((x + 10) % 20), centre(y)], [centre(x), centre((y + 10) % 20)],
      [centre((x + 10) % 20), centre((y + 10) % 20)], [centre(x), centre(y)]]);
    return sameColour(row, Aim, 2) && sameColour(column, Aim, 2) && sameColour(off, Yellow, 2) &&
      sameColour(under, Aim, 2);
  };
  // Over WebDriver BiDi a touch reaches the page a moment after the call returns: the mark is
  // waited for.
  await touches(page, 'touchStart', [at([4, 6])]);
  await settled(page);
  check(await until(() => marks([4, 6]), 3000), 'phone: a finger on cell 4,6 marks its row and column across the board');
  await shot(page, 'phone-aim');
  check(!sameColour(await cellColour(page, [4, 6]), Black, 60), 'phone: nothing is played while the finger rests');
  await touches(page, 'touchMove', [at([13, 15])]);
  await settled(page);
  check(await until(async () => await marks([13, 15]) && !(await marks([4, 6])), 3000), 'phone: the mark follows the finger to cell 13,15');
  await touches(page, 'touchEnd', []);
  check(await until(async () => sameColour(await cellColour(page, [13, 15]), Black, 30)),
    'phone: the stone is played where the finger lifts, on 13,15');
  await settled(page);
  const played = await canvasSummary(page);
  // A press on the stone just played repaints the same board with no finger involved.
  await page.mouse.click(...at([13, 15]));
  await settled(page);
  const repainted = await canvasSummary(page);
  check(played.marked === 0 && played.hash === repainted.hash,
    'phone: once the finger lifts, the picture is exactly the one painted with no finger');

  // Cancelled: the picture is back to exactly what it was, and nothing is played.
  const cancelled = async (what, act) => {
    const before = await canvasSummary(page);
    await act();
    await sleep(150);
    await settled(page);
    const after = await canvasSummary(page);
    check(after.hash === before.hash && after.marked === 0,
      `phone: ${what} cancels: no stone, no mark, the picture as before`);
  };
  await cancelled('lifting off the board', async () => {
    await touches(page, 'touchStart', [at([8, 8])]);
    await settled(page);
    await touches(page, 'touchMove', [[l.board.x + l.board.width / 2, l.board.bottom + 30]]);
    await settled(page);
    check((await canvasSummary(page)).marked === 0, 'phone: a finger moved off the board marks nothing');
    await touches(page, 'touchEnd', []);
  });
  if (can(browser, 'finger after a cancel', 'a second finger cancelling')) await cancelled('a second finger', async () => {
    await touches(page, 'touchStart', [at([8, 8])]);
    await settled(page);
    check(await until(() => marks([8, 8]), 3000), 'phone: a finger on cell 8,8 marks it');
    await touches(page, 'touchStart', [at([8, 8]), at([2, 2])]);
    await settled(page);
    check(await until(async () => (await canvasSummary(page)).marked === 0, 3000),
      'phone: the mark goes when a second finger comes');
    await touches(page, 'touchEnd', [at([2, 2])]);  // the first lifts: still nothing
    await touches(page, 'touchEnd', []);
  });
  await page.close();
  await mouseOnPress();
}

// The mouse and the pen play on the press, with no mark.
async function mouseOnPress() {
  const desk = await openPage('desktop');
  const d = await layout(desk);
  const [mx, my] = onPage(d, centre(3), centre(5));
  await desk.mouse.move(mx, my);
  await desk.mouse.down();
  check(await until(async () => sameColour(await cellColour(desk, [3, 5]), Black, 30), 3000),
    'desktop: the mouse plays on the press, before the button is let go');
  check((await canvasSummary(desk)).marked === 0, 'desktop: the mouse shows no aim mark');
  await desk.mouse.up();
  if (!can(browser, 'cdp', 'the pen')) return desk.close();
  const [px, py] = onPage(d, centre(16), centre(2));
  await desk.cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: px, y: py, button: 'left', clickCount: 1, pointerType: 'pen' });
  check(await until(async () => sameColour(await cellColour(desk, [16, 2]), Black, 30), 3000),
    'desktop: the pen plays on the press');
  await desk.cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: px, y: py, button: 'left', clickCount: 1, pointerType: 'pen' });
  await desk.close();
}

// Menu items a finger can hit; the open menu's highlight readable; the page's heading and
// description.
async function menuAndPage() {
  const page = await openPage('phone-upright') || await openPage('tablet');
  const coarse = can(browser, 'coarse pointer', 'the menu under a coarse pointer');
  if (coarse) check(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'phone: the pointer is coarse');
  const heights = async (ids) => page.evaluate((ids) => ids.map((id) => document.getElementById(id).getBoundingClientRect().height), ids);
  const tapOn = async (id) => {
    const r = await page.$eval(`#${id}`, (e) => e.getBoundingClientRect().toJSON());
    if (browser.engine !== 'webkit') return page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
    // A mouse that comes onto the bar's other item opens its menu on the way, and the click
    // closes it again.
    await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
    if (await page.$eval(`#${id}`, (e) => e.getAttribute('aria-expanded') === 'false')) {
      await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
    }
    return null;
  };
  await tapOn('N1');
  await until(() => page.$eval('#N1-menu', (m) => !m.hidden));
  await shot(page, 'phone-menu');
  const h1 = await heights(['N1', 'N2', 'N3', 'N4', 'N5']);
  await tapOn('N2');
  await until(() => page.$eval('#N2-menu', (m) => !m.hidden));
  const h2 = await heights(['N6', 'N7']);
  if (coarse) check([...h1, ...h2].every((h) => h >= 44), `phone: every menu item at least 44 CSS px tall (${[...h1, ...h2].map(r1).join(', ')})`);
  // The highlight of the open menu's top item and of the item under the focus.
  await page.focus('#N6');
  const ratios = await page.evaluate(() => ['N2', 'N6'].map((id) => {
    const s = getComputedStyle(document.getElementById(id));
    const lum = (css) => {
      const [r, g, b] = css.match(/\d+/g).map(Number).map((v) => v / 255)
        .map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [a, b] = [lum(s.color), lum(s.backgroundColor)].sort((x, y) => y - x);
    return (a + 0.05) / (b + 0.05);
  }));
  check(ratios.every((r) => r >= 4.5), `phone: the open menu's highlight contrast is at least 4.5:1 (${ratios.map((r) => r.toFixed(2)).join(', ')})`);

  const head = await page.evaluate(() => {
    const h = [...document.querySelectorAll('h1')];
    const r = h[0]?.getBoundingClientRect();
    return {
      count: h.length, text: h[0]?.textContent, area: r ? r.width * r.height : 0,
      description: document.querySelector('meta[name="description"]')?.content || '',
    };
  });
  const headings = [];
  if (can(browser, 'accessibility tree', 'the heading as assistive technology reads it')) {
    const tree = await page.accessibility.snapshot();
    (function walk(n) { if (n.role === 'heading') headings.push(n); (n.children || []).forEach(walk); })(tree);
  } else {
    headings.push({ level: 1, name: head.text });
  }
  check(head.count === 1 && head.text === '五子棋' && headings.some((n) => n.level === 1 && n.name === '五子棋'),
    `the page has one level-one heading, 五子棋, that assistive technology reads (${JSON.stringify(headings)})`);
  check(head.area <= 1, `the heading does not show (${head.area} CSS px²)`);
  check(head.description.length > 0, `the page has a description ("${head.description}")`);
  await page.close();
}

// ---- main -----------------------------------------------------------------------------------
await runOnPage({ opt, plants, check, problems }, async (b, s) => {
  browser = b;
  server = s;
  await everySize();
  await withoutDeviceBox();
  await refit();
  await aiming();
  await menuAndPage();
});
finish();
