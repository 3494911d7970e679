// The page's own mapping onto the game's board description, in each engine through real input:
// DOM KeyboardEvents to the game's keys, each with its default kept or taken off (no board key
// scrolls the page) and with their own times (a pause starts a typed name over), the grid (the
// focused cell, the names pushed before what is said, however a stone is played and at the
// demonstration's end), the menu's commands by name, and the
// keyboard's ring in the canvas's pixels at pixel ratios 1 and 2: its frame around the cell,
// its contrast, and the board back once a press takes it away.
//   node keys.mjs --site DIR --modules DIR [--engine chromium|firefox|webkit] [--plant FAULT]
// --plant serves a copy of the page with one fault put in (see `plants`); the run must fail.
import {
  can, board, BoardSize, CellPixels, Picture, cellCentre, cellName, cellOf, colours, openPage as openTab,
  plantedCopy, runOnPage, suiteOptions, same, settled, sleep, tally,
} from './lib.mjs';

const opt = suiteOptions();

const { check, finish } = tally();

// ---- faults to plant ------------------------------------------------------------------------
const plants = {
  'repeat-ignored': [['e.metaKey,e.repeat,', 'e.metaKey,false,']],
  'ctrl-dropped': [['_WebBoardKey(key,e.ctrlKey,', '_WebBoardKey(key,false,']],
  'all-keys-prevented': [['if(taken)e.preventDefault()', 'e.preventDefault()']],
  // No key's default taken off: the arrows scroll the page under the board.
  'keys-scroll-the-page': [['if(taken)e.preventDefault()', '']],
  'focus-stolen': [['if(focus)next.focus()', 'next.focus()']],
  'wrong-command': [['item.dataset.command', '"player-first"']],
  'focus-not-followed': [['if(focus)next.focus()', '']],
  // A call only Chromium and WebKit have: Firefox alone shows the fault.
  'scroll-if-needed': [['if(focus)next.focus()', 'if(focus){next.focus();next.scrollIntoViewIfNeeded()}']],
  // A mouse press is not told to the game: the ring stays after it.
  'mouse-unheard': [['Grid.keyed=false;_WebPointerDown()', 'Grid.keyed=false'],
    ['if(!touch(e))return _WebBoardPress.apply(null,Glue.onBoard(board,e))', 'if(!touch(e))return']],
  // A cell's new name put off to a later task, after the sentence that names its stone.
  // Every key stamped with one time: no pause ever starts a name over.
  'key-time-lost': [['e.metaKey,e.repeat,e.timeStamp)', 'e.metaKey,e.repeat,0)']],
  'names-after-saying': [['Grid.cells[k].setAttribute("aria-label",UTF8ToString(label))',
    'var c=Grid.cells[k],l=UTF8ToString(label);setTimeout(function(){c.setAttribute("aria-label",l)},0)']],
};

// ---- the page -------------------------------------------------------------------------------
let browser;
const problems = [];

// Each key as it leaves the page: whether its default was taken off.
function watchKeys() {
  window.gomokuKeys = [];
  addEventListener('keydown', (e) => window.gomokuKeys.push(e.defaultPrevented));
}

// In the page, before its scripts: window.gomokuNamesWhenSaid, the cells' names at the moment
// the status last spoke, before any frame could rename them. (In WebKit it runs once the page
// has loaded.)
function watchNamesWhenSaid() {
  const watch = () => new MutationObserver(() => {
    window.gomokuNamesWhenSaid = [...document.querySelectorAll('#cells [role=gridcell]')]
      .map((c) => c.getAttribute('aria-label'));
  }).observe(document.getElementById('status'), { childList: true });
  if (document.readyState === 'loading') addEventListener('DOMContentLoaded', watch);
  else if (document.getElementById('status')) watch();
}

function openPage(ratio = 1) {
  const setup = { name: `ratio-${ratio}`, viewport: { width: 1024, height: 768, deviceScaleFactor: ratio } };
  return openTab(browser, setup, problems, server.url, { before: [watchKeys, watchNamesWhenSaid], cells: true });
}

