// The board without a mouse and through a screen reader: Chromium's accessibility tree (read
// over the DevTools protocol, as assistive technology reads the browser from outside; the
// other engines' automation reads none, so there the ARIA the tree is built from) and real
// key presses, on a desktop-size window and on a phone-size touch screen, with axe-core's
// rules over the page in each state a player meets. It owns what a screen reader meets: the
// grid, its cells' names and places over their squares, the tab stops, the focus it follows,
// what the status says and when, the messages as it hears them, and when the ring shows in a
// keyboard player's game. The ring's own pixels, the keys' defaults and the names' timing
// against speech are keys.mjs's.
//   node access.mjs --site DIR --modules DIR [--engine chromium|firefox|webkit] [--shots DIR]
//                   [--plant FAULT]
// --plant serves a copy of the page with one fault put in (see `plants`); the run must fail.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import {
  can, BoardSize, CellPixels, Picture, cellCentre, cellName, cellOf, colours, openPage as openTab,
  plantedCopy, runOnPage, suiteOptions, same, settled, sleep, tally, until,
} from './lib.mjs';

const opt = suiteOptions();

const BoardName = '棋盘';
// The ring's blue frame inside the cell's grid bars, on the board's yellow (look/colours.h).
const Ring = colours.RingInner, Board = colours.Board;
const State = { empty: '空', black: '黑子', white: '白子' };

const setups = [
  { name: 'desktop-1x', viewport: { width: 1024, height: 768, deviceScaleFactor: 1 }, full: true },
  { name: 'desktop-2x', viewport: { width: 1024, height: 768, deviceScaleFactor: 2 }, squaresOnly: true },
  {
    name: 'phone', tap: true,
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  },
];

// ---- checks ---------------------------------------------------------------------------------
const { check, finish } = tally();

