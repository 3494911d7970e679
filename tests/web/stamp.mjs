// The service worker's cache version follows the content of every file it keeps: the build's
// own stamping script, run on a copy of the built site, gives the build's version back, and a
// new one whenever any one kept file changes by a byte; and the worker keeps every file of the
// site but itself. A stale version would leave every installed player on the old game.
//   node stamp.mjs --site DIR --stamp stamp_service_worker.cmake --template sw.js.in
//                  --cmake CMAKE [--plant FAULT]
// --plant runs with one fault put in (see `plants`); the run must fail.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { knownPlant, tally } from './lib.mjs';

const { values: opt } = parseArgs({
  options: {
    site: { type: 'string' }, stamp: { type: 'string' }, template: { type: 'string' },
    cmake: { type: 'string', default: 'cmake' }, plant: { type: 'string' },
  },
});

// ---- faults to plant ------------------------------------------------------------------------
// `script` edits the stamping script, `worker` the built worker it is checked against.
const plants = {
  // The version made from the files' names alone.
  'names-only': { script: [['file(SHA256 "${SITE}/${name}" digest)', 'set(digest "${name}")']] },
  // One file's content left out of the version.
  'script-unhashed': { script: [['file(SHA256 "${SITE}/${name}" digest)',
    'if(name STREQUAL "gomoku.js")\n    set(digest 0)\n  else()\n    file(SHA256 "${SITE}/${name}" digest)\n  endif()']] },
  // A file of the site the worker does not keep: offline, the page would miss it.
  'file-not-kept': { worker: [[", 'face-512.png'", '']] },
};

const { check, finish } = tally();
const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'gomoku-stamp-'));

function edited(text, pairs, what) {
  for (const [from, to] of pairs) {
    if (!text.includes(from)) throw new Error(`${from} not found in ${what}`);
    text = text.replace(from, to);
  }
  return text;
}

const plant = opt.plant ? knownPlant(plants, opt.plant) : {};
let script = path.resolve(opt.stamp);
if (plant.script) {
  const copy = path.join(temp, 'stamp.cmake');
  fs.writeFileSync(copy, edited(fs.readFileSync(script, 'utf8'), plant.script, 'the stamping script'));
  script = copy;
}

// The version and the kept files a worker names.
function readWorker(text) {
  const version = text.match(/var CACHE = PREFIX \+ '([^']*)'/)?.[1];
  const files = [...(text.match(/var FILES = \[([^\]]*)\]/)?.[1] ?? '').matchAll(/'([^']*)'/g)].map((m) => m[1]);
  return { version, files };
}
let builtText = fs.readFileSync(path.join(opt.site, 'sw.js'), 'utf8');
if (plant.worker) builtText = edited(builtText, plant.worker, 'sw.js');
const built = readWorker(builtText);
const kept = built.files.filter((f) => f !== './');

// Every file of the site but the worker itself, named relative to the site.
const siteFiles = fs.readdirSync(opt.site, { recursive: true })
  .filter((f) => fs.statSync(path.join(opt.site, f)).isFile() && f !== 'sw.js').sort();
check(built.files.includes('./') && JSON.stringify([...kept].sort()) === JSON.stringify(siteFiles),
  `the worker keeps the page's address and every file of the site but itself (keeps ${kept.join(', ')}; the site has ${siteFiles.join(', ')})`);

// The built site's copy, stamped with the build's own script, its template and its list.
const site = path.join(temp, 'site');
fs.cpSync(opt.site, site, { recursive: true });
function stamp() {
  execFileSync(opt.cmake, [`-DSITE=${site}`, `-DTEMPLATE=${path.resolve(opt.template)}`,
    `-DFILES=${kept.join(';')}`, '-P', script], { stdio: ['ignore', 'ignore', 'inherit'] });
  return readWorker(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'));
}

try {
  const first = stamp();
  check(first.version === built.version && /^[0-9a-f]{16}$/.test(first.version ?? ''),
    `stamped again, the same files give the build's version (${first.version}, built ${built.version})`);
  // Each kept file changed by one byte at its end: a new version; put back: the old one.
  const versions = new Set([first.version]);
  for (const name of kept) {
    const file = path.join(site, name);
    const bytes = fs.readFileSync(file);
    const changed = Buffer.from(bytes);
    changed[changed.length - 1] ^= 1;
    fs.writeFileSync(file, changed);
    const after = stamp();
    fs.writeFileSync(file, bytes);
    check(!versions.has(after.version), `a byte of ${name} changed makes a new version (${after.version})`);
    versions.add(after.version);
  }
  check(stamp().version === first.version, 'every file as it was gives the first version back');
} catch (e) {
  check(false, `the run went through (${e.stack})`);
} finally {
  fs.rmSync(temp, { recursive: true, force: true });
}
finish();
