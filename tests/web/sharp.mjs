// The board sharp at every pixel ratio, read from real screenshots: at 1, 1.25, 1.5, 1.75, 2
// and 2.25 device pixels per CSS pixel, on a laptop, a desktop, an odd-sized window and a
// phone both ways, the canvas lies on whole device pixels, its backing store is exactly the
// device pixels it covers, and no pixel of the board on screen is blended.
//
// Blended, precisely: with an empty board, every screen pixel from the canvas's left edge to
// its right and from its top to its foot (each edge at the device pixel nearest its CSS edge
// times the ratio) must be exactly the grid's black (0, 0, 0) or exactly the board's yellow
// (200, 200, 0); any other value is a blended pixel, as a browser scaling or shifting the
// picture by a fraction of a pixel makes along every line and at the canvas's edges. The lines
// on screen are also counted: 21 bars across and 21 down, all of one width, the 2 px pen
// scaled and rounded.
//
// The ratio is the browser's own, as a laptop's 125 % setting gives it, not an emulation laid
// over the page: Chromium runs with --force-device-scale-factor (its emulated ratio scales the
// finished page instead), Firefox with layout.css.devPixelsPerPx (under its emulated ratio the
// page's counts of device pixels disagree with devicePixelRatio). WebKitGTK's driver sets no
// ratio: --engine webkit says so and checks nothing.
//   node sharp.mjs --site DIR --modules DIR [--engine chromium|firefox] [--shots DIR] [--plant FAULT]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  chromiumFlags, decodePng, painted, runOnPage, suiteOptions, settled, tally, BoardSize, GridPenPixels, Picture, cellCentre, colours,
} from './lib.mjs';

const opt = suiteOptions();

const { Board, Grid } = colours;
const Ratios = [1, 1.25, 1.5, 1.75, 2, 2.25];
const Sizes = {
  laptop: { width: 1093, height: 614 },  // a 1366 × 768 screen at 125 %, less the browser's bars
  desktop: { width: 1280, height: 720 },
  odd: { width: 1001, height: 701 },     // the block at a half CSS pixel both ways
  phone: { width: 390, height: 844 },
  'phone-sideways': { width: 844, height: 390 },
};

// ---- faults to plant ------------------------------------------------------------------------
const plants = {
  // The canvas stretched over its square, as before: the browser scales the picture.
  stretched: { edits: { 'gomoku.js': [['style.width=style.height=side/ratio+"px";', '']] } },
  // The canvas's edges left where the square's fall, between device pixels.
  'between-pixels': { edits: { 'gomoku.js': [['style.left=left/ratio-block.left+"px";style.top=high/ratio-top+"px";', '']] } },
};

const { check, finish } = tally();

// ---- the browser at a ratio -----------------------------------------------------------------
async function launchAt(puppeteer, ratio) {
  if (opt.engine === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr', headless: true,
      extraPrefsFirefox: { 'layout.css.devPixelsPerPx': String(ratio) },
    });
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gomoku-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: [...chromiumFlags, `--force-device-scale-factor=${ratio}`],
  });
  browser.process()?.once('exit', () => fs.rmSync(profile, { recursive: true, force: true }));
  return browser;
}

// ---- what the screen shows ------------------------------------------------------------------
// The canvas's place in device pixels, its backing store, and the ratio.
const placed = (page) => page.evaluate(() => {
  const canvas = document.getElementById('board');
  const r = canvas.getBoundingClientRect();
  const d = devicePixelRatio;
  return { ratio: d, store: [canvas.width, canvas.height], edges: [r.left * d, r.top * d, r.right * d, r.bottom * d] };
});

