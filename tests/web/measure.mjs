// The browser edition's figures, in one headless Chromium run: the page's size, the time from
// navigation to the painted board beside a floor page that draws the same empty board with a
// few lines of JavaScript, click to the computer's stone painted, and the renderer's memory;
// at the end the three budgets beside what was measured. Figures, never a test: only the size,
// the same from run to run, fails a build (size.mjs).
//   node measure.mjs --site DIR --modules DIR [--runs N] [--before [NAME=]DIR ...]
// --before (as often as wanted): another build of the site, measured beside it in the same run.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { cellCentre, launch, loadPuppeteer, serve } from './lib.mjs';
import { budget, siteSize } from './site_size.mjs';

const { values: opt } = parseArgs({
  options: { site: { type: 'string' }, modules: { type: 'string' }, runs: { type: 'string', default: '21' },
    before: { type: 'string', multiple: true, default: [] } },
});
const site = path.resolve(opt.site);
const runs = Number(opt.runs);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;
const kb = (x) => `${(x / 1024).toFixed(1)} KB`;
// The earlier builds, each NAME=DIR or DIR (named by its place).
const befores = opt.before.map((b) => {
  const [name, dir] = b.includes('=') ? b.split(/=(.*)/s) : [b, b];
  return { name: `before (${name})`, dir: path.resolve(dir) };
});

// ---- size ----
console.log('## Size of build/web/site\n\n| file | raw | gzip -9 |\n| --- | ---: | ---: |');
const size = siteSize(site);
for (const f of size.files) console.log(`| ${f.name} | ${f.raw} | ${f.gzip} |`);
console.log(`| **total without icons** | **${size.raw}** (${kb(size.raw)}) | **${size.gzip}** (${kb(size.gzip)}) |`);
for (const b of befores) {
  const was = siteSize(b.dir);
  console.log(`| ${b.name}: total without icons | ${was.raw} (${kb(was.raw)}) | ${was.gzip} (${kb(was.gzip)}) |`);
}
console.log();

// ---- the floor page: the same empty board, drawn by a few lines of plain JavaScript ----
const floor = fs.mkdtempSync(path.join(os.tmpdir(), 'gomoku-floor-'));
fs.writeFileSync(path.join(floor, 'index.html'), `<!DOCTYPE html><html><head><meta charset="utf-8">
<title>floor</title><script src="floor.js" defer></script></head>
<body style="margin:0;background:#000"><canvas id="board"></canvas></body></html>`);
fs.writeFileSync(path.join(floor, 'floor.js'), `const c = document.getElementById('board');
const s = devicePixelRatio;
c.width = c.height = 550 * s;
c.style.width = c.style.height = '550px';
const g = c.getContext('2d');
g.scale(s, s);
g.fillStyle = 'rgb(200,200,0)';
g.fillRect(0, 0, 550, 550);
g.fillStyle = '#000';
for (let i = 0; i <= 20; i++) {
  g.fillRect(24 + 25 * i, 24, 2, 502);
  g.fillRect(24, 24 + 25 * i, 502, 2);
}
performance.mark('board-painted');
`);

const puppeteer = await loadPuppeteer(opt.modules);
const browser = await launch(puppeteer);
const viewport = { width: 1024, height: 768, deviceScaleFactor: 1 };

// Navigation start to the 'board-painted' mark, and to the first frame after it.
async function launchTime(dir, warm) {
  const server = await serve(dir);
  const page = await browser.newPage();
  await page.setViewport(viewport);
  // The frame that shows the board, marked from inside the page: waiting for the mark from
  // here first would add the round trip to the browser to it.
  await page.evaluateOnNewDocument(() => {
    const mark = performance.mark.bind(performance);
    performance.mark = (name, ...rest) => {
      if (name === 'board-painted') requestAnimationFrame(() => setTimeout(() => mark('board-frame')));
      return mark(name, ...rest);
    };
  });
  const time = async () => {
    await page.waitForFunction(() => performance.getEntriesByName('board-frame').length > 0);
    return page.evaluate(() => ({
      mark: performance.getEntriesByName('board-painted')[0].startTime,
      frame: performance.getEntriesByName('board-frame')[0].startTime,
    }));
  };
  await page.goto(server.url);
  let t = await time();
  if (warm) {
    // Once the service worker holds the files, a second visit comes from its cache.
    await page.evaluate(() => navigator.serviceWorker?.ready);
    await page.reload();
    t = await time();
  }
  await page.close();
  await server.stop();
  return t;
}

