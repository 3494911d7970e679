// Lighthouse's four scores for the page, with its mobile and desktop settings, on Debian's
// chromium (CHROME_PATH, /usr/bin/chromium unless set). A measurement, never a test.
//   node lighthouse.mjs --site DIR --modules DIR [--runs N]
// DIR of --modules holds the pinned lighthouse (npm ci of tests/web/lighthouse).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { parseArgs } from 'node:util';
import { pathToFileURL } from 'node:url';
import { chromiumFlags, serve } from './lib.mjs';

const { values: opt } = parseArgs({
  options: { site: { type: 'string' }, modules: { type: 'string' }, runs: { type: 'string', default: '3' } },
});
const require = createRequire(path.resolve(opt.modules, 'package.json'));
const load = async (name) => import(pathToFileURL(require.resolve(name)).href);
const lighthouse = (await load('lighthouse')).default;
const desktopConfig = (await load('lighthouse/core/config/desktop-config.js')).default;
const chromeLauncher = await load('chrome-launcher');

const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
  'cumulative-layout-shift', 'speed-index'];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await serve(path.resolve(opt.site));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gomoku-lighthouse-'));
const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROME_PATH || '/usr/bin/chromium',
  userDataDir: profile,
  chromeFlags: chromiumFlags,
});
const runs = Number(opt.runs);
console.log(`## Lighthouse ${require('lighthouse/package.json').version} (median of ${runs} runs each)\n`);
console.log(`| preset | ${categories.join(' | ')} | ${metrics.map((m) => m.replace(/-/g, ' ')).join(' | ')} |`);
console.log(`| --- |${' ---: |'.repeat(categories.length + metrics.length)}`);
const failing = new Set();
try {
  for (const [preset, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    const results = [];
    for (let i = 0; i < runs; i++) {
      const { lhr } = await lighthouse(server.url, { port: chrome.port, output: 'json', logLevel: 'error',
        onlyCategories: categories }, config);
      results.push(lhr);
      for (const c of categories.slice(1)) {
        for (const ref of lhr.categories[c].auditRefs) {
          const a = lhr.audits[ref.id];
          if (ref.weight > 0 && a.score !== null && a.score < 1) failing.add(`${c}: ${a.id} (${a.title})`);
        }
      }
    }
    const score = (c) => Math.round(100 * median(results.map((r) => r.categories[c].score)));
    const metric = (m) => {
      const v = median(results.map((r) => r.audits[m].numericValue));
      return m === 'cumulative-layout-shift' ? v.toFixed(3) : `${Math.round(v)} ms`;
    };
    console.log(`| ${preset} | ${categories.map(score).join(' | ')} | ${metrics.map(metric).join(' | ')} |`);
  }
  if (failing.size) console.log(`\nAudits that cost points:\n${[...failing].map((f) => `- ${f}`).join('\n')}`);
} finally {
  await chrome.kill();
  await server.stop();
  fs.rmSync(profile, { recursive: true, force: true });
}