// ---- faults to plant ------------------------------------------------------------------------
// Each edits a copy of the page's script, or of the file named after the edit.
const plants = {
  'unnamed-cells': [['setAttribute("aria-label",UTF8ToString(label))', 'getAttribute("aria-label")']],
  // The old cell keeps its tab stop when the cursor moves on.
  'two-tab-stops': [['if(Grid.cursor)Grid.cursor.tabIndex=-1;', '']],
  // Presses are not told to the game: the ring stays after a mouse press or a tap.
  'ring-after-mouse': [['Grid.keyed=false;_WebPointerDown()', 'Grid.keyed=false']],
  // Any focus coming back to the board counts as by a key: a message closed by the mouse
  // brings the ring.
  'ring-by-mouse': [['_WebBoardFocus(1,Grid.keyed&&e.target.matches(":focus-visible")?1:0)', '_WebBoardFocus(1,1)']],
  // Leaving the board by the keyboard is never reported.
  'ring-left-behind': [['if(!grid.contains(e.relatedTarget))_WebBoardFocus(0,0)', '']],
  // Said into the status even while a message makes it inert, not with the message.
  'said-under-dialog': [['Glue.byId("message").open?"message-said":"status"', '"status"']],
  'nothing-said': [['Grid.said.push(UTF8ToString(text));', '']],
  'no-activation': [['if(k>=0)_WebCellClick(', 'if(k<0)_WebCellClick(']],
  'canvas-exposed': [['aria-hidden="true"', ''], 'index.html'],
  'cells-off-the-squares': [['grid.style.top=b.top-p.top+', 'grid.style.top=']],
  'grid-unnamed': [[/ aria-label="[^"]*"><\/div>/, '></div>'], 'index.html'],
  // The message's OK takes the focus as it opens: Orca then says only "OK".
  'message-ok-focused': [['Grid.say();Glue.byId("message").focus()', 'Grid.say();Glue.byId("message-ok").focus()']],
  // The box opened by keys shows no ring: the keyboard player cannot see what Enter presses.
  'no-ring-on-ok': [[/#message:focus-visible #message-ok \{\s*outline: auto;\s*\}/, ''], 'gomoku.css'],
  // The columns' places by number: Orca adds "column 12" to "L11".
  'column-numbers': [['UTF8ToString(_WebColumnText(_WebCellColumn(k)))', '_WebCellColumn(k)+1']],
  // Letters and digits never reach the game: no cell is reached by its name.
  'names-not-typed': [['e.timeStamp)},e.key)', 'e.timeStamp)},e.key.length===1?"Unidentified":e.key)']],
  // Shift is dropped: a reading key types a column letter instead.
  'shift-lost': [['_WebBoardKey(key,e.ctrlKey,e.shiftKey,', '_WebBoardKey(key,e.ctrlKey,0,']],
};

function plantedSite(site, [pair, file = 'gomoku.js']) {
  return plantedCopy(site, { edits: { [file]: [pair] } });
}

// ---- the page -------------------------------------------------------------------------------
let browser;
const problems = [];
const axTimes = [];

async function openPage(setup, url) {
  const page = await openTab(browser, setup, problems, url, { cells: true });
  return { page, cdp: page.cdp ?? null, setup };
}

// ---- the accessibility tree -----------------------------------------------------------------
async function axTree({ cdp, page }) {
  if (!cdp) return ariaTree(page);
  const start = performance.now();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  axTimes.push(performance.now() - start);
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const role = (n) => n.role?.value;
  const name = (n) => n.name?.value ?? '';
  const prop = (n, p) => n.properties?.find((x) => x.name === p)?.value.value;
  const kids = (n, r) => (n.childIds || []).map((id) => byId.get(id)).filter((k) => k && role(k) === r);
  const live = nodes.filter((n) => !n.ignored);
  const grid = live.find((n) => role(n) === 'grid');
  const rows = grid ? kids(grid, 'row') : [];
  const cells = rows.flatMap((r) => kids(r, 'gridcell'));
  const text = (n) => (role(n) === 'StaticText' ? [name(n)]
    : (n.childIds || []).flatMap((id) => (byId.get(id) ? text(byId.get(id)) : [])));
  const lines = (n) => (n.childIds || []).map((id) => byId.get(id)).filter(Boolean)
    .map((k) => text(k).join(''));
  const status = live.find((n) => role(n) === 'status');
  const dialog = live.find((n) => role(n) === 'dialog');
  return {
    grid: grid && { name: name(grid), rows: rows.length, rowLengths: rows.map((r) => kids(r, 'gridcell').length) },
    names: cells.map(name),
    focused: live.filter((n) => prop(n, 'focused') && role(n) !== 'RootWebArea').map((n) => `${role(n)}:${name(n)}`),
    status: status ? lines(status) : null,
    statusLive: status && prop(status, 'live'),
    dialog: dialog && { name: name(dialog), description: dialog.description?.value ?? '' },
  };
}

// What the tree is built from, where the engine's tree cannot be read: the roles, names and
// states the page gives its elements. Under a modal message the rest of the page is inert, so
// out of the tree.
const ariaTree = (page) => page.evaluate(() => {
  const grid = document.querySelector('[role=grid]');
  const rows = grid ? [...grid.children].filter((r) => r.getAttribute('role') === 'row') : [];
  const cells = (r) => [...r.children].filter((c) => c.getAttribute('role') === 'gridcell');
  const text = (ids) => (ids || '').split(' ').map((id) => document.getElementById(id)?.textContent ?? '')
    .filter((t) => t).join(' ');
  const modal = document.querySelector('dialog:modal');
  const status = document.querySelector('[role=status]');
  const e = document.activeElement;
  const role = e?.getAttribute('role') ?? (e?.tagName === 'DIALOG' ? 'dialog' : null);
  return {
    grid: grid && { name: grid.getAttribute('aria-label'), rows: rows.length, rowLengths: rows.map((r) => cells(r).length) },
    names: rows.flatMap(cells).map((c) => c.getAttribute('aria-label')),
    focused: role && e !== document.body
      ? [`${role}:${e.getAttribute('aria-label') ?? (e.hasAttribute('aria-labelledby') ? text(e.getAttribute('aria-labelledby')) : e.textContent)}`] : [],
    status: status && !(modal && !modal.contains(status)) ? [...status.children].map((c) => c.textContent) : null,
    statusLive: status?.getAttribute('aria-live'),
    dialog: modal && { name: text(modal.getAttribute('aria-labelledby')), description: text(modal.getAttribute('aria-describedby')) },
  };
});

// Cell k in reading order (row by row), and its index back.
const cellAt = (k) => [k % BoardSize, Math.floor(k / BoardSize)];
const indexOf = ([x, y]) => y * BoardSize + x;
const emptyNames = Array.from({ length: BoardSize ** 2 }, (_, k) => `${cellName(cellAt(k))} ${State.empty}`);

// ---- the ring in the canvas -----------------------------------------------------------------
// The ring's pixels in the canvas (kept in the page for `ringGone`), their count and box, in
// device pixels, and the canvas's scale.
const ringPixels = (page) => page.evaluate((ring, picture) => {
  const canvas = document.getElementById('board');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const at = [];
  let x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] !== ring[0] || data[i + 1] !== ring[1] || data[i + 2] !== ring[2]) continue;
    const p = i / 4, x = p % canvas.width, y = Math.floor(p / canvas.width);
    at.push(i);
    x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
  }
  if (at.length) window.gomokuRing = at;
  return { count: at.length, box: [x0, y0, x1 + 1, y1 + 1], scale: canvas.width / picture };
}, Ring, Picture);
// Where the ring's frame was, the picture shows the board again.
const ringGone = (page) => page.evaluate((board) => {
  const canvas = document.getElementById('board');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  return (window.gomokuRing || []).every((i) => board.every((v, k) => data[i + k] === v));
}, Board);

