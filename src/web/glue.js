// The page's side of the game, linked into gomoku.js: what only JavaScript can do in a
// browser. The menu bar's keyboard and pointer handling, the board's pointer events, the
// message dialog, the new tab, the picture onto the canvas, the service worker, and the
// board's grid of cells for the keyboard and screen readers.
mergeInto(LibraryManager.library, {
  $Glue: {
    painted: false,
    byId: function (id) { return document.getElementById(id); },
    // A pointer event's place on the board, in CSS pixels, and the board's width.
    onBoard: function (board, e) {
      var box = board.getBoundingClientRect();
      return [e.clientX - box.left, e.clientY - box.top, box.width];
    },
  },

  // A finger aims before it plays: while it rests on the board the game marks the cell under
  // it, and the stone goes where it lifts. Lifting off the board, the browser taking the touch
  // over, or a second finger cancels; nothing is played until every finger is up again.
  $GlueAimByTouch__deps: ['$Glue'],
  $GlueAimByTouch: function (board) {
    var fingers = {};
    var aiming = null;  // the pointerId of the finger that aims
    function aim(e) { _WebBoardAim.apply(null, Glue.onBoard(board, e)); }
    function end(e, play) {
      delete fingers[e.pointerId];
      if (e.pointerId !== aiming) return;
      aiming = null;
      _WebBoardAimEnd.apply(null, [play ? 1 : 0].concat(Glue.onBoard(board, e)));
    }
    board.addEventListener('pointerdown', function (e) {
      if (e.pointerType !== 'touch') return;
      fingers[e.pointerId] = true;
      if (Object.keys(fingers).length === 1) {
        aiming = e.pointerId;
        board.setPointerCapture(e.pointerId);
        aim(e);
      } else if (aiming !== null) {
        aiming = null;
        _WebBoardAimEnd(0, 0, 0, 0);
      }
    });
    board.addEventListener('pointermove', function (e) {
      if (e.pointerId === aiming) aim(e);
    });
    board.addEventListener('pointerup', function (e) { end(e, true); });
    board.addEventListener('pointercancel', function (e) { end(e, false); });
  },

  GlueStart__deps: ['$Glue', '$GlueAimByTouch'],
  GlueStart: function () {
    var bar = Glue.byId('MainMenu');
    var tops = Array.prototype.slice.call(bar.querySelectorAll('[aria-haspopup]'));
    var board = Glue.byId('board');
    var dialog = Glue.byId('message');

    function menuOf(top) { return Glue.byId(top.id + '-menu'); }
    function itemsOf(top) {
      return Array.prototype.slice.call(menuOf(top).querySelectorAll('[role=menuitem]'));
    }
    function openTop() {
      return tops.filter(function (t) { return t.getAttribute('aria-expanded') === 'true'; })[0];
    }
    // The roving tab stop: only one top item is reached by Tab.
    function focusTop(top) {
      tops.forEach(function (t) { t.tabIndex = t === top ? 0 : -1; });
      top.focus();
    }
    function close(refocus) {
      var top = openTop();
      if (!top) return;
      top.setAttribute('aria-expanded', 'false');
      menuOf(top).hidden = true;
      if (refocus) focusTop(top);
    }
    function open(top, item) {
      close(false);
      top.setAttribute('aria-expanded', 'true');
      menuOf(top).hidden = false;
      focusTop(top);
      var items = itemsOf(top);
      if (item !== undefined) items[(item + items.length) % items.length].focus();
    }
    function neighbour(top, step) {
      return tops[(tops.indexOf(top) + step + tops.length) % tops.length];
    }

    tops.forEach(function (top) {
      top.addEventListener('click', function () {
        if (openTop() === top) close(true); else open(top, 0);
      });
      // Moving across the bar with a menu open opens the other one, as a desktop menu does.
      top.addEventListener('pointerenter', function (e) {
        if (e.pointerType === 'mouse' && openTop() && openTop() !== top) open(top, 0);
      });
      top.addEventListener('keydown', function (e) {
        var k = e.key;
        if (k === 'ArrowDown') open(top, 0);
        else if (k === 'ArrowUp') open(top, -1);
        else if (k === 'ArrowRight' || k === 'ArrowLeft') {
          var next = neighbour(top, k === 'ArrowRight' ? 1 : -1);
          if (openTop()) open(next, 0); else focusTop(next);
        } else if (k === 'Home') focusTop(tops[0]);
        else if (k === 'End') focusTop(tops[tops.length - 1]);
        else if (k === 'Escape') close(true);
        else return;
        e.preventDefault();
      });
      itemsOf(top).forEach(function (item, i, items) {
        item.addEventListener('click', function () {
          close(true);
          _WebMenuCommand(Number(item.id.slice(1)));
        });
        item.addEventListener('pointerenter', function (e) {
          if (e.pointerType === 'mouse') item.focus();
        });
        item.addEventListener('keydown', function (e) {
          var k = e.key;
          if (k === 'ArrowDown') items[(i + 1) % items.length].focus();
          else if (k === 'ArrowUp') items[(i - 1 + items.length) % items.length].focus();
          else if (k === 'Home') items[0].focus();
          else if (k === 'End') items[items.length - 1].focus();
          else if (k === 'ArrowRight' || k === 'ArrowLeft')
            open(neighbour(top, k === 'ArrowRight' ? 1 : -1), 0);
          else if (k === 'Escape') close(true);
          else if (k === 'Tab') { close(false); return; }
          else return;
          e.preventDefault();
        });
      });
    });

    // A press anywhere off an open menu only closes it, as on the desktop.
    document.addEventListener('pointerdown', function (e) {
      if (!openTop() || bar.contains(e.target)) return;
      close(false);
      e.stopPropagation();
      e.preventDefault();
    }, true);

    // Any button plays, as on the desktop; a finger aims first (GlueAimByTouch). The browser's
    // own reactions to a press on the board are off.
    board.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      if (e.pointerType === 'touch') return;
      _WebBoardPointerDown.apply(null, Glue.onBoard(board, e));
    });
    board.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    GlueAimByTouch(board);

    Glue.byId('message-ok').addEventListener('click', function () { dialog.close(); });
    dialog.addEventListener('keydown', function (e) {
      if (e.key !== 'Enter') return;
      e.preventDefault();
      dialog.close();
    });
    dialog.addEventListener('close', function () { _WebMessageClosed(); });

    // A new pixel ratio without a new size (the window moved to another screen).
    (function watchRatio() {
      matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', function () {
        _WebFitBoard();
        watchRatio();
      }, { once: true });
    })();

    // Once the page has loaded: the worker's start and its downloads would otherwise share
    // the processor with the first frame.
    if ('serviceWorker' in navigator) {
      var register = function () { navigator.serviceWorker.register('sw.js').catch(function () {}); };
      if (document.readyState === 'complete') register();
      else addEventListener('load', register, { once: true });
    }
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

  GlueShowMessage__deps: ['$Glue'],
  GlueShowMessage: function (caption, text, information) {
    Glue.byId('message-caption').textContent = UTF8ToString(caption);
    Glue.byId('message-text').textContent = UTF8ToString(text);
    Glue.byId('message-icon').hidden = !information;
    Glue.byId('message').showModal();
    Glue.byId('message-ok').focus();
  },

  GlueOpenLink: function (address) {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
  },

  // The board for the keyboard and for screen readers: a grid of size × size cells laid over
  // the canvas's squares (so a screen reader's highlight, touch exploration and scrolling into
  // view find the right square), one tab stop that roves with the cursor, and a status region.
  // The canvas draws the cursor's ring; this side only says when the platform shows focus.
  $Grid: {
    size: 0,
    cells: [],
    cursor: null,
    keyed: false,  // the last input was a key
    said: [],
    sayQueued: false,
    // A modal message makes the status inert, and what it says then is lost: it waits.
    say: function () {
      Grid.sayQueued = false;
      if (Glue.byId('message').open || Grid.said.length === 0) return;
      var region = Glue.byId('status');
      // New nodes each time, so a sentence said again is heard again.
      region.replaceChildren.apply(region, Grid.said.map(function (text) {
        var line = document.createElement('p');
        line.textContent = text;
        return line;
      }));
      Grid.said = [];
    },
  },

  GlueMakeGrid__deps: ['$Glue', '$Grid'],
  GlueMakeGrid: function (size, first, last, picture) {
    var grid = Glue.byId('cells');
    var board = Glue.byId('board');
    Grid.size = size;
    var rows = [];
    for (var y = 0; y < size; y++) {
      var row = document.createElement('div');
      row.setAttribute('role', 'row');
      for (var x = 0; x < size; x++) {
        var cell = document.createElement('div');
        cell.setAttribute('role', 'gridcell');
        cell.tabIndex = -1;
        row.appendChild(cell);
        Grid.cells.push(cell);
      }
      rows.push(row);
    }
    grid.replaceChildren.apply(grid, rows);

    // Over the canvas's grid of squares, wherever the layout puts the canvas.
    function cover() {
      var parent = grid.offsetParent;
      if (!parent) return;
      var b = board.getBoundingClientRect();
      var p = parent.getBoundingClientRect();
      grid.style.left = b.left - p.left + (b.width * first) / picture + 'px';
      grid.style.top = b.top - p.top + (b.height * first) / picture + 'px';
      grid.style.width = (b.width * (last - first)) / picture + 'px';
      grid.style.height = (b.height * (last - first)) / picture + 'px';
    }
    var watch = new ResizeObserver(cover);
    watch.observe(board);
    if (grid.offsetParent) watch.observe(grid.offsetParent);

    // The ring shows while a cell has focus the browser would show (:focus-visible) and the
    // last input was a key. A mouse press on the board moves no focus (its default is off),
    // and closing a message by a click gives the focus back as visible: presses are watched.
    function ring() {
      var focused = document.activeElement;
      _WebBoardRing(Grid.keyed && grid.contains(focused) && focused.matches(':focus-visible'));
    }
    grid.addEventListener('focusin', ring);
    grid.addEventListener('focusout', function (e) {
      // The focus is still on the cell it leaves; a cell it goes to reports for itself.
      if (!grid.contains(e.relatedTarget)) _WebBoardRing(false);
    });
    document.addEventListener('keydown', function () { Grid.keyed = true; }, true);
    document.addEventListener('pointerdown', function () {
      Grid.keyed = false;
      ring();
    }, true);

    // Key names to BoardKey's numbers: Left, Right, Up, Down, Home, End, Ctrl+Home,
    // Ctrl+End, and Enter or Space to play.
    var keys = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Home: 4, End: 5,
                 Enter: 8, ' ': 8 };
    grid.addEventListener('keydown', function (e) {
      var key = keys[e.key];
      if (key === undefined || e.altKey || e.metaKey || e.shiftKey) return;
      if (e.ctrlKey) {
        if (key !== 4 && key !== 5) return;
        key += 2;
      }
      e.preventDefault();
      _WebBoardKey(key);
      ring();
    });

    // A screen reader's activation (TalkBack's or VoiceOver's double tap) clicks the cell
    // element itself, which plays it as a press on its square does; real presses pass through
    // the cells to the canvas.
    grid.addEventListener('click', function (e) {
      var k = Grid.cells.indexOf(e.target);
      if (k >= 0) _WebCellClick(k % size, Math.floor(k / size));
    });

    Glue.byId('message').addEventListener('close', function () {
      // Once the page is no longer inert for the accessibility tree: after the next frame.
      requestAnimationFrame(function () { setTimeout(Grid.say, 0); });
    });
  },

  GlueNameCell__deps: ['$Grid'],
  GlueNameCell: function (x, y, label) {
    Grid.cells[y * Grid.size + x].setAttribute('aria-label', UTF8ToString(label));
  },

  GlueCursorCell__deps: ['$Grid'],
  GlueCursorCell: function (x, y) {
    var next = Grid.cells[y * Grid.size + x];
    var focused = Grid.cursor !== null && Grid.cursor === document.activeElement;
    if (Grid.cursor) Grid.cursor.tabIndex = -1;
    next.tabIndex = 0;
    Grid.cursor = next;
    if (focused) next.focus();
  },

  GlueAnnounce__deps: ['$Grid'],
  GlueAnnounce: function (text) {
    Grid.said.push(UTF8ToString(text));
    // Said as soon as the running event is over, before the next frame: a message it opened
    // meanwhile holds it back.
    if (!Grid.sayQueued) {
      Grid.sayQueued = true;
      queueMicrotask(Grid.say);
    }
  },
});
