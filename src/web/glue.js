// The page's side of the game, linked into gomoku.js: what only JavaScript can do in a
// browser. This part starts the others (glue_menu.js, glue_pointer.js, glue_grid.js), fits
// the canvas to the screen, puts the picture on it and registers the service worker.
mergeInto(LibraryManager.library, {
  $Glue: {
    painted: false,
    byId: function (id) { return document.getElementById(id); },
    // A pointer event's place on the board, in CSS pixels, and the board's width.
    onBoard: function (board, e) {
      var box = board.getBoundingClientRect();
      return [e.clientX - box.left, e.clientY - box.top, box.width];
    },
    // f's answer, given `text` as a C string that lives as long as the call.
    withText: function (f, text) {
      var stack = stackSave();
      try {
        return f(allocateUTF8OnStack(text));
      } finally {
        stackRestore(stack);
      }
    },
  },

  // A new pixel ratio without a new size (the window moved to another screen).
  $GlueWatchRatio: function () {
    (function watchRatio() {
      matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', function () {
        _WebFitBoard();
        watchRatio();
      }, { once: true });
    })();
  },

  // Once the page has loaded: the worker's start and its downloads would otherwise share
  // the processor with the first frame.
  $GlueServiceWorker: function () {
    if (!('serviceWorker' in navigator)) return;
    var register = function () { navigator.serviceWorker.register('sw.js').catch(function () {}); };
    if (document.readyState === 'complete') register();
    else addEventListener('load', register, { once: true });
  },

  GlueStart__deps: ['$Glue', '$GlueMenuBar', '$GlueDialog', '$GlueBoardPointer', '$GlueWatchRatio',
                    '$GlueServiceWorker'],
  GlueStart: function () {
    GlueMenuBar();
    GlueBoardPointer(Glue.byId('board'));
    GlueDialog();
    GlueWatchRatio();
    GlueServiceWorker();
  },

  GluePaint__deps: ['$Glue'],
  // One band of the picture, rows top .. top + rows; the last band completes it.
  GluePaint: function (rgba, side, top, rows) {
    var board = Glue.byId('board');
    if (board.width !== side) board.width = board.height = side;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, side * rows * 4);
    board.getContext('2d').putImageData(new ImageData(pixels, side, rows), 0, top);
    if (!Glue.painted && top + rows === side) {
      Glue.painted = true;
      performance.mark('board-painted');
    }
  },
});
