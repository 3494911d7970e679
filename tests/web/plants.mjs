// Every page suite's planted faults, each served in its own copy of the page and run in one
// engine: each must fail at least one of the suite's checks. A fault whose text is no longer in
// the page, or whose run passes, is a check that can no longer fail. Chromium's automation does
// every step the suites ask, so there every fault must be caught; in Firefox and WebKit a fault
// whose check that engine skips (the suite's "skip" lines) passes, and is only reported, with
// those lines. Minutes, not a CTest test: run it after changing the page or a suite
// (scripts/check-plants).
//   node plants.mjs --build DIR [--engine chromium|firefox|webkit] [--jobs N] [--only access,keys,...]
// DIR: the web preset's build folder. Each suite runs as CTest runs it there (its own command
// line), with --plant added and its screenshots sent to a folder of their own.
import { execFile, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';

const { values: opt } = parseArgs({
  options: {
    build: { type: 'string' }, engine: { type: 'string', default: 'chromium' },
    jobs: { type: 'string', default: String(Math.max(1, Math.floor(os.availableParallelism() / 2))) },
    only: { type: 'string' },
  },
});
// Faults that only some engines show, and why.
const only = {
  'keys scroll-if-needed': { engines: ['firefox'], why: 'Chromium and WebKit have scrollIntoViewIfNeeded' },
};
const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'gomoku-plants-'));

// The page suites CTest runs in this engine, by the suite's name (e2e, access, ...).
const tests = JSON.parse(execFileSync('ctest', ['--test-dir', opt.build, '--show-only=json-v1'], { encoding: 'utf8' })).tests;
const commands = new Map();
for (const { command = [] } of tests) {
  const script = command.find((a) => a.endsWith('.mjs'));
  const engine = command[command.indexOf('--engine') + 1];
  if (script && command.includes('--engine') && engine === opt.engine) {
    commands.set(path.basename(script, '.mjs'), command.map((a, i) => command[i - 1] === '--shots' ? shots : a));
  }
}
const suites = opt.only ? opt.only.split(',') : [...commands.keys()];

const run = (suite, extra) => new Promise((resolve) => {
  const [program, ...args] = commands.get(suite);
  execFile(program, [...args, ...extra], { maxBuffer: 64 << 20 }, (error, stdout, stderr) =>
    resolve({ code: error ? error.code ?? 1 : 0, stdout, stderr }));
});

const jobs = [];
for (const suite of suites) {
  const listed = await run(suite, ['--plants']);
  const names = listed.stdout.split('\n').filter((l) => l.startsWith('plant ')).map((l) => l.slice(6));
  if (listed.code !== 0 || names.length === 0) throw new Error(`${suite}.mjs lists no faults: ${listed.stderr}`);
  for (const name of names) {
    const shown = only[`${suite} ${name}`];
    if (shown && !shown.engines.includes(opt.engine)) console.log(`skip ${suite} ${name}: ${shown.why}`);
    else jobs.push({ suite, name });
  }
}

// Caught: the run failed at least one check. Not planted: it stopped before any check, as a
// fault whose text is gone does.
const results = [];
let next = 0;
await Promise.all(Array.from({ length: Number(opt.jobs) }, async () => {
  while (next < jobs.length) {
    const job = jobs[next++];
    const r = await run(job.suite, ['--plant', job.name]);
    const failed = r.stdout.split('\n').filter((l) => l.startsWith('FAIL '));
    job.verdict = r.code === 0 ? 'not caught' : failed.length ? 'caught' : 'not planted';
    const skipped = r.stdout.split('\n').filter((l) => l.startsWith('skip '));
    job.why = failed[0]?.slice(5, 160) || (r.stderr.trim().split('\n').find((l) => /Error/.test(l)) ?? '').slice(0, 160) ||
      (skipped.length ? `${skipped.length} of its steps skipped in ${opt.engine} (the suite's skip lines)` : '');
    results.push(job);
    console.log(`${job.verdict.padEnd(11)} ${job.suite} ${job.name}: ${job.why}`);
  }
}));
fs.rmSync(shots, { recursive: true, force: true });
const missed = results.filter((j) => j.verdict !== 'caught');
console.log(`\n${results.length - missed.length} of ${results.length} faults caught in ${opt.engine}`);
for (const j of missed) console.log(`${j.verdict}: ${j.suite} ${j.name}`);
// Outside Chromium an uncaught fault is a step that engine's automation cannot take.
const wrong = missed.filter((j) => opt.engine === 'chromium' || j.verdict === 'not planted');
console.log(`${results.length - wrong.length} passed, ${wrong.length} failed`);
process.exit(wrong.length ? 1 : 0);
