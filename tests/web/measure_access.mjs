// The board without a mouse, measured in one headless Chromium run on the desktop-size page
// at 1×: a key press to its announcement in the status region beside a click to the
// computer's stone painted, an arrow to the focus on the next cell, and the time to read
// Chromium's accessibility tree; then close-ups of the cursor's ring at 1×, 2× and phone size.
//   node measure_access.mjs --site DIR --modules DIR [--moves N] [--shots DIR]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { cellCentre, launch, loadPuppeteer, serve } from './lib.mjs';

const { values: opt } = parseArgs({
  options: {
    site: { type: 'string' }, modules: { type: 'string' }, moves: { type: 'string', default: '12' },
    shots: { type: 'string' },
  },
});
const moves = Number(opt.moves);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;
const row = (what, xs) => console.log(`| ${what} | ${xs.length} | ${ms(median(xs))} | ${ms(Math.max(...xs))} |`);

const puppeteer = await loadPuppeteer(opt.modules);
const browser = await launch(puppeteer);
const server = await serve(path.resolve(opt.site));
const painted = (page) => page.waitForFunction(() => performance.getEntriesByName('board-painted').length > 0);

const page = await browser.newPage();
await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
await page.goto(server.url);
await painted(page);
const cdp = await page.createCDPSession();
const axTimes = [];
async function readTree() {
  const start = performance.now();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  axTimes.push(performance.now() - start);
  return nodes;
}
for (let i = 0; i < 5; i++) await readTree();

await page.evaluate(() => {
  // Input event to what follows it, each into its own list; 'frame' is the frame after.
  const m = { click: [], said: [], focus: [] };
  window.measured = m;
  const after = (list, start) => {
    const entry = { at: performance.now() - start };
    list.push(entry);
    requestAnimationFrame(() => setTimeout(() => { entry.frame = performance.now() - start; }));
  };
  let press = 0, key = null;
  addEventListener('pointerdown', (e) => { press = e.timeStamp; }, true);
  document.getElementById('board').addEventListener('pointerdown', () => after(m.click, press));
  addEventListener('keydown', (e) => {
    if (e.target.getAttribute?.('role') === 'gridcell') key = { name: e.key, at: e.timeStamp };
  }, true);
  new MutationObserver(() => {
    if (key?.name === 'Enter') after(m.said, key.at);
    key = null;
  }).observe(document.getElementById('status'), { childList: true });
  document.getElementById('cells').addEventListener('focusin', () => {
    if (key?.name.startsWith('Arrow')) after(m.focus, key.at);
  });
});

const box = await page.$eval('#board', (c) => c.getBoundingClientRect().toJSON());
const centreOf = async (selector) => {
  const r = await page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
  return [r.x + r.width / 2, r.y + r.height / 2];
};
const empty = () => page.$$eval('#cells [role=gridcell]', (cells) => cells.map((c) => c.getAttribute('aria-label').endsWith('空')));
const cursor = () => page.evaluate(() => {
  const cells = [...document.querySelectorAll('#cells [role=gridcell]')];
  const k = cells.indexOf(document.activeElement);
  return k < 0 ? null : [k % 20, Math.floor(k / 20)];
});
async function toBoard() {
  for (let i = 0; i < 4 && !(await cursor()); i++) await page.keyboard.press('Tab');
}
// The player keeps to the rim: a click on the top row, then keys to the left column and Enter.
const top = [0, 2, 4, 6, 8, 10, 12, 14, 16, 18].map((x) => [x, 0]);
const left = [2, 4, 6, 8, 10, 12, 14, 16, 18].map((y) => [0, y]);
const settle = () => new Promise((r) => setTimeout(r, 150));
for (let played = 0; played < moves;) {
  if (await page.$eval('#message', (d) => d.open)) {
    await page.keyboard.press('Enter');
    await page.mouse.click(...(await centreOf('#N1')));
    await page.mouse.click(...(await centreOf('#N3')));
    await page.mouse.move(0, 0);
  }
  const free = await empty();
  const byClick = top.find(([x, y]) => free[y * 20 + x]);
  const byKey = left.find(([x, y]) => free[y * 20 + x]);
  if (!byClick || !byKey) {
    await page.mouse.click(...(await centreOf('#N1')));
    await page.mouse.click(...(await centreOf('#N3')));
    await page.mouse.move(0, 0);
    continue;
  }
  await page.mouse.click(box.x + cellCentre(byClick[0]), box.y + cellCentre(byClick[1]));
  await settle();
  if (await page.$eval('#message', (d) => d.open)) continue;
  await toBoard();
  const [cx] = await cursor();
  await page.keyboard.press(cx > 0 ? 'ArrowLeft' : 'ArrowRight');  // one arrow timed
  await settle();
  const [fx, fy] = await cursor();
  for (let i = 0; i < Math.abs(byKey[1] - fy); i++) await page.keyboard.press(byKey[1] > fy ? 'ArrowDown' : 'ArrowUp');
  for (let i = 0; i < fx; i++) await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Enter');
  await settle();
  played++;
  if (played === Math.floor(moves / 2)) for (let i = 0; i < 5; i++) await readTree();
}
await settle();
const m = await page.evaluate(() => window.measured);
const nodes = (await readTree()).length;

console.log(`## Keyboard and screen reader, desktop 1024×768 at 1× (${os.cpus().length} cores, load ${os.loadavg()[0].toFixed(1)})\n`);
console.log('| from input to | n | median | max |\n| --- | ---: | ---: | ---: |');
row('click → both stones drawn (in the handler)', m.click.map((e) => e.at));
row('click → next frame (the stones painted)', m.click.map((e) => e.frame));
row('Enter → "电脑下在 …" in the status region', m.said.map((e) => e.at));
row('Enter → next frame after it', m.said.map((e) => e.frame));
row('arrow → focus on the next cell', m.focus.map((e) => e.at));
row('arrow → next frame (the ring painted)', m.focus.map((e) => e.frame));
row(`Accessibility.getFullAXTree (${nodes} nodes)`, axTimes);
await page.close();

// The ring after Tab, Tab, ArrowRight: on L11, by the first stone's cell.
if (opt.shots) {
  fs.mkdirSync(opt.shots, { recursive: true });
  const sizes = [
    ['1x', { width: 1024, height: 768, deviceScaleFactor: 1 }],
    ['2x', { width: 1024, height: 768, deviceScaleFactor: 2 }],
    ['phone', { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
  ];
  for (const [name, viewport] of sizes) {
    const p = await browser.newPage();
    await p.emulate({ viewport, userAgent: await browser.userAgent() });
    await p.goto(server.url);
    await painted(p);
    for (const k of ['Tab', 'Tab', 'Enter', 'ArrowRight']) await p.keyboard.press(k);
    await settle();
    const b = await p.$eval('#board', (c) => c.getBoundingClientRect().toJSON());
    const s = b.width / 550;
    const file = path.join(opt.shots, `ring-${name}.png`);
    await p.screenshot({ path: file, clip: { x: b.x + 237 * s, y: b.y + 237 * s, width: 100 * s, height: 75 * s } });
    console.log(`\n${file}: L11 ringed beside the stone on K11`);
    await p.close();
  }
}
await browser.close();
await server.stop();