// What the grid shows: the cursor's cell (the tab stop), the focused cell if any, the stones
// the game holds, and whether the last key's default was taken off.
const gridState = (page) => page.evaluate(() => {
  const cells = [...document.querySelectorAll('#cells [role=gridcell]')];
  const stones = window.gomokuState().cells.filter((v) => v !== 0).length;
  return {
    cursor: cells.findIndex((c) => c.tabIndex === 0),
    focused: cells.indexOf(document.activeElement),
    stones,
    prevented: window.gomokuKeys.splice(0).at(-1) ?? null,
  };
});
const at = (k) => cellName([k % BoardSize, Math.floor(k / BoardSize)]);

// A key as the browser sends it: puppeteer's names (NumpadEnter, Numpad4 without NumLock) and
// held modifiers; `repeat` sends it as a key held down, with no first press before it. Over
// WebDriver the keypad has codes of its own (`wd`), with NumLock off and on.
async function send(page, { key, mods = [], repeat = false, raw, wd }) {
  if (browser.engine !== 'chromium' && wd) {
    for (const m of mods) await page.keyboard.down(m);
    await page.keyboard.press(wd);
    for (const m of [...mods].reverse()) await page.keyboard.up(m);
    return null;
  }
  if (raw) return page.cdp.send('Input.dispatchKeyEvent', raw);
  for (const m of mods) await page.keyboard.down(m);
  if (repeat) {
    await page.cdp.send('Input.dispatchKeyEvent', {
      type: 'keyDown', key, code: key, windowsVirtualKeyCode: 13, text: '\r', autoRepeat: true,
    });
    await page.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code: key, windowsVirtualKeyCode: 13 });
  } else {
    await page.keyboard.press(key);
  }
  for (const m of [...mods].reverse()) await page.keyboard.up(m);
  return null;
}

// From the cursor at `from`: the cursor after the key, whether a stone was played, whether the
// key's default went (only keys the board takes lose it).
const table = [
  { key: 'ArrowRight', from: 'K11', to: 'L11', taken: true },
  { key: 'ArrowLeft', mods: ['Control'], from: 'L11', to: 'L11', taken: false },
  { key: 'ArrowLeft', mods: ['Shift'], from: 'L11', to: 'L11', taken: false },
  { key: 'ArrowLeft', mods: ['Alt'], from: 'L11', to: 'L11', taken: false },
  { key: 'ArrowUp', mods: ['Meta'], from: 'L11', to: 'L11', taken: false },
  { key: 'Home', mods: ['Shift'], from: 'L11', to: 'L11', taken: false },
  { key: 'End', mods: ['Control', 'Alt'], from: 'L11', to: 'L11', taken: false },
  { key: 'Home', from: 'L11', to: 'A11', taken: true },
  { key: 'Home', mods: ['Control'], from: 'A11', to: 'A1', taken: true },
  // The keypad without NumLock sends the arrows' names, with it the digits'.
  { key: 'Numpad6', wd: '\uE05A', from: 'A1', to: 'B1', taken: true },
  { key: 'Numpad2', wd: '\uE05B', from: 'B1', to: 'B2', taken: true },
  // Letters and digits, in either case and from the keypad, start a cell's name.
  { key: 'A', mods: ['Shift'], from: 'B2', to: 'B2', taken: true },
  { raw: { type: 'keyDown', key: '4', code: 'Numpad4', location: 3, text: '4', windowsVirtualKeyCode: 100 }, wd: '\uE01E', name: 'Numpad 4 with NumLock', from: 'B2', to: 'B2', taken: true },
  { key: 'Escape', from: 'B2', to: 'B2', taken: false },
  { key: 'Enter', repeat: true, name: 'a held Enter', from: 'B2', to: 'B2', taken: false },
  { key: 'Enter', mods: ['Control'], from: 'B2', to: 'B2', taken: false },
  // Firefox's WebDriver sends its Enter as the keypad's; WebKit's has none but the main one.
  { key: 'NumpadEnter', wd: { firefox: '\uE007' }, from: 'B2', to: 'B2', taken: true, plays: true },
  { key: 'ArrowDown', from: 'B2', to: 'B3', taken: true },
  { key: ' ', name: 'Space', from: 'B3', to: 'B3', taken: true, plays: true },
  // Every move and every edge's key is the board's, so the page never scrolls under it.
  { key: 'ArrowLeft', from: 'B3', to: 'A3', taken: true },
  { key: 'ArrowLeft', from: 'A3', to: 'A3', taken: true },
  { key: 'ArrowUp', from: 'A3', to: 'A2', taken: true },
  { key: 'End', from: 'A2', to: 'T2', taken: true },
  { key: 'ArrowRight', from: 'T2', to: 'T2', taken: true },
  { key: 'End', mods: ['Control'], from: 'T2', to: 'T20', taken: true },
  { key: 'ArrowDown', from: 'T20', to: 'T20', taken: true },
  { key: 'Home', mods: ['Control'], from: 'T20', to: 'A1', taken: true },
  { key: 'ArrowUp', from: 'A1', to: 'A1', taken: true },
];