// Screen pixels in the box that are neither black nor board yellow, and the black bars met
// across the middle of row 10 and down the middle of column 10.
function readBoard(png, [left, top, right, bottom]) {
  let blended = 0;
  let first = null;
  for (let y = top; y < bottom; y++) {
    for (let x = left; x < right; x++) {
      const [r, g, b] = png.at(x, y);
      if ([Grid, Board].some((c) => c[0] === r && c[1] === g && c[2] === b)) continue;
      blended++;
      first ??= `${x - left},${y - top}: ${r},${g},${b}`;
    }
  }
  // Half a cell past the middle, across a cell's middle.
  const middle = cellCentre(BoardSize / 2) / Picture;
  const bars = (from, to, pixel) => {
    const runs = [];
    let run = 0;
    for (let i = from; i <= to; i++) {
      const black = i < to && pixel(i).every((v) => v === 0);
      if (black) run++;
      else if (run) { runs.push(run); run = 0; }
    }
    return runs;
  };
  const y = Math.floor(top + (bottom - top) * middle);
  const x = Math.floor(left + (right - left) * middle);
  return {
    blended, first,
    across: bars(left, right, (i) => png.at(i, y)),
    down: bars(top, bottom, (i) => png.at(x, i)),
  };
}

async function atRatio(puppeteer, server, ratio) {
  const browser = await launchAt(puppeteer, ratio);
  try {
    for (const [name, size] of Object.entries(Sizes)) {
      const what = `${opt.engine} at ${ratio}, ${name} ${size.width}×${size.height}`;
      const page = await browser.newPage();
      // Chromium: the size alone; a deviceScaleFactor of 0 keeps the browser's own ratio.
      await page.setViewport(opt.engine === 'firefox' ? size : { ...size, deviceScaleFactor: 0 });
      await page.goto(server.url);
      await painted(page);
      await settled(page);
      const p = await placed(page);
      const box = p.edges.map(Math.round);
      const off = Math.max(...p.edges.map((v, i) => Math.abs(v - box[i])));
      check(Math.abs(p.ratio - ratio) < 0.03, `${what}: the page's ratio is ${p.ratio}`);
      check(off < 0.05, `${what}: the canvas lies on whole device pixels (${p.edges.map((v) => v.toFixed(3)).join(', ')})`);
      const covered = [box[2] - box[0], box[3] - box[1]];
      check(p.store[0] === covered[0] && p.store[1] === covered[1],
        `${what}: the backing store ${p.store.join('×')} is the ${covered.join('×')} device pixels it covers`);
      const shot = await page.screenshot({ encoding: 'binary' });
      if (opt.shots) fs.writeFileSync(path.join(opt.shots, `${opt.engine}-${ratio}-${name}.png`), shot);
      // Firefox's screenshot leaves out the window's last part of a row (390 CSS px at 1.25
      // are 487.5 device px): what it leaves out is read no further.
      const png = decodePng(Buffer.from(shot));
      const seen = readBoard(png, [box[0], box[1], Math.min(box[2], png.width), Math.min(box[3], png.height)]);
      check(seen.blended === 0, `${what}: no blended pixel on the board (${seen.blended}${seen.first ? `, first at ${seen.first}` : ''})`);
      const pen = Math.max(1, Math.round(GridPenPixels * (p.store[0] / Picture)));
      const bars = [...seen.across, ...seen.down];
      const lines = BoardSize + 1;
      check(seen.across.length === lines && seen.down.length === lines && bars.every((w) => w === pen),
        `${what}: ${lines} lines across and ${lines} down on screen, all ${pen} device px wide (${[...new Set(bars)].join(', ')})`);
      await page.close();
    }
  } finally {
    await browser.close();
  }
}

// ---- main -----------------------------------------------------------------------------------
if (opt.engine === 'webkit') {
  console.log('skip: WebKitGTK\'s WebDriver sets no pixel ratio; nothing to read here');
  finish();
}
// Each ratio has a browser of its own, launched at it.
await runOnPage({ opt, plants, check, browser: false }, async (_, server, site, serveAgain, puppeteer) => {
  for (const ratio of Ratios) await atRatio(puppeteer, server, ratio);
});
finish();