// The pages take turns, in an order shuffled each round (the same from run to run), so that a
// machine busy with other work, or the work a page leaves behind it (a service worker caching
// its files), weighs on each alike.
console.log('## Navigation to painted board (desktop 1024×768 at 1×, median of ' + runs + ' runs, taking turns)\n');
console.log('| page | to mark | ratio to the floor | to next frame | ratio to the floor |\n| --- | ---: | ---: | ---: | ---: |');
const pages = [['floor page', floor, false], ['game, first visit', site, false], ['game, again (service worker)', site, true]];
for (const b of befores) pages.push([`${b.name}: first visit`, b.dir, false], [`${b.name}: again (service worker)`, b.dir, true]);
const times = pages.map(() => []);
let seed = 1;
const shuffled = (xs) => {
  const out = [...xs];
  for (let i = out.length - 1; i > 0; i--) {
    seed = (seed * 48271) % 2147483647;
    const j = seed % (i + 1);
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
};
for (let i = 0; i < runs; i++) {
  for (const k of shuffled(pages.keys())) times[k].push(await launchTime(pages[k][1], pages[k][2]));
}
const floorTime = (key) => median(times[0].map((t) => t[key]));
// Each page's two times as ratios to the floor page's, for the budgets at the end.
const ratios = pages.map((_, k) => ['mark', 'frame'].map((key) => median(times[k].map((t) => t[key])) / floorTime(key)));
for (const [k, [name]] of pages.entries()) {
  const [mark, frame] = ['mark', 'frame'].map((key) => median(times[k].map((t) => t[key])));
  console.log(`| ${name} | ${ms(mark)} | ${ratios[k][0].toFixed(2)}× | ${ms(frame)} | ${ratios[k][1].toFixed(2)}× |`);
}

// ---- click to the computer's stone painted ----
const server = await serve(site);
const page = await browser.newPage();
await page.setViewport(viewport);
await page.goto(server.url);
await page.waitForFunction(() => performance.getEntriesByName('board-painted').length > 0);
await page.evaluate(() => {
  // The game draws in its pointerdown handler; this listener on the window runs after it.
  window.measured = [];
  let start = 0;
  addEventListener('pointerdown', (e) => { start = e.timeStamp; }, true);
  addEventListener('pointerdown', (e) => {
    if (e.target.id !== 'board') return;
    const handled = performance.now();
    requestAnimationFrame(() => setTimeout(() => window.measured.push({
      handled: handled - start, frame: performance.now() - start,
    })));
  });
});
const box = await page.$eval('#board', (c) => c.getBoundingClientRect().toJSON());
const centreOf = async (selector) => {
  const r = await page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
  return [r.x + r.width / 2, r.y + r.height / 2];
};
// The player keeps to the rim; when the computer has won, OK and a new game from the menu.
const rim = [[0, 0], [0, 2], [0, 4], [2, 0], [4, 0], [0, 6], [6, 0], [19, 19], [19, 17], [17, 19]];
for (let move = 0; move < 12; move++) {
  if (await page.$eval('#message', (d) => d.open)) {
    await page.mouse.click(...(await centreOf('#message-ok')));
    await page.mouse.click(...(await centreOf('#N1')));
    await page.mouse.click(...(await centreOf('#N3')));
  }
  const [x, y] = rim[move % 5];
  await page.mouse.click(box.x + cellCentre(x), box.y + cellCentre(y));
  await new Promise((r) => setTimeout(r, 300));
}
const clicks = await page.evaluate(() => window.measured);
console.log(`\n## Click to the computer's stone (${clicks.length} moves)\n`);
console.log('| | median | max |\n| --- | ---: | ---: |');
for (const k of ['handled', 'frame']) {
  const xs = clicks.map((c) => c[k]);
  console.log(`| ${k === 'handled' ? 'input → both stones drawn' : 'input → next frame'} | ${ms(median(xs))} | ${ms(Math.max(...xs))} |`);
}

// ---- memory ----
// The renderer processes of `browser`: their memory and the CPU time they have used.
function renderers(browser) {
  const parents = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      parents.set(pid, fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
    } catch { /* gone */ }
  }
  const root = String(browser.process().pid);
  const under = (pid) => pid === root || (parents.has(pid) && pid !== '1' && under(parents.get(pid)));
  const out = [];
  for (const pid of parents.keys()) {
    try {
      if (!under(pid) || !fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      const field = (n) => Number(rollup.match(new RegExp(`^${n}:\\s+(\\d+)`, 'm'))[1]) * 1024;
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      out.push({ pid, rss: field('Rss'), pss: field('Pss'), dirty: field('Private_Dirty'),
        cpu: Number(stat[11]) + Number(stat[12]) });
    } catch { /* gone */ }
  }
  return out;
}
// The tab's renderer is the one that works while the tab's script spins: the largest is not
// always it, since Chromium keeps a spare renderer ready and the sizes come close.
async function tabRenderer(browser, page) {
  const before = new Map(renderers(browser).map((r) => [r.pid, r.cpu]));
  await page.evaluate(() => { const end = performance.now() + 400; while (performance.now() < end); });
  const after = renderers(browser).map((r) => ({ ...r, busy: r.cpu - (before.get(r.pid) ?? r.cpu) }));
  const tab = after.reduce((a, b) => (b.busy > a.busy ? b : a));
  return { tab, others: after.filter((r) => r !== tab).sort((a, b) => b.pss - a.pss) };
}
// A fresh browser with the one page, after `use` has played on it.
async function memory(dir, use) {
  const b = await launch(puppeteer);
  const s = await serve(dir);
  const p = (await b.pages())[0];
  await p.setViewport(viewport);
  await p.goto(s.url);
  await p.waitForFunction(() => performance.getEntriesByName('board-painted').length > 0);
  if (use) await use(p);
  await new Promise((r) => setTimeout(r, 1000));
  const session = await p.createCDPSession();
  await session.send('Performance.enable');
  const { metrics } = await session.send('Performance.getMetrics');
  const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
  // emscripten's loader keeps the WebAssembly memory in a global of the page's script.
  const wasm = await p.evaluate(() => (typeof HEAPU8 === 'undefined' ? 0 : HEAPU8.byteLength));
  const { tab, others } = await tabRenderer(b, p);
  // The service worker runs in the tab's renderer until the browser stops it, idle, after
  // about 30 s; stopped here at once, as then.
  await session.send('ServiceWorker.enable');
  await session.send('ServiceWorker.stopAllWorkers');
  await new Promise((r) => setTimeout(r, 1000));
  const idle = (await tabRenderer(b, p)).tab;
  await b.close();
  await s.stop();
  return { heap: m.JSHeapUsedSize, heapTotal: m.JSHeapTotalSize, nodes: m.Nodes, wasm, tab, others, idle };
}
await page.close();
await server.stop();
const version = await browser.version();
await browser.close();
// Three fresh browsers for each page, taking turns; the run with the median PSS is shown.
const play = async (p) => {
  const b = await p.$eval('#board', (c) => c.getBoundingClientRect().toJSON());
  for (const [x, y] of rim.slice(0, 4)) {
    await p.mouse.click(b.x + cellCentre(x), b.y + cellCentre(y));
    await new Promise((r) => setTimeout(r, 300));
  }
};
const games = [], bares = [], earlier = befores.map(() => []);
for (let i = 0; i < 3; i++) {
  games.push(await memory(site, play));
  bares.push(await memory(floor));
  for (const [k, b] of befores.entries()) earlier[k].push(await memory(b.dir, play));
}
const middle = (xs) => [...xs].sort((a, b) => a.tab.pss - b.tab.pss)[1];
const game = middle(games), bare = middle(bares);
const mb = (x) => `${(x / 2 ** 20).toFixed(1)} MB`;
console.log('\n## Renderer memory (a fresh browser with the one tab, median of 3; for the game after four moves)\n');
// PSS shares each page among the processes that map it, so any other Chromium on the machine
// lowers it, and Chromium's code pages count as private when no other maps them; the pages
// the tab has written and shares with no one (its heaps, stacks, canvas) are its own alone.
console.log('| page | tab\'s renderer RSS | its PSS | its private written pages | JS heap used / total | WebAssembly memory | DOM nodes | other renderers (PSS) |');
console.log('| --- | ---: | ---: | ---: | ---: | ---: | ---: | --- |');
const rows = [['game', game], ['floor page', bare], ...befores.map((b, k) => [`${b.name}: game`, middle(earlier[k])])];
for (const [name, m] of rows) {
  console.log(`| ${name} | ${mb(m.tab.rss)} | ${mb(m.tab.pss)} (${(m.tab.pss / bare.tab.pss).toFixed(2)}×) | ${mb(m.tab.dirty)} (${(m.tab.dirty / bare.tab.dirty).toFixed(2)}×) | ${kb(m.heap)} / ${kb(m.heapTotal)} | ${m.wasm ? kb(m.wasm) : '–'} | ${m.nodes} | ` +
    `${m.others.map((o) => mb(o.pss)).join(', ') || 'none'} |`);
}
const idle = middle(games.map((g) => ({ tab: g.idle })));
console.log(`| game, its service worker stopped | ${mb(idle.tab.rss)} | ${mb(idle.tab.pss)} (${(idle.tab.pss / bare.tab.pss).toFixed(2)}×) | ${mb(idle.tab.dirty)} (${(idle.tab.dirty / bare.tab.dirty).toFixed(2)}×) | | | | |`);
fs.rmSync(floor, { recursive: true, force: true });

// What the page promises, beside this run's figures; the times move with the machine's load.
const both = (k) => ratios[k].map((r) => `${r.toFixed(2)}×`).join(' / ');
console.log('\n## Budgets (times as to mark / to next frame)\n\n| figure | budget | this run |\n| --- | --- | ---: |');
console.log(`| first paint, first visit | at most 1.5× the floor page | ${both(1)} |`);
console.log(`| first paint, through the service worker | below the first visit | ${both(2)} |`);
console.log(`| size without icons, gzip -9 | under ${kb(budget)} | ${kb(size.gzip)} |`);
console.log(`| tab's renderer PSS, after four moves | at most 1.35× the floor page | ${(game.tab.pss / bare.tab.pss).toFixed(2)}× |`);
console.log(`\n${version}, ${os.cpus().length} cores, load ${os.loadavg()[0].toFixed(1)}`);