async function keyTable() {
  const page = await openPage();
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  for (const row of table) {
    const what = row.name || [...(row.mods || []), row.key].join('+');
    if (typeof row.wd === 'object') {
      if (!row.wd[browser.engine] && !can(browser, 'keypad enter', `the key table's ${what}`)) continue;
      row.wd = row.wd[browser.engine];
    }
    if ((row.raw && !row.wd && !can(browser, 'cdp', `the key table's ${what}`)) ||
        (row.repeat && !can(browser, 'held key', `the key table's ${what}`))) continue;
    const before = await gridState(page);
    await send(page, row);
    await settled(page);
    const s = await gridState(page);
    const played = s.stones > before.stones;
    check(at(before.cursor) === row.from && at(s.cursor) === row.to && at(s.focused) === row.to &&
      played === Boolean(row.plays) && s.prevented === row.taken,
      `${what} on ${row.from}: the cursor and focus on ${row.to}, ${row.plays ? 'plays' : 'plays nothing'}, ` +
      `${row.taken ? 'its default off' : 'its default kept'} (${at(s.cursor)}, focus ${at(s.focused)}, ` +
      `${played ? 'played' : 'no stone'}, ${s.prevented ? 'off' : 'kept'})`);
  }
  await page.close();
}

// Each way a player plays, then the demonstration's end: the cells are renamed by the time
// what changed is said, and none later. After the first, each play is near the rim, beyond
// the centre block the computer's stones keep to this early.
const plays = [
  { name: 'Enter', cell: [10, 10], act: (page) => page.keyboard.press('Enter') },
  { name: 'Space', cell: [10, 18], act: async (page) => {
    for (let i = 0; i < 8; i++) await page.keyboard.press('ArrowDown');
    await page.keyboard.press(' ');
  } },
  // What TalkBack's or VoiceOver's double tap does: a click sent to the element itself.
  { name: 'a screen reader\'s activation', cell: [18, 1], act: (page) => page.evaluate((k) =>
    document.querySelectorAll('#cells [role=gridcell]')[k].click(), 1 * BoardSize + 18) },
];

async function namesBeforeSaying() {
  const page = await openPage();
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await settled(page);
  const names = () => page.evaluate(() => [...document.querySelectorAll('#cells [role=gridcell]')]
    .map((c) => c.getAttribute('aria-label')));
  // What `act` makes the status say (matching `said`), the names then and once all is drawn.
  const hear = async (act, said) => {
    await act(page);
    const r = await page.waitForFunction((said) => {
      const text = document.getElementById('status').textContent;
      return new RegExp(said).test(text) && { text, names: window.gomokuNamesWhenSaid };
    }, { timeout: 10000 }, said).then((h) => h.jsonValue(), () => ({ text: `nothing matching /${said}/`, names: null }));
    await settled(page);
    return { ...r, after: await names() };
  };
  for (const { name, cell, act } of plays) {
    const before = await names();
    const r = await hear(act, `^${cellName(cell)} 黑子.*电脑下在`);
    const moved = r.text.match(/电脑下在 ([A-T]\d+)/)?.[1];
    const named = (r.names || []).filter((n, k) => n !== before[k]);
    check(moved && same(named.sort(), [`${cellName(cell)} 黑子`, `${moved} 白子`].sort()) && same(r.names, r.after),
      `${name} plays ${cellName(cell)}: the cells renamed before "${r.text}" is said, and none after: ${JSON.stringify(named)}`);
  }
  const r = await hear(async () => {
    await page.click('#N1');
    await page.click('#N5');
  }, '五连');
  const [, colour, line] = r.text.match(/(黑子|白子)五连：(.*)$/) || [];
  const five = line ? line.split(' ') : [];
  const index = (n) => cellOf(n)[1] * BoardSize + cellOf(n)[0];
  check(five.length === 5 && five.every((n) => r.names?.[index(n)] === `${n} ${colour}`),
    `the demonstration's end: its five named "${colour}" before "${r.text}" is said ` +
    `(${five.map((n) => r.names?.[index(n)]).join(', ')})`);
  await page.close();
}

