// The board's facts for the page's tests: the picture's size, where a cell's middle is, what
// a cell is called and the colours, read from board_facts.json, which every build writes from
// the game's own constants (tools/board_facts.cpp), so that no test keeps a copy of a number.
//
//   const board = loadBoardFacts('build/web/site');  // or the build folder, or any path in it
//   board.cellCentre(0) === 37.5; board.cellName([10, 10]) === 'K11'; board.colours.Board
//
// Run as a program it checks itself against the numbers the page was first drawn by:
//   node facts.mjs SITE_OR_BUILD_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

// board_facts.json of the build folder holding `from` (the nearest folder up with
// CMakeCache.txt), or the file GOMOKU_BOARD_FACTS names.
export function boardFactsPath(from) {
  if (process.env.GOMOKU_BOARD_FACTS) return process.env.GOMOKU_BOARD_FACTS;
  for (let folder = path.resolve(from); ; folder = path.dirname(folder)) {
    if (fs.existsSync(path.join(folder, 'CMakeCache.txt'))) return path.join(folder, 'board_facts.json');
    if (path.dirname(folder) === folder) throw new Error(`no build folder holds ${from}`);
  }
}

// The facts and what the tests derive from them, all at scale 1 (window pixels).
export function loadBoardFacts(from) {
  const file = boardFactsPath(from);
  if (!fs.existsSync(file)) throw new Error(`${file} is missing: build the target board_facts_json`);
  const facts = JSON.parse(fs.readFileSync(file, 'utf8'));
  const { Margin, CellPixels, ColumnLetters } = facts;
  return Object.freeze({
    facts,
    BoardSize: facts.BoardSize,
    Picture: facts.PicturePixels,  // the board picture's side
    CellPixels,  // a cell's square's side
    GridPenPixels: facts.GridPenPixels,  // a grid line's width
    DiscDiameter: facts.DiscDiameter,
    CursorStart: facts.CursorStart,
    TypingPauseMs: facts.TypingPauseMs,
    // The middle of column or row c's squares, where a click on it lands and its disc is centred.
    cellCentre: (c) => Margin + CellPixels * (c + 0.5),
    // A cell as players write it: "K11".
    cellName: ([x, y]) => `${ColumnLetters[x]}${y + 1}`,
    // And back: "K11" is [10, 10].
    cellOf: (name) => [ColumnLetters.indexOf(name[0]), Number(name.slice(1)) - 1],
    colours: Object.freeze({
      Board: facts.BoardColor,
      Grid: facts.GridColor,
      Black: facts.PlayerStoneColor,
      White: facts.ComputerStoneColor,
      Aim: facts.AimColor,
      Window: facts.WindowColor,
      RingBars: facts.FocusRingColor,
      RingInner: facts.FocusRingInnerColor,
    }),
  });
}

// The self-check: the build's facts give the numbers the page's tests were written with.
function check(from) {
  let passed = 0, failed = 0;
  const same = (what, got, want) => {
    const ok = JSON.stringify(got) === JSON.stringify(want);
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}: ${JSON.stringify(got)}${ok ? '' : `, not ${JSON.stringify(want)}`}`);
    if (ok) passed++;
    else failed++;
  };
  const board = loadBoardFacts(from);
  same('the picture', board.Picture, 550);
  same('the board', board.BoardSize, 20);
  same('the first and last cells\' middles', [board.cellCentre(0), board.cellCentre(19)], [37.5, 512.5]);
  same('a cell\'s middle', board.cellCentre(10), 287.5);
  same('names', [[0, 0], [10, 10], [19, 0], [0, 19]].map(board.cellName), ['A1', 'K11', 'T1', 'A20']);
  same('cells by name', ['A1', 'K11', 'T1', 'A20'].map(board.cellOf), [[0, 0], [10, 10], [19, 0], [0, 19]]);
  same('the disc', board.DiscDiameter, 23);
  same('the cursor\'s start', board.cellName(board.CursorStart), 'K11');
  same('the colours', board.colours, {
    Board: [200, 200, 0], Grid: [0, 0, 0], Black: [0, 0, 0], White: [255, 255, 255],
    Aim: [0, 100, 160], Window: [0, 0, 0], RingBars: [255, 255, 255], RingInner: [0, 0, 255],
  });
  const build = path.dirname(boardFactsPath(from));
  same('the build folder\'s own facts', loadBoardFacts(build).facts, board.facts);
  if (!process.env.GOMOKU_BOARD_FACTS) {
    let refused = false;
    try {
      boardFactsPath(path.parse(path.resolve(from)).root);
    } catch {
      refused = true;
    }
    same('a path in no build folder is refused', refused, true);
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  if (process.argv.length !== 3) {
    console.error('usage: node facts.mjs SITE_OR_BUILD_FOLDER');
    process.exit(2);
  }
  check(process.argv[2]);
}