// The ring around `cell`: a 2 board px frame just inside the grid lines around its square, 168
// square board px at scale 1 (23 × 23 less 19 × 19), within the rounding to device pixels.
function ringAround(r, cell) {
  const s = r.scale;
  const want = [(26 + 25 * cell[0]) * s, (26 + 25 * cell[1]) * s, (49 + 25 * cell[0]) * s, (49 + 25 * cell[1]) * s];
  const area = 168 * s * s;
  return r.count > 0.85 * area && r.count < 1.15 * area && r.box.every((v, i) => Math.abs(v - want[i]) <= 1);
}

async function shot(page, name) {
  if (opt.shots) await page.screenshot({ path: path.join(opt.shots, `access-${name}.png`) });
}

// ---- axe-core -------------------------------------------------------------------------------
const axeSource = fs.readFileSync(createRequire(path.resolve(opt.modules, 'package.json'))
  .resolve('axe-core/axe.min.js'), 'utf8');

async function axe({ page, setup }, state) {
  // The page's policy blocks an added script tag; evaluated source runs as the test's own.
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) {
    await page.evaluate(axeSource);
    // The grid's place texts come from WAI-ARIA 1.3, which the engines take and axe-core does
    // not know yet.
    await page.evaluate(() => window.axe.configure({
      standards: {
        ariaAttrs: { 'aria-colindextext': { type: 'string' }, 'aria-rowindextext': { type: 'string' } },
        ariaRoles: {
          row: { allowedAttrs: ['aria-rowindextext'] },
          gridcell: { allowedAttrs: ['aria-colindextext', 'aria-rowindextext'] },
        },
      },
    }));
  }
  const violations = await page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    return r.violations.map((v) => ({
      id: v.id,
      nodes: v.nodes.map((n) => ({ target: n.target.join(' '), contrast: n.any.find((a) => a.data?.contrastRatio)?.data.contrastRatio })),
    }));
  });
  check(violations.length === 0,
    `${setup.name}: axe finds no violation ${state} ${JSON.stringify(violations)}`);
}

// ---- keys -----------------------------------------------------------------------------------
const active = (page) => page.evaluate(() => {
  const e = document.activeElement;
  return { id: e.id, role: e.getAttribute('role'), label: e.getAttribute('aria-label'), visible: e.matches(':focus-visible') };
});
const describe = (a) => (a.role === 'gridcell' ? `cell ${a.label}` : a.id || 'page');

// One Tab round, from the menu bar to the menu bar: what takes focus, in order.
async function tabRound(page) {
  const seen = [];
  for (let i = 0; i < 12; i++) {
    await page.keyboard.press('Tab');
    seen.push(describe(await active(page)));
    const first = seen.indexOf('N1');
    if (first >= 0 && seen.lastIndexOf('N1') > first) return seen.slice(first, -1);
  }
  return seen;
}