// A name's keys carry the events' own times: typed at once, the digit follows its letter; after a
// pause longer than the game's it starts over, a digit with no letter, and the cursor stays.
async function typingPause() {
  const page = await openPage();
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('b');
  await page.keyboard.press('2');
  await settled(page);
  const quick = await gridState(page);
  check(at(quick.cursor) === 'B2', `b, 2 typed at once go to B2 (${at(quick.cursor)})`);
  await page.keyboard.press('c');
  await sleep(board.TypingPauseMs + 300);
  await page.keyboard.press('3');
  await settled(page);
  const paused = await gridState(page);
  const said = await page.$eval('#status', (s) => s.textContent);
  check(at(paused.cursor) === 'B2' && said === '先输入列字母 A–T',
    `c, a pause, 3: no name, the cursor stays on B2 and the player hears why (${at(paused.cursor)}, "${said}")`);
  await page.close();
}

// ---- the menu ------------------------------------------------------------------------------
// Each command item clicked, and what it did: the stones of each side, the game over, the
// message's caption, the address a new tab was asked for.
async function menuCommands() {
  const page = await openPage();
  await page.evaluate(() => { window.open = (address) => { window.gomokuOpened = address; return null; }; });
  const did = async (top, item) => {
    await page.click(`#${top}`);
    await page.click(`#${item}`);
    await settled(page);
    return page.evaluate(() => {
      const { cells, over } = window.gomokuState();
      const dialog = document.getElementById('message');
      const done = { black: cells.filter((v) => v === 1).length, white: cells.filter((v) => v === 2).length,
        over, message: dialog.open ? document.getElementById('message-caption').textContent : null,
        opened: window.gomokuOpened ?? null };
      if (dialog.open) dialog.close();
      return done;
    });
  };
  const rows = [
    ['N1', 'N4', (d) => d.black === 0 && d.white === 1 && !d.message],
    ['N1', 'N3', (d) => d.black === 0 && d.white === 0 && !d.message],
    ['N1', 'N5', (d) => d.over === 1 && d.black + d.white >= 9],
    ['N2', 'N6', (d) => d.message === '提示' && !d.opened],
    ['N2', 'N7', (d) => /^https?:/.test(d.opened || '')],
  ];
  for (const [top, item, ok] of rows) {
    const d = await did(top, item);
    const caption = await page.$eval(`#${item}`, (e) => e.textContent);
    check(ok(d), `the menu's ${caption} (${item}) does its own command: ${JSON.stringify(d)}`);
  }
  await page.close();
}

