// Plays the browser edition in each engine through real input events and checks what the
// screen shows: at 1× and 2× on a desktop-size window and on a phone-size touch screen, the
// board empty at first, the captions as text and as Chinese glyphs, a click or a tap answered
// with solid discs on the cells; the menu by the keyboard and the About box's lines; the web
// link; the page installed and offline, from its address and from one with a query, with no
// request outside its origin. How the page fits a screen is fit.mjs's; the game's end and the
// blink are behaviour.mjs's.
//   node e2e.mjs --site DIR --modules DIR --about-version V --email E --link URL
//                [--engine chromium|firefox|webkit] [--shots DIR] [--plant FAULT]
//                [--only views,menu,offline]
// --plant serves a copy of the page with one fault put in (see `plants`); the run must fail.
import fs from 'node:fs';
import path from 'node:path';
import {
  can, centreOf, decodePng, openPage as openTab, painted, plantedCopy,
  runOnPage, suiteOptions, sameColour, sleep, tally, until as waitFor,
  BoardSize, Picture, cellCentre as centre, colours,
} from './lib.mjs';

const opt = suiteOptions({
  'about-version': { type: 'string' }, email: { type: 'string' }, link: { type: 'string' }, only: { type: 'string' },
});

const { Board: Yellow, Black, White } = colours;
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
  'about-one-line': { js: `addEventListener('load', () => {
      document.getElementById('message-text').style.whiteSpace = 'normal'; });` },
  // The press mapped 18 board px to the right of where it lands.
  'tap-beside-cell': { edits: { 'gomoku.js': [['return[e.clientX-box.left,', 'return[e.clientX-box.left+box.width/30,']] } },
  // The picture drawn 6 device px off: discs no longer centred on their cells.
  'picture-shifted': { js: `const real = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (image, x, y) {
        real.call(this, image, x + 6, y); };` },
  'no-keyboard-menu': { js: `addEventListener('keydown', (e) => {
      if (e.target.closest && e.target.closest('[role=menubar]')) e.stopPropagation(); }, true);` },
  'context-menu': { edits: { 'gomoku.js': [['"contextmenu",function(e){e.preventDefault()}', '"contextmenu",function(e){}']] } },
  'board-zoomable': { js: `addEventListener('load', () => {
      document.getElementById('board').style.touchAction = 'auto'; });` },
  'link-with-opener': { edits: { 'gomoku.js': [[/(["'])noopener,noreferrer\1/, "''"]] } },
  'wrong-link': { edits: { 'gomoku.wasm': [['zudade', 'zudadf']] } },
  'inline-script': { edits: { 'index.html': [['</body>', '<script>document.title += "";</script></body>']] } },
  // The page's style changed after its policy named it: the browser refuses the style.
  'style-unsealed': { edits: { 'index.html': [['<style>\n', '<style>\n#game { }\n']] } },
  'foreign-request': {
    edits: { 'index.html': [[/<meta http-equiv="Content-Security-Policy"[^>]*>/, ''],
                           ['</main>', '<img src="http://127.0.0.2:9/x.png" alt=""></main>']] },
  },
  'console-error': { js: `addEventListener('load', () => console.error('planted'));` },
  'no-icons-in-manifest': { edits: { 'manifest.webmanifest': [[/"icons": \[[^\]]*\]/, '"icons": []']] } },
  'sw-misses-a-file': { edits: { 'sw.js': [[/"gomoku\.js",?|'gomoku\.js',?/, '']] } },
  // The worker's cache matched with the address's query: a saved address with one finds nothing.
  'query-misses': { edits: { 'sw.js': [['cache.match(e.request, { ignoreSearch: true })', 'cache.match(e.request)']] } },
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
const count = (board, k) => board.filter((c) => c === k).length;
const at = (board, x, y) => board[y * BoardSize + x];

async function press(page, setup, v, bx, by) {
  const [x, y] = onPage(v, bx, by);
  if (setup.tap) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y, { button: setup.button || 'left' });
}

// Plays at a cell (optionally off its middle) and waits for the screen to show the stone and
// the computer's answer. Returns the new board.
async function play(page, setup, cell, offset = [0, 0], name) {
  const v = await look(page);
  const before = cells(v);
  await press(page, setup, v, centre(cell[0]) + offset[0], centre(cell[1]) + offset[1]);
  return until(`the stones after a move at ${cell}`, async () => {
    const now = cells(await look(page, name));
    const answered = count(now, 'black') > count(before, 'black') && count(now, 'white') > count(before, 'white');
    return answered ? { board: now } : null;
  });
}

// ---- scenarios ------------------------------------------------------------------------------
// The page at each size as the screen shows it: an empty board, the captions in Chinese, a
// move answered.
async function viewScenario(setup, server) {
  const page = await openPage(setup, server.url);
  const v = await look(page, setup.name);
  check(count(cells(v), 'empty') === 400, `${setup.name}: the board starts empty`);
  if (setup.tap) {
    const touch = await page.$eval('#board', (b) => getComputedStyle(b).touchAction);
    check(touch === 'none', `${setup.name}: the board takes no double-tap zoom (touch-action ${touch})`);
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

// The menu and the About box reached by the keyboard alone.
async function keyboardAndAbout(page, setup) {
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
// installable, and with the server gone and the network off a reload still plays, and the page
// starts from an address with a query, as a saved link or a campaign's link has.
async function offlineScenario(setup, server) {
  const page = await openPage(setup, server.url);
  const ready = await page.evaluate(() => navigator.serviceWorker.ready.then(() => true)).catch(() => false);
  check(ready, `${setup.name}: the service worker is ready after the first visit`);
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
  for (const address of ['?utm_source=x', 'index.html?a=1', '?a=1#b']) {
    let started = true;
    try {
      await page.goto(server.url + address, { timeout: 10000 });
      await painted(page, 10000);
    } catch {
      started = false;
    }
    check(started, `${setup.name}: offline, the page starts from ${new URL(server.url).pathname}${address}`);
  }
  // Closing a tab that shows the browser's error page hangs in Chromium.
  await page.goto('about:blank', { timeout: 5000 }).catch(() => {});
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
  if (wanted('menu')) {
    const page = await openPage(desktop, servers[0].url);
    await keyboardAndAbout(page, desktop);
    await linkScenario(page, desktop);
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
