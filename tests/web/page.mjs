// What the page promises a player in the moments the other suites pass by, through real input:
// the first arrow after loading goes to the board though nothing has the focus (and a screen
// reader still starts at the top), while Enter and Space then play nothing; the message's
// button a fingertip can hit; a touch the system takes over plays nothing and leaves no mark;
// a finger resting anywhere in a square, up to its edges and corners, marks and then plays
// that square.
//   node page.mjs --site DIR --modules DIR [--engine chromium|firefox|webkit] [--shots DIR]
//                 [--plant FAULT]
// --plant serves a copy of the page with one fault put in (see `plants`); the run must fail.
import path from 'node:path';
import {
  board, can, canvasPixels, canvasSummary, cellCentre as centre, centres, colours, openPage as openTab,
  Picture, runOnPage, suiteOptions, same, settled, sleep, tally, until,
} from './lib.mjs';

const opt = suiteOptions();

const Aim = colours.Aim;
// The left or top edge of column or row c's square, in the board picture's own pixels.
const edge = (c) => centre(c) - board.facts.CellPixels / 2;
const desktop = { width: 1024, height: 768, deviceScaleFactor: 1 };
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// ---- faults to plant ------------------------------------------------------------------------
const plants = {
  // Keys reach the board only once it has the focus, as before.
  'no-page-keys': { edits: { 'gomoku.js': [['document.addEventListener("keydown",Grid.pageKey);', '']] } },
  // The key brings the focus but is lost on the way.
  'key-lost': { edits: { 'gomoku.js': [['Grid.cursor.focus();Grid.key(e)', 'Grid.cursor.focus()']] } },
  // The board takes the focus as the page loads, where a screen reader would start.
  'focus-on-load': { edits: { 'gomoku.js': [['if(focus)next.focus()', 'if(focus||!Grid.loaded){Grid.loaded=1;next.focus()}']] } },
  // Enter with nothing focused goes to the board and plays a cell the player never heard.
  'enter-plays-unfocused': { edits: { 'gomoku.js': [['return _WebKeyForBoard(key,', 'return e.key==="Enter"||_WebKeyForBoard(key,']] } },
  // Any key with nothing focused goes to the board, Tab and letters too.
  'every-key': { edits: { 'gomoku.js': [['if(!board)return;Grid.cursor.focus()', 'Grid.cursor.focus()']] } },
  'small-ok': { edits: { 'gomoku.css': [[/,\s*#message-ok \{\s*min-height: 44px;/, ' {\n    min-height: 44px;']] } },
  // A touch the system takes over counted as a lift: it plays.
  'cancel-plays': { edits: { 'gomoku.js': [['if(touch(e))_WebFingerCancel(e.pointerId)', 'if(touch(e))finger(_WebFingerUp,e)']] } },
  // A touch the system takes over not heard at all: its mark stays.
  'cancel-unheard': { edits: { 'gomoku.js': [['board.addEventListener("pointercancel",function(e){if(touch(e))_WebFingerCancel(e.pointerId)})', '']] } },
  // The finger's place taken a third of a square off, right and down: its middle still finds
  // the square.
  'aim-off-a-third': { edits: { 'gomoku.js': [['function finger(report,e){report.apply(null,[e.pointerId].concat(Glue.onBoard(board,e)))}',
    'function finger(report,e){var p=Glue.onBoard(board,e);p[0]+=p[2]/66;p[1]+=p[2]/66;report.apply(null,[e.pointerId].concat(p))}']] } },
};

const { check, finish } = tally();

// ---- the page -------------------------------------------------------------------------------
let browser;
let server;
const problems = [];

function openPage(name, viewport, url = server.url) {
  return openTab(browser, { name, viewport }, problems, url, { cells: true });
}

async function shot(page, name) {
  if (opt.shots) await page.screenshot({ path: path.join(opt.shots, `${name}.png`) });
}

// The game's cells (x, y) holding a stone, the cursor's cell, the focused cell, and what has
// the focus.
const look = (page) => page.evaluate(() => {
  const { cells: b } = window.gomokuState();
  const size = Math.sqrt(b.length);
  const stones = [];
  for (let x = 0; x < size; x++) for (let y = 0; y < size; y++) if (b[y * size + x]) stones.push([x, y, b[y * size + x]]);
  const cells = [...document.querySelectorAll('#cells [role=gridcell]')];
  const at = (i) => (i < 0 ? null : [i % size, Math.floor(i / size)]);
  return {
    stones,
    cursor: at(cells.findIndex((c) => c.tabIndex === 0)),
    focused: at(cells.indexOf(document.activeElement)),
    active: document.activeElement === document.body ? 'body' : document.activeElement?.id || document.activeElement?.tagName,
  };
});



// The cell whose row and column the aim marks: read at every cell's middle, the marked ones
// are one row and one column.
const markedCell = (page) => page.evaluate((aim, centres, picture) => {
  const canvas = document.getElementById('board');
  const scale = canvas.width / picture;
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const marked = (x, y) => {
    const i = (Math.floor(centres[y] * scale) * canvas.width + Math.floor(centres[x] * scale)) * 4;
    return data[i] === aim[0] && data[i + 1] === aim[1] && data[i + 2] === aim[2];
  };
  const rows = [], columns = [];
  const all = [...centres.keys()];
  for (const y of all) if (all.every((x) => marked(x, y))) rows.push(y);
  for (const x of all) if (all.every((y) => marked(x, y))) columns.push(x);
  return rows.length === 1 && columns.length === 1 ? [columns[0], rows[0]] : null;
}, Aim, centres, Picture);

// A point of the board picture (in its own pixels) in page pixels.
async function onPage(page, bx, by) {
  const b = await page.$eval('#board', (e) => e.getBoundingClientRect().toJSON());
  return [b.x + (bx * b.width) / Picture, b.y + (by * b.height) / Picture];
}

// Real touch events, as a touch screen sends them.
const touches = (page, type, points) => page.cdp.send('Input.dispatchTouchEvent', {
  type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 5, radiusY: 5 })),
});

// ---- keys with nothing focused --------------------------------------------------------------
// Each on a page just loaded: the key, and where the focus goes (a cell from the cursor's, or
// nowhere). None plays: Enter and Space play only on a board that has the focus, whose cell
// the player has heard (a screen reader's browse mode can leave nothing focused under a menu
// item it has just read out).
const pageKeys = [
  ['ArrowRight', [1, 0]],
  ['ArrowDown', [0, 1]],
  ['ArrowUp', [0, -1]],
  ['Enter', null],
  [' ', null],
  ['k', null],       // a letter is the browser's, or the next field's
  ['Escape', null],
];

async function keysAtOnce() {
  for (const [key, moves] of pageKeys) {
    const page = await openPage(`desktop, ${key}`, desktop);
    const before = await look(page);
    check(before.active === 'body' && before.focused === null,
      `${browser.engine}: as the page loads nothing has the focus, so a screen reader starts at the top (${before.active})`);
    await page.keyboard.press(key);
    await settled(page);
    const after = await look(page);
    const [x, y] = before.cursor;
    const where = moves && [x + moves[0], y + moves[1]];
    check(same(after.focused, where) && (!where || same(after.cursor, where)),
      `${browser.engine}: ${key} with nothing focused ${where ? `takes the focus to cell ${where}, moving the cursor there` : 'leaves the focus where it was'} (focus on ${after.focused ?? after.active}, cursor ${after.cursor})`);
    if (where) {
      // The ring is the cell's grid bars recoloured: the bar left of it is no longer black.
      const [bar] = await canvasPixels(page, [[edge(where[0]), centre(where[1])]]);
      check(bar.slice(0, 3).some((v) => v !== 0), `${browser.engine}: ${key} with nothing focused shows the ring on cell ${where} (its left bar ${bar.slice(0, 3)})`);
    }
    check(after.stones.length === 0,
      `${browser.engine}: ${JSON.stringify(key)} with nothing focused plays nothing (${JSON.stringify(after.stones)})`);
    await page.close();
  }
}

// ---- the message's button under a finger ----------------------------------------------------
async function messageButton() {
  if (!can(browser, 'coarse pointer', 'the message\'s button under a finger')) return;
  const page = await openPage('phone', phone);
  for (const id of ['N2', 'N6']) {
    const r = await page.$eval(`#${id}`, (e) => e.getBoundingClientRect().toJSON());
    await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
    await sleep(50);
  }
  await until('the About box', () => page.$eval('#message', (d) => d.open));
  const ok = await page.$eval('#message-ok', (e) => e.getBoundingClientRect().toJSON());
  await shot(page, 'phone-about');
  check(ok.width >= 44 && ok.height >= 44,
    `phone: the message's OK is at least 44 × 44 CSS px (${ok.width.toFixed(1)} × ${ok.height.toFixed(1)})`);
  await page.touchscreen.tap(ok.x + ok.width / 2, ok.y + ok.height / 2);
  check(await until('the message to close', () => page.$eval('#message', (d) => !d.open), 5000).catch(() => false),
    'phone: a tap on OK closes the message');
  await page.close();
}

// ---- fingers --------------------------------------------------------------------------------
// A touch the system cancels (a scroll or a gesture taking over, a call coming in) plays
// nothing, takes its mark away, and leaves the next touch to play as usual.
async function cancelledTouch() {
  if (!can(browser, 'cdp', 'a touch the system cancels')) return;
  const page = await openPage('phone', phone);
  const plain = await canvasSummary(page);
  await touches(page, 'touchStart', [await onPage(page, centre(6), centre(9))]);
  await settled(page);
  check(same(await markedCell(page), [6, 9]), 'phone: a finger on cell 6,9 marks it');
  await touches(page, 'touchMove', [await onPage(page, centre(7), centre(9))]);
  await settled(page);
  await touches(page, 'touchCancel', []);
  await sleep(150);
  await settled(page);
  const after = await canvasSummary(page);
  const { stones } = await look(page);
  check(stones.length === 0 && after.marked === 0 && after.hash === plain.hash,
    `phone: a cancelled touch plays nothing and leaves no mark, the picture as before (stones ${JSON.stringify(stones)}, ${after.marked} marked pixels)`);
  await touches(page, 'touchStart', [await onPage(page, centre(12), centre(3))]);
  await settled(page);
  check(same(await markedCell(page), [12, 3]), 'phone: after it, a new finger on cell 12,3 marks it');
  await touches(page, 'touchEnd', []);
  check(await until('the stone', async () => (await look(page)).stones.some(([x, y, v]) => x === 12 && y === 3 && v === 1), 5000).catch(() => false),
    'phone: ... and plays it as it lifts');
  await page.close();
}

// A finger anywhere in a square, up to its corners and edges, marks that square and plays it:
// each case is a cell and a point in its 25 px square, from its top left corner.
const inSquare = [
  [[3, 4], [1.5, 1.5]], [[15, 4], [23.5, 1.5]], [[3, 16], [1.5, 23.5]], [[15, 16], [23.5, 23.5]],
  [[9, 2], [12.5, 1.5]], [[17, 10], [23.5, 12.5]], [[9, 18], [12.5, 23.5]], [[2, 10], [1.5, 12.5]],
];

async function fingerAnywhere() {
  if (!can(browser, 'cdp', 'a finger resting near a square\'s edges')) return;
  for (const [cell, [dx, dy]] of inSquare) {
    const page = await openPage('phone', phone);
    const point = await onPage(page, edge(cell[0]) + dx, edge(cell[1]) + dy);
    await touches(page, 'touchStart', [point]);
    await settled(page);
    const marked = await markedCell(page);
    await touches(page, 'touchEnd', []);
    const stone = await until('the stone', async () => (await look(page)).stones.find(([, , v]) => v === 1), 5000).catch(() => null);
    check(same(marked, cell) && same(stone?.slice(0, 2), cell),
      `phone: a finger at ${dx},${dy} in cell ${cell}'s square marks ${marked} and plays ${stone?.slice(0, 2)}`);
    await page.close();
  }
}

// ---- main -----------------------------------------------------------------------------------
await runOnPage({ opt, plants, check, problems }, async (b, s) => {
  browser = b;
  browser.engine ??= 'chromium';
  server = s;
  await keysAtOnce();
  await messageButton();
  await cancelledTouch();
  await fingerAnywhere();
});
finish();
