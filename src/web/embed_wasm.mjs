// The game's WebAssembly inside gomoku.js, compiled as the script runs: the first picture is
// then drawn by the script's own task, with no second request and no wait on a promise between.
// The module rides as a string of one character a byte (U+0000 to U+00FF, UTF-8 in the file),
// handed to the loader as Module.wasm. gzip still finds the module's repeats in such a
// string, where base64's 6-bit groups hide them: the page is nearly 8 KB smaller gzipped for it.
// The browser's own base64, both ways, turns it into bytes where it has Uint8Array.fromBase64,
// in a fifth of the time of a loop over its characters, which runs before anything is optimised.
// Only what a string literal cannot hold as it is gets escaped: the quote, the backslash and
// the two line ends.
// The loader is emscripten's minimal one, which always instantiates through a promise: its one
// call to WebAssembly.instantiate becomes the synchronous Module and Instance.
//   node embed_wasm.mjs SCRIPT MODULE   puts MODULE in front of SCRIPT's loader, deletes MODULE
import fs from 'node:fs';
import { pathToFileURL } from 'node:url';

const head = 'var Module={wasm:(function(s){' +
  'if(Uint8Array.fromBase64)return Uint8Array.fromBase64(btoa(s));' +
  'var b=new Uint8Array(s.length);for(var i=0;i<s.length;i++)b[i]=s.charCodeAt(i);return b})("';
const tail = '")};\n';  // a real line end, which the string never holds
const escaped = { '"': '\\"', '\\': '\\\\', '\n': '\\n', '\r': '\\r' };
const unescaped = { '"': '"', '\\': '\\', n: '\n', r: '\r' };
const instantiate = [
  ['WebAssembly.instantiate(Module["wasm"],imports).then(function(output){', '(function(output){'],
  ['initRuntime(asm);ready()});', 'initRuntime(asm);ready()})({instance:' +
    'new WebAssembly.Instance(new WebAssembly.Module(Module["wasm"]),imports)});'],
];

// The loader's instantiation made synchronous; a script that has it so already stays as it is.
function synchronous(script) {
  const once = (text, part) => text.split(part).length === 2;
  if (instantiate.every(([, sync]) => once(script, sync))) return script;
  if (!instantiate.every(([promised]) => once(script, promised))) {
    throw new Error("no single WebAssembly.instantiate in the loader: emscripten's output changed");
  }
  return instantiate.reduce((text, [promised, sync]) => text.replace(promised, sync), script);
}

// `script` with the module's `bytes` in front, as text.
export function embed(script, bytes) {
  return head + bytes.toString('latin1').replace(/["\\\n\r]/g, (c) => escaped[c]) + tail +
    synchronous(script);
}

// embed's inverse: the script behind the module, and the module's bytes.
export function unembed(text) {
  const end = text.indexOf(tail);
  if (!text.startsWith(head) || end < 0) throw new Error('no WebAssembly embedded in the script');
  const module = text.slice(head.length, end).replace(/\\(.)/g, (all, c) => unescaped[c]);
  return { script: text.slice(end + tail.length), bytes: Buffer.from(module, 'latin1') };
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [script, module] = process.argv.slice(2);
  fs.writeFileSync(script, embed(fs.readFileSync(script, 'utf8'), fs.readFileSync(module)));
  fs.rmSync(module);
}