async function tabStops(t, when) {
  const { page, setup } = t;
  let cells;
  if (can(browser, 'tab round', 'the Tab round through the page')) {
    const round = await tabRound(page);
    cells = round.filter((s) => s.startsWith('cell '));
    check(cells.length === 1 && round[0] === 'N1' && round[1] === cells[0],
      `${setup.name}: ${when}, one tab stop in the board, right after the menu bar (Tab goes ${round.join(' → ')})`);
  } else {
    // To the menu bar without leaving the page: back from the board, or the first stop.
    if ((await active(page)).role === 'gridcell') await press(page, 'Shift+Tab');
    else await page.evaluate(() => document.activeElement?.blur());
    if ((await active(page)).id !== 'N1') await page.keyboard.press('Tab');
    cells = [describe(await page.evaluate(() => {
      const c = document.querySelector('[role=gridcell][tabindex="0"]');
      return { role: 'gridcell', label: c.getAttribute('aria-label') };
    }))];
  }
  await page.keyboard.press('Tab');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  const back = await active(page);
  await settled(page);
  const left = await ringPixels(page);
  await page.keyboard.press('Tab');
  const again = await active(page);
  check(left.count === 0, `${setup.name}: ${when}, no ring once the focus has left the board (${left.count} ring px)`);
  check(back.id === 'N1' && describe(again) === cells[0],
    `${setup.name}: ${when}, Shift+Tab goes back to the menu bar and Tab to the board (${describe(back)}, ${describe(again)})`);
}

// Keys from K11 and the cell each one leaves focused.
const moves = [
  ['ArrowRight', 'L11'], ['ArrowDown', 'L12'], ['ArrowLeft', 'K12'], ['ArrowUp', 'K11'],
  ['Home', 'A11'], ['ArrowLeft', 'A11'], ['End', 'T11'], ['ArrowRight', 'T11'],
  ['Control+Home', 'A1'], ['ArrowUp', 'A1'], ['Control+End', 'T20'], ['ArrowDown', 'T20'],
];

async function press(page, key) {
  const parts = key.split('+');
  for (const p of parts.slice(0, -1)) await page.keyboard.down(p);
  await page.keyboard.press(parts.at(-1));
  for (const p of parts.slice(0, -1).reverse()) await page.keyboard.up(p);
}

// The cursor to `cell` by the fewest keys, from `from`.
async function moveTo(page, from, cell) {
  const [x, y] = cell;
  const routes = [
    { keys: [], at: from },
    { keys: ['Control+Home'], at: [0, 0] },
    { keys: ['Control+End'], at: [19, 19] },
    { keys: ['Home'], at: [0, from[1]] },
    { keys: ['End'], at: [19, from[1]] },
  ];
  const cost = (r) => r.keys.length + Math.abs(x - r.at[0]) + Math.abs(y - r.at[1]);
  const best = routes.reduce((a, b) => (cost(b) < cost(a) ? b : a));
  const keys = [...best.keys];
  const [dx, dy] = [x - best.at[0], y - best.at[1]];
  for (let i = 0; i < Math.abs(dx); i++) keys.push(dx > 0 ? 'ArrowRight' : 'ArrowLeft');
  for (let i = 0; i < Math.abs(dy); i++) keys.push(dy > 0 ? 'ArrowDown' : 'ArrowUp');
  for (const k of keys) await press(page, k);
}

const changed = (before, after) => after.map((n, k) => (n !== before[k] ? n : null)).filter(Boolean);

// Plays `cell` by `key` on the cursor, or by a screen reader's activation, and checks what a
// screen reader hears.
async function playByKey(t, key, cell) {
  const { page, setup } = t;
  const before = await axTree(t);
  if (key === 'activation') {
    // What TalkBack's or VoiceOver's double tap does: a click sent to the element itself.
    await page.evaluate((k) => document.querySelectorAll('#cells [role=gridcell]')[k].click(), indexOf(cell));
  } else {
    await press(page, key);
  }
  await settled(page);
  const after = await until('the computer\'s answer to be said', async () => {
    const a = await axTree(t);
    return !same(a.status, before.status) ? a : null;
  }, 5000).catch(() => axTree(t));
  const diff = changed(before.names, after.names);
  const white = diff.find((n) => n.endsWith(State.white));
  const ok = diff.length === 2 && diff.includes(`${cellName(cell)} ${State.black}`) && white &&
    after.status?.length === 1 &&
    // Either stone may be told with a shape it made: "P16 黑子，电脑下在 K15 活三".
    new RegExp(`^${cellName(cell)} ${State.black}( \\S+)?，电脑下在 ${white.split(' ')[0]}( \\S+)?$`).test(after.status[0]);
  check(ok, `${setup.name}: ${{ ' ': 'Space', activation: 'a screen reader\'s activation' }[key] || key} plays ${cellName(cell)}: the names that changed ${JSON.stringify(diff)}, ` +
    `the status says ${JSON.stringify(after.status)}`);
  if (key !== 'activation') {
    check(same(after.focused, [`gridcell:${cellName(cell)} ${State.black}`]),
      `${setup.name}: the cell played keeps the focus, named anew (${after.focused})`);
  }
  return after;
}

