// The page's size as a player's browser fetches it: each file of the site gzipped at level 9,
// and the total without the icons, which a browser fetches for a tab or an installed game, not
// to play. The budget is for that total.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

export const budget = 40 * 1024;  // gzipped bytes, icons left out

export const isIcon = (name) => /^face-\d+\.png$/.test(name);

export function siteSize(dir) {
  const files = fs.readdirSync(dir).sort().map((name) => {
    const data = fs.readFileSync(path.join(dir, name));
    return { name, raw: data.length, gzip: zlib.gzipSync(data, { level: 9 }).length };
  });
  const counted = files.filter((f) => !isIcon(f.name));
  const total = (key) => counted.reduce((n, f) => n + f[key], 0);
  return { files, raw: total('raw'), gzip: total('gzip') };
}
