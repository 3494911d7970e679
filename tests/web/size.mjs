// The page within its size budget (site_size.mjs): a figure that is the same from run to run,
// so a page that has grown past it fails here, where a time would only be reported.
//   node size.mjs --site DIR [--plant FAULT]
// --plant grows a copy of the site (see `plants`); the run must fail.
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { budget, siteSize } from './site_size.mjs';

const { values: opt } = parseArgs({ options: { site: { type: 'string' }, plant: { type: 'string' } } });

// Noise gzip shrinks by a quarter at most: base64 digests of a counter, 44 characters each.
const noise = (bytes) => Array.from({ length: Math.ceil(bytes / 44) },
  (_, i) => crypto.createHash('sha256').update(String(i)).digest('base64')).join('');
const plants = {
  // The script grown by what no one looked at (a library pulled in, an inlined file), 2 KB
  // past the budget whatever the page weighs today.
  growth: (dir) => fs.appendFileSync(path.join(dir, 'gomoku.js'),
    `\n// ${noise((budget - siteSize(dir).gzip + 2048) / 0.75)}\n`),
};

let site = path.resolve(opt.site);
if (opt.plant) {
  if (!plants[opt.plant]) throw new Error(`no such fault: ${opt.plant}; known: ${Object.keys(plants).join(', ')}`);
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'gomoku-size-'));
  fs.cpSync(site, copy, { recursive: true });
  plants[opt.plant](copy);
  site = copy;
}
const size = siteSize(site);
if (opt.plant) fs.rmSync(site, { recursive: true, force: true });
const kb = (x) => `${(x / 1024).toFixed(1)} KB`;
for (const f of size.files) console.log(`  ${f.name}: ${f.raw} B, ${f.gzip} B gzipped`);
const ok = size.gzip <= budget;
console.log(`${ok ? 'ok  ' : 'FAIL'} the page without its icons is ${size.gzip} B gzipped (${kb(size.gzip)}), ` +
  `its budget ${budget} B (${kb(budget)}): ${ok ? `${kb(budget - size.gzip)} to spare` : `${kb(size.gzip - budget)} over`}`);
process.exit(ok ? 0 : 1);