const statusLines = (page) => page.$eval('#status', (s) => [...s.children].map((c) => c.textContent));

// A cell reached by typing its name, and a reading key's line said through the status.
async function nameAndRead(t) {
  const { page, setup } = t;
  // Row 5 holds the stones played so far.
  for (const k of ['k', '5']) await page.keyboard.press(k);
  await settled(page);
  const reached = await until('K5 to have the focus', async () => {
    const a = await axTree(t);
    return a.focused.length === 1 && a.focused[0].startsWith('gridcell:K5 ') ? a : null;
  }, 5000).catch(() => axTree(t));
  check(same(reached.focused, [`gridcell:${reached.names[indexOf([10, 4])]}`]),
    `${setup.name}: typing k, 5 takes the focus to K5 (${reached.focused})`);
  await press(page, 'Shift+KeyR');
  const stones = reached.names.slice(indexOf([0, 4]), indexOf([0, 5])).filter((n) => !n.endsWith(` ${State.empty}`));
  const want = `第5行：${stones.join('，')}`;
  const read = await until('the row to be said', async () => {
    const a = await axTree(t);
    return a.status?.includes(want) ? a : null;
  }, 5000).catch(() => axTree(t));
  check(read.status?.includes(want), `${setup.name}: Shift+R says the row through the cursor (${JSON.stringify(read.status)}, wanted ${want})`);
}

// ---- scenarios ------------------------------------------------------------------------------
async function freshPage(t) {
  const { setup } = t;
  const tree = await axTree(t);
  check(tree.grid?.name === BoardName && tree.grid.rows === BoardSize && tree.grid.rowLengths.every((n) => n === BoardSize),
    `${setup.name}: a grid named "${tree.grid?.name}" of ${tree.grid?.rows} rows of ${tree.grid?.rowLengths.join('/')} cells`);
  check(same(tree.names, emptyNames),
    `${setup.name}: 400 cells named "A1 空" … "T20 空" in reading order (${tree.names.slice(0, 2).join(', ')}, … ${tree.names.at(-1)})`);
  if (can(browser, 'accessibility tree', 'the canvas left out of the tree, and the tree itself (read from the ARIA)')) {
    const { root } = await t.cdp.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await t.cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#board' });
    const { nodes } = await t.cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    check(nodes.length === 1 && nodes[0].ignored, `${setup.name}: the canvas is hidden from screen readers ` +
      `(${nodes.map((n) => `${n.role?.value}${n.ignored ? ', ignored' : ''}`)})`);
  }
  // A screen reader that tells a cell's place (Orca: "column 12" after "L11") hears the
  // column as its letter: each cell's column text and its row's row text make its name.
  const places = await t.page.evaluate(() => [...document.querySelectorAll('#cells [role=gridcell]')].map((c) =>
    `${c.getAttribute('aria-colindextext')}${c.parentElement.getAttribute('aria-rowindextext')}`));
  check(same(places, emptyNames.map((n) => n.split(' ')[0])),
    `${setup.name}: each cell's place reads as its name, column letter and row number (${places.slice(0, 2).join(', ')}, … ${places.at(-1)})`);
  await cellsOnSquares(t, 'in the fresh page');
  check(tree.status !== null && tree.statusLive === 'polite', `${setup.name}: a polite status region (${tree.statusLive})`);
}

// Where a screen reader draws its highlight, and what a finger exploring the screen finds.
async function cellsOnSquares(t, when) {
  // Each square's top-left corner in the picture's pixels, in reading order.
  const corners = emptyNames.map((_, k) => cellAt(k).map((c) => cellCentre(c) - CellPixels / 2));
  const { off, grid } = await t.page.evaluate((corners, side, picture) => {
    const b = document.getElementById('board').getBoundingClientRect();
    const s = b.width / picture;
    const g = document.getElementById('cells');
    return {
      off: Math.max(...[...document.querySelectorAll('#cells [role=gridcell]')].map((c, k) => {
        const r = c.getBoundingClientRect();
        const [x, y] = [b.x + corners[k][0] * s, b.y + corners[k][1] * s];
        return Math.max(Math.abs(r.x - x), Math.abs(r.y - y), Math.abs(r.width - side * s), Math.abs(r.height - side * s));
      })),
      // For a failure to tell a grid never laid out (no place of its own, 525 px off at 1x) from
      // one the stylesheet does not place, or one laid out for another size of the board.
      grid: `${getComputedStyle(g).position}, ${g.style.cssText.replace(/;$/, '') || 'no place of its own'}, over a board at ` +
        `${[b.x, b.y, b.width].map((v) => +v.toFixed(2)).join(',')}`,
    };
  }, corners, CellPixels, Picture);
  check(off < 0.5, `${t.setup.name}: ${when}, each cell lies on its square of the picture (${off.toFixed(2)} CSS px off at most` +
    `${off < 0.5 ? '' : `; the grid ${grid}`})`);
}

