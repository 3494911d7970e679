// The page's side of the game, linked into gomoku.js: what only JavaScript can do in a
// browser. This part starts the others (glue_menu.js, glue_pointer.js, board_accessible.js), fits
// the canvas to the screen, puts the picture on it and registers the service worker.
mergeInto(LibraryManager.library, {
  $Glue__deps: ['$allocateUTF8OnStack'],  // withText's: the minimal loader holds only what is named
  $Glue: {
    painted: false,
    side: 0,      // the device pixels GlueFitBoard laid the canvas over
    laidOut: [],  // what follows the canvas wherever GlueFitBoard puts it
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

  // Once the page has loaded and shown its first frame: the worker's start and its downloads
  // would otherwise share the processor with that frame, which comes after the load (the page
  // has no other file to wait for).
  $GlueServiceWorker: function () {
    if (!('serviceWorker' in navigator)) return;
    var register = function () {
      requestAnimationFrame(function () {
        setTimeout(function () { navigator.serviceWorker.register('sw.js').catch(function () {}); });
      });
    };
    if (document.readyState === 'complete') register();
    else addEventListener('load', register, { once: true });
  },

  // The device pixels the canvas covers, as the browser counts them once it has laid it out:
  // the backing store takes exactly that many, so the browser never scales the picture. The
  // count can differ from GlueFitBoard's by the browser's own snapping, a pixel; one further
  // off counts other pixels (Firefox under an emulated ratio counts the screen's).
  $GlueWatchPixels__deps: ['$Glue'],
  $GlueWatchPixels: function (board) {
    var watch = new ResizeObserver(function (entries) {
      var size = entries[0].devicePixelContentBoxSize;
      var side = size && size[0].inlineSize;
      if (side && Math.abs(side - Glue.side) <= 1) _WebResizeBoard(side);
    });
    try {
      watch.observe(board, { box: 'device-pixel-content-box' });
    } catch (e) {
      // An engine without that box: GlueFitBoard's own count stands.
    }
  },

  GlueStart__deps: ['$Glue', '$GlueMenuBar', '$GlueDialog', '$GlueBoardPointer', '$GlueWatchRatio',
                    '$GlueWatchPixels', '$GlueServiceWorker'],
  GlueStart: function () {
    GlueMenuBar();
    GlueBoardPointer(Glue.byId('board'));
    GlueDialog();
    GlueWatchRatio();
    GlueWatchPixels(Glue.byId('board'));
    GlueServiceWorker();
  },

  // Lays the canvas on whole device pixels inside the square the style sheet leaves for it
  // under the bar, and says how many it covers across. At a fractional ratio that square is not
  // a whole number of device pixels, and a canvas stretched over it would be resampled, blurring
  // the grid's lines. Its left and top go to the nearest device pixel, as the browser snaps
  // them; its side is the square's, a half rounded down, so that the canvas never passes a
  // window's edge the square meets. The square's own place on the page stays as it was.
  GlueFitBoard__deps: ['$Glue'],
  GlueFitBoard: function () {
    var board = Glue.byId('board');
    var block = Glue.byId('game').getBoundingClientRect();
    var top = Glue.byId('MainMenu').getBoundingClientRect().bottom;
    var across = block.width;
    var ratio = devicePixelRatio;
    var left = Math.round(block.left * ratio);
    var high = Math.round(top * ratio);
    var side = Math.ceil(across * ratio - 0.5);
    if (!(side > 0)) return 0;
    Glue.side = side;
    var style = board.style;
    style.width = style.height = side / ratio + 'px';
    style.left = left / ratio - block.left + 'px';
    style.top = high / ratio - top + 'px';
    style.marginBottom = across - side / ratio + 'px';
    Glue.laidOut.forEach(function (follow) { follow(); });
    return side;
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
