// The page with its style sheet inside it, and a policy that names the digest of each inline
// style and script the page holds, so that those and nothing else run.
// Why inside: under a policy set by the page itself, the browser fetches nothing the page links
// until its parser has reached that policy, so a linked style sheet arrives well after the body
// is parsed. Inside, the page is styled as soon as it is parsed; the one inline script, at the
// body's end, then lays it out (the menu's fonts looked up, the slowest part) while gomoku.js is
// still arriving and the main thread would otherwise wait for it.
//   node seal_page.mjs PAGE STYLE OUTPUT   PAGE with STYLE in place of its link to gomoku.css
import crypto from 'node:crypto';
import fs from 'node:fs';
import { pathToFileURL } from 'node:url';

const link = '<link rel="stylesheet" href="gomoku.css">';
const policy = /(<meta http-equiv="Content-Security-Policy" content=")([^"]*)"/;
const digest = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;

// `page` with the policy's directive for each of `tags` ('style', 'script') naming the digests
// of exactly the page's inline elements of that tag; an attribute-less tag is an inline one.
export function seal(page, tags = ['style', 'script']) {
  const found = page.match(policy);
  if (!found) throw new Error('no Content-Security-Policy in the page');
  let rules = found[2];
  for (const tag of tags) {
    const digests = [...page.matchAll(new RegExp(`<${tag}>([^]*?)</${tag}>`, 'g'))].map((m) => digest(m[1]));
    const directive = new RegExp(`(^|; )${tag}-src [^;]*`);
    if (!directive.test(rules)) throw new Error(`no ${tag}-src in the page's policy`);
    rules = rules.replace(directive, (rule) => [rule.replace(/ 'sha256-[^']*'/g, ''), ...digests].join(' '));
  }
  return page.replace(policy, (all, head) => `${head}${rules}"`);
}

// The built page: the style sheet in place of its link, then sealed.
export function inlineStyle(page, style) {
  if (page.split(link).length !== 2) throw new Error(`the page does not link the style sheet once: ${link}`);
  if (/<\/style/i.test(style)) throw new Error('the style sheet would close its own element');
  return seal(page.replace(link, () => `<style>\n${style}</style>`));
}

// A built page's style, and the page with another in its place (for the tests' planted copies).
const inside = /(<style>\n)([^]*?)(<\/style>)/;
export const styleOf = (page) => page.match(inside)[2];
export const restyled = (page, style) =>
  seal(page.replace(inside, (all, open, old, close) => open + style + close), ['style']);

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [page, style, output] = process.argv.slice(2);
  fs.writeFileSync(output, inlineStyle(fs.readFileSync(page, 'utf8'), fs.readFileSync(style, 'utf8')));
}