// Arrows, Home, End, Ctrl+Home, Ctrl+End move the focus a screen reader follows.
async function keyMoves(t) {
  const { page, setup } = t;
  const wrong = [];
  for (const [key, to] of moves) {
    await press(page, key);
    const tree = await axTree(t);
    if (!same(tree.focused, [`gridcell:${to} ${State.empty}`])) wrong.push(`${key} → ${tree.focused}, ${to} expected`);
  }
  check(wrong.length === 0, `${setup.name}: the focus follows ${moves.map(([k, c]) => `${k}→${c}`).join(' ')} ${wrong.join('; ')}`);
}

async function ringAfterKeys(t, cell) {
  const { page, setup } = t;
  await settled(page);
  const r = await ringPixels(page);
  check(ringAround(r, cell), `${setup.name}: after a key the ring frames ${cellName(cell)} ` +
    `(${r.count} px in ${r.box.join(',')} at scale ${r.scale.toFixed(3)})`);
  await shot(page, `ring-${setup.name}`);
}

// A press on the board's bottom-right margin (off every cell, so nothing is played and the
// picture stays) hides the ring.
async function ringAfterPress(t) {
  const { page, setup } = t;
  const box = await page.$eval('#board', (c) => c.getBoundingClientRect().toJSON());
  // In the margin's last 10 px, on no cell.
  const [x, y] = [box.x + box.width * (Picture - 10) / Picture, box.y + box.height * (Picture - 10) / Picture];
  const before = (await axTree(t)).names;
  if (setup.tap) {
    await page.touchscreen.tap(x, y);
  } else {
    await page.mouse.click(x, y);
    // Off the menu's way: a menu that opens under a resting mouse takes its hover.
    await page.mouse.move(0, 0);
  }
  await settled(page);
  const r = await ringPixels(page);
  check(same((await axTree(t)).names, before), `${setup.name}: the press off the cells played nothing`);
  check(r.count === 0 && await ringGone(page),
    `${setup.name}: after a ${setup.tap ? 'tap' : 'mouse press'} on the board no ring, the grid lines as before (${r.count} ring px)`);
}

// From the board or the page to the menu bar's tab stop, then to 初始化.
async function toMenu(page) {
  if ((await active(page)).role === 'gridcell') {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
  }
  for (let i = 0; i < 4 && !/^N[12]$/.test((await active(page)).id); i++) await page.keyboard.press('Tab');
  if ((await active(page)).id !== 'N1') await page.keyboard.press('ArrowLeft');
}

// The demonstration's five is said, its cells named so, and they keep their names through the
// blink.
async function demoFive(t) {
  const { page, setup } = t;
  await toMenu(page);
  for (const k of ['Enter', 'ArrowDown', 'ArrowDown', 'Enter']) await page.keyboard.press(k);
  const tree = await until('the five to be said', async () => {
    const a = await axTree(t);
    return a.status?.some((l) => /五连/.test(l)) ? a : null;
  });
  const said = tree.status.find((l) => /五连/.test(l));
  const [, colour, line] = said.match(/(黑子|白子)五连：(.*)$/) || [];
  const five = line ? line.split(' ') : [];
  const idx = five.map((n) => indexOf(cellOf(n)));
  check(five.length === 5 && idx.every((k) => tree.names[k].endsWith(colour)),
    `${setup.name}: the demonstration's end is said: "${said}", and those cells are named so ` +
    `(${idx.map((k) => tree.names[k]).join(', ')})`);
  await blinkNames(t, five, colour);
}