// ---- the ring -------------------------------------------------------------------------------
// WCAG's contrast of two sRGB colours.
function contrast(a, b) {
  const lum = (c) => {
    const [r, g, bl] = c.map((v) => {
      const s = v / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// The canvas kept in the page; then the pixels that differ from what was kept, each as its
// column and both colours. (A whole canvas through WebDriver BiDi takes half a minute.)
// Kept, it also gives the pixels of the ring's blue frame: their count and box.
const keepCanvas = (page) => page.evaluate((ring) => {
  const c = document.getElementById('board');
  const data = c.getContext('2d').getImageData(0, 0, c.width, c.width).data;
  window.gomokuKept = data;
  let count = 0, x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] !== ring[0] || data[i + 1] !== ring[1] || data[i + 2] !== ring[2]) continue;
    const p = i / 4, x = p % c.width, y = Math.floor(p / c.width);
    count++;
    x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
  }
  return { side: c.width, ring: { count, box: [x0, y0, x1 + 1, y1 + 1] } };
}, colours.RingInner);
const canvasChanged = (page) => page.evaluate(() => {
  const c = document.getElementById('board');
  const now = c.getContext('2d').getImageData(0, 0, c.width, c.width).data;
  const was = window.gomokuKept;
  const pixels = [];
  for (let i = 0; i < now.length && now.length === was.length; i += 4) {
    if (now[i] === was[i] && now[i + 1] === was[i + 1] && now[i + 2] === was[i + 2]) continue;
    pixels.push({ x: (i / 4) % c.width, a: [...was.slice(i, i + 3)], b: [...now.slice(i, i + 3)] });
  }
  return { side: c.width, pixels };
});

// The ring on (after Tab and a key) and off (after a press on the board's margin): its blue
// frame lies just inside the grid lines around the cell's square, 2 board px wide (23 × 23 less
// 19 × 19 at scale 1) within the rounding to device pixels; the pixels it changes are at least
// a 2 px frame's worth around the cell at the scale, each by 3:1; once it goes the press has
// played nothing and the frame's pixels show the board again.
async function ringPixels(ratio) {
  const page = await openPage(ratio);
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowRight');
  await settled(page);
  const on = await keepCanvas(page);
  const s = on.side / Picture;
  // A square's first and last pixel inside its grid lines, across or down.
  const inside = (c) => [cellCentre(c) - CellPixels / 2 + 1, cellCentre(c) + CellPixels / 2 - 1];
  const [[left, right], [top, bottom]] = [inside(11), inside(10)];
  const want = [left, top, right, bottom].map((v) => v * s);
  const area = ((CellPixels - 2) ** 2 - (CellPixels - 6) ** 2) * s * s;
  check(on.ring.count > 0.85 * area && on.ring.count < 1.15 * area &&
    on.ring.box.every((v, i) => Math.abs(v - want[i]) <= 1),
    `ratio ${ratio}: after a key the ring frames L11 (${on.ring.count} px in ${on.ring.box.join(',')} at scale ${s})`);
  const stones = await page.evaluate(() => window.gomokuState().cells.filter((v) => v !== 0).length);
  const box = await page.$eval('#board', (c) => c.getBoundingClientRect().toJSON());
  // In the margin's last 10 px, on no cell.
  await page.mouse.click(box.x + box.width * (Picture - 10) / Picture, box.y + box.height * (Picture - 10) / Picture);
  await settled(page);
  const off = await canvasChanged(page);
  let changed = 0, weak = 0, x0 = Infinity, x1 = -1, back = 0;
  const { Board, RingInner } = colours;
  for (const { x, a, b } of off.pixels) {
    changed++;
    if (contrast(a, b) < 3) weak++;
    if (same(a, RingInner) && same(b, Board)) back++;
    x0 = Math.min(x0, x);
    x1 = Math.max(x1, x);
  }
  const minimum = (CellPixels * s + 4 * s) ** 2 - (CellPixels * s) ** 2;
  const cell = cellCentre(11) * s;
  check(off.side === on.side && changed >= minimum && weak === 0 && x0 < cell && x1 > cell &&
    x1 - x0 < 30 * s,
    `ratio ${ratio}: the ring changes ${changed} device px (at least ${minimum} wanted) around L11, ` +
    `${weak} of them by less than 3:1`);
  const after = await page.evaluate(() => window.gomokuState().cells.filter((v) => v !== 0).length);
  check(after === stones && back === on.ring.count,
    `ratio ${ratio}: the press off the cells played nothing (${after} stones), the ring's frame all board again ` +
    `(${back} of ${on.ring.count} px)`);
  await page.close();
}

// ---- main -----------------------------------------------------------------------------------
let server;
const plant = (site, pairs) => plantedCopy(site, { edits: { 'gomoku.js': pairs } });
await runOnPage({ opt, plants, check, problems, plant }, async (b, s) => {
  browser = b;
  server = s;
  await keyTable();
  await namesBeforeSaying();
  await typingPause();
  await menuCommands();
  for (const ratio of [1, 2]) {
    if (ratio === 1 || can(browser, 'pixel ratio', `the ring at ratio ${ratio}`)) await ringPixels(ratio);
  }
});
finish();