async function blinkNames(t, five, colour) {
  const { page, setup } = t;
  const idx = five.map((n) => indexOf(cellOf(n)));
  const phases = new Set();
  const wrong = [];
  const [bx, by] = cellOf(five[0]).map(cellCentre);
  for (let i = 0; i < 40 && phases.size < 2; i++) {
    const stone = await page.evaluate((bx, by, picture) => {
      const c = document.getElementById('board');
      const s = c.width / picture;
      return c.getContext('2d').getImageData(Math.floor(bx * s), Math.floor(by * s), 1, 1).data.join();
    }, bx, by, Picture);
    phases.add(stone);
    const names = (await axTree(t)).names;
    for (const k of idx) if (!names[k].endsWith(colour)) wrong.push(names[k]);
    await sleep(60);
  }
  check(phases.size === 2 && wrong.length === 0,
    `${setup.name}: through both blink phases (${phases.size} seen) the five stays "${colour}" ${wrong.slice(0, 3).join(', ')}`);
}

// A whole game by the keyboard: the player keeps to the top row and the left column, a stone
// every other cell, so the computer makes its five; its message is checked with axe, heard with
// the stone and the five, and closed by a mouse click.
async function winnerGame(t) {
  const { page, setup } = t;
  await toMenu(page);
  for (const k of ['Enter', 'Enter', 'Tab']) await page.keyboard.press(k);  // 人对电脑, to the board
  const targets = [];
  for (let i = 0; i < 20; i += 2) targets.push([i, 0]);
  for (let i = 2; i < 20; i += 2) targets.push([0, i]);
  for (let i = 2; i < 20; i += 2) targets.push([i, 19], [19, 19 - i]);
  let tree = await axTree(t);
  let open = false;
  let saidWith = '';
  const said = [];
  for (const cell of targets) {
    if (!tree.names[indexOf(cell)].endsWith(State.empty)) continue;
    const from = cellOf((await active(page)).label.split(' ')[0]);
    await moveTo(page, from, cell);
    const before = await statusLines(page);
    await page.keyboard.press('Enter');
    await settled(page);
    open = await page.$eval('#message', (d) => d.open);
    if (!open) said.push(...(await statusLines(page)));
    tree = await axTree(t);
    if (open) {
      const d = tree.dialog;
      check(d?.name === '五子棋' && d.description?.startsWith('计算机获胜了。') && same(tree.focused, ['dialog:五子棋']),
        `${setup.name}: the winner's message has the focus, with its caption and text as its name and description: ${JSON.stringify(d)}, focus on ${tree.focused}`);
      // The page under a modal message is inert: the status is out of the tree, so what the
      // game said as the message opened (the stone that made the five, and the five) is part
      // of the message's description instead.
      const during = await statusLines(page);
      check(same(during, before) && tree.status === null,
        `${setup.name}: the status stays as it was under the message (${JSON.stringify(during)})`);
      saidWith = d?.description?.replace(/^计算机获胜了。\s*/, '') || '';
      break;
    }
  }
  if (!check(open, `${setup.name}: the computer's five within ${targets.length} moves`)) return;
  // The computer's five was a four first, and the move that made it said so.
  check(said.some((l) => /电脑下在 [A-T]\d+ (冲四|活四)/.test(l)),
    `${setup.name}: a four of the computer's is told with its move (${JSON.stringify(said.slice(-3))})`);
  await axe(t, 'with the winner\'s message open');
  const ok = await page.$eval('#message-ok', (b) => { const r = b.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
  const shownBefore = await statusLines(page);
  await page.mouse.click(...ok);
  await until('the message to close', () => page.$eval('#message', (d) => !d.open));
  const fiveCells = (saidWith.match(/白子五连：(.*)$/)?.[1] || '').split(' ');
  const answer = saidWith.match(/^[A-T]\d+ 黑子[^，]*，电脑下在 ([A-T]\d+)，白子五连：/)?.[1];
  check(answer && fiveCells.length === 5 && fiveCells.includes(answer),
    `${setup.name}: the stone that made the five and the five are heard with the message: "${saidWith}"`);
  await settled(page);
  check(same(await statusLines(page), shownBefore),
    `${setup.name}: nothing is said again once the message is closed`);
  const back = await active(page);
  await settled(page);
  const r = await ringPixels(page);
  check(back.role === 'gridcell' && r.count === 0,
    `${setup.name}: the message closed by the mouse gives the focus back to ${describe(back)} without a ring (${r.count} ring px)`);
  await blinkNames(t, fiveCells, State.white);
  const at = cellOf(back.label.split(' ')[0]);
  await page.keyboard.press(at[0] > 0 ? 'ArrowLeft' : 'ArrowRight');
  await settled(page);
  const cursor = cellOf((await active(page)).label.split(' ')[0]);
  check(ringAround(await ringPixels(page), cursor), `${setup.name}: the next key brings the ring back, on ${cellName(cursor)}`);
}

async function menuAndAbout(t) {
  const { page, setup } = t;
  await toMenu(page);
  await page.keyboard.press('Enter');
  await axe(t, 'with 初始化 open');
  await page.keyboard.press('Escape');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  const tree = await axTree(t);
  check(tree.dialog?.name === '提示' && /五子棋游戏/.test(tree.dialog.description) && same(tree.focused, ['dialog:提示']),
    `${setup.name}: the About box has the focus, with its caption and text as its name and description: ${JSON.stringify(tree.dialog)}, focus on ${tree.focused}`);
  // Opened by keys, its OK wears the keys' ring, as the button Enter presses.
  const ring = await page.$eval('#message-ok', (b) => getComputedStyle(b).outlineStyle);
  check(ring !== 'none', `${setup.name}: the About box opened by keys shows the ring on OK (outline ${ring})`);
  await axe(t, 'with the About box open');
  await page.keyboard.press('Escape');
}

async function run(setup, url) {
  const t = await openPage(setup, url);
  const { page } = t;
  if (setup.squaresOnly) {
    await page.setViewport({ ...setup.viewport, width: 480 });
    await settled(page);
    await cellsOnSquares(t, 'after the window narrowed to 480 px');
    await page.close();
    return;
  }
  await freshPage(t);
  await axe(t, 'in the fresh page');
  await tabStops(t, 'at the start');
  // The board's first focus names its cell through the status as well, once: Orca in browse
  // mode may name only the grid, and Enter must not play a cell never heard.
  const first = await statusLines(page);
  check(same(first, ['K11 空']), `${setup.name}: the board's first focus says its cell, once (${JSON.stringify(first)})`);
  await keyMoves(t);
  await ringAfterKeys(t, [19, 19]);
  await ringAfterPress(t);
  await tabStops(t, 'after moving the cursor');
  await moveTo(page, [19, 19], [4, 4]);
  await playByKey(t, 'Enter', [4, 4]);
  await moveTo(page, [4, 4], [6, 4]);
  await playByKey(t, ' ', [6, 4]);
  // On a stone nothing is played, and the player hears why.
  await moveTo(page, [6, 4], [4, 4]);
  const before = await axTree(t);
  await press(page, 'Enter');
  await settled(page);
  const after = await axTree(t);
  check(same(after.names, before.names) && same(after.status, ['E5 已有黑子']),
    `${setup.name}: Enter on a stone plays nothing and says why: ${JSON.stringify(after.status)}`);
  // Said again, the same sentence is a new line of the status, which a screen reader hears.
  await page.$eval('#status', (s) => { for (const line of s.children) line.dataset.heard = '1'; });
  await press(page, 'Enter');
  await settled(page);
  const again = await page.$eval('#status', (s) => [...s.children].map((l) => [l.textContent, !l.dataset.heard]));
  check(same(again, [['E5 已有黑子', true]]), `${setup.name}: Enter on the stone again says it again: ${JSON.stringify(again)}`);
  // The computer's answers are drawn at random: the first of these cells it has left empty.
  const stones = await page.evaluate(() => window.gomokuState().cells);
  await playByKey(t, 'activation', [[15, 15], [16, 15], [15, 16], [16, 16]].find((c) => stones[indexOf(c)] === 0));
  await nameAndRead(t);
  await demoFive(t);
  if (setup.full) {
    await menuAndAbout(t);
    await winnerGame(t);
  }
  await page.close();
}

// ---- main -----------------------------------------------------------------------------------
const started = Date.now();
await runOnPage({ opt, plants, check, problems, plant: plantedSite }, async (b, server) => {
  browser = b;
  for (const setup of setups) {
    if (setup.tap && !can(browser, 'touch', `${setup.name}'s taps`)) continue;
    if (setup.squaresOnly && !can(browser, 'pixel ratio', `${setup.name}'s cells on their squares`)) continue;
    await run(setup, server.url);
  }
});
const sorted = [...axTimes].sort((a, b) => a - b);
console.log(`accessibility tree read ${axTimes.length} times: median ${sorted[Math.floor(sorted.length / 2)]?.toFixed(1)} ms, ` +
  `max ${sorted.at(-1)?.toFixed(1)} ms; ${((Date.now() - started) / 1000).toFixed(1)} s in all`);
finish();
