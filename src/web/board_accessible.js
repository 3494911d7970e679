// The board for the keyboard and for screen readers: a grid of named cells laid over the
// canvas's squares (so a screen reader's highlight, touch exploration and scrolling into
// view find the right square), one tab stop that roves with the cursor, and a status region.
// The game decides what a key does, when the ring shows and which cell has the focus; this
// side only reports keys, presses and the focus coming and going.
mergeInto(LibraryManager.library, {
  $Grid__deps: ['$Glue'],
  $Grid: {
    cells: [],  // by the game's child index
    cursor: null,
    keyed: false,  // the last input was a key
    said: [],
    sayQueued: false,
    rows: [],
    // The game's children in its order, a row element for each of its rows. Each row and cell
    // says its place as the names do, a letter for the column.
    make: function (count) {
      var row = null;
      for (var k = 0; k < count; k++) {
        var y = _WebCellRow(k);
        if (!row || row.y !== y) {
          row = document.createElement('div');
          row.y = y;
          row.first = k;
          row.setAttribute('role', 'row');
          row.setAttribute('aria-rowindextext', UTF8ToString(_WebRowText(y)));
          Grid.rows.push(row);
        }
        var cell = document.createElement('div');
        cell.setAttribute('role', 'gridcell');
        cell.setAttribute('aria-colindextext', UTF8ToString(_WebColumnText(_WebCellColumn(k))));
        cell.tabIndex = -1;
        row.appendChild(cell);
        Grid.cells.push(cell);
      }
      return Grid.rows;
    },
    // Child k's square as the game paints it, in device pixels of the canvas's backing store:
    // left, top, right, bottom.
    square: function (k) {
      var at = _WebCellRect(k) >> 2;
      return HEAP32.slice(at, at + 4);
    },
    // Each cell over its square of the canvas, wherever the layout puts the canvas: the grid
    // over the squares' whole, each row and cell as high and wide as its own square.
    cover: function (grid, board) {
      var parent = grid.offsetParent;
      if (!parent || !board.width || !Grid.cells.length) return;
      var b = board.getBoundingClientRect();
      var p = parent.getBoundingClientRect();
      var css = b.width / board.width;  // CSS pixels a device pixel of the canvas
      var first = Grid.square(0);
      var last = Grid.square(Grid.cells.length - 1);
      grid.style.left = b.left - p.left + first[0] * css + 'px';
      grid.style.top = b.top - p.top + first[1] * css + 'px';
      grid.style.width = (last[2] - first[0]) * css + 'px';
      grid.style.height = (last[3] - first[1]) * css + 'px';
      Grid.rows.forEach(function (row) {
        var k = row.first;
        var high = Grid.square(k);
        row.style.flex = 'none';
        row.style.height = (high[3] - high[1]) * css + 'px';
        Array.prototype.forEach.call(row.children, function (cell) {
          var s = Grid.square(k++);
          cell.style.flex = 'none';
          cell.style.width = (s[2] - s[0]) * css + 'px';
        });
      });
    },
    // The focus coming to the board or leaving it; moves from cell to cell are the game's own.
    // It came by a key when the browser shows focus for it (:focus-visible) after a key: a
    // message closed by a click gives the focus back as visible too.
    watchFocus: function (grid) {
      grid.addEventListener('focusin', function (e) {
        if (grid.contains(e.relatedTarget)) return;
        _WebBoardFocus(1, Grid.keyed && e.target.matches(':focus-visible') ? 1 : 0);
      });
      grid.addEventListener('focusout', function (e) {
        if (!grid.contains(e.relatedTarget)) _WebBoardFocus(0, 0);
      });
      document.addEventListener('keydown', function () { Grid.keyed = true; }, true);
      document.addEventListener('pointerdown', function () {
        Grid.keyed = false;
        _WebPointerDown();
      }, true);
    },
    // The key as the browser names it, with its modifiers; only a key the game takes loses
    // its default (the page's scrolling), so Tab and the browser's own keys go on.
    key: function (e) {
      var taken = Glue.withText(function (key) {
        return _WebBoardKey(key, e.ctrlKey, e.shiftKey, e.altKey, e.metaKey, e.repeat, e.timeStamp);
      }, e.key);
      if (taken) e.preventDefault();
    },
    // A key with nothing focused, as when the page has just loaded: one the board takes to
    // move the cursor goes to it, the focus first, so that the ring shows and the key does its
    // work. Nothing is focused as the page loads, so a screen reader starts at its top.
    pageKey: function (e) {
      if (e.defaultPrevented || !Grid.cursor) return;
      if (e.target !== document.body && e.target !== document.documentElement) return;
      var board = Glue.withText(function (key) {
        return _WebKeyForBoard(key, e.ctrlKey, e.shiftKey, e.altKey, e.metaKey, e.repeat);
      }, e.key);
      if (!board) return;
      Grid.cursor.focus();
      Grid.key(e);
    },
    // A screen reader's activation (TalkBack's or VoiceOver's double tap) clicks the cell
    // element itself, which plays it as a press on its square does; real presses pass through
    // the cells to the canvas.
    click: function (e) {
      var k = Grid.cells.indexOf(e.target);
      if (k >= 0) _WebCellClick(k);
    },
    // A modal message makes the status inert, and what it says then would be lost: while one
    // is open, what the game says is part of the message's description, heard as it opens.
    say: function () {
      Grid.sayQueued = false;
      if (Grid.said.length === 0) return;
      var region = Glue.byId(Glue.byId('message').open ? 'message-said' : 'status');
      // New nodes each time, so a sentence said again is heard again.
      region.replaceChildren.apply(region, Grid.said.map(function (text) {
        var line = document.createElement('p');
        line.textContent = text;
        return line;
      }));
      Grid.said = [];
    },
  },

  GlueMakeGrid__deps: ['$Grid'],
  GlueMakeGrid: function (count) {
    var grid = Glue.byId('cells');
    var board = Glue.byId('board');
    grid.replaceChildren.apply(grid, Grid.make(count));
    var cover = function () { Grid.cover(grid, board); };
    // Laid over the squares at once: the observer's first call waits for a frame, and a screen
    // reader may ask where the cells are before it.
    cover();
    var watch = new ResizeObserver(cover);
    watch.observe(board);
    if (grid.offsetParent) watch.observe(grid.offsetParent);
    Glue.laidOut.push(cover);
    Grid.watchFocus(grid);
    grid.addEventListener('keydown', Grid.key);
    document.addEventListener('keydown', Grid.pageKey);
    grid.addEventListener('click', Grid.click);
  },

  GlueCoverGrid__deps: ['$Grid'],
  GlueCoverGrid: function () { Grid.cover(Glue.byId('cells'), Glue.byId('board')); },

  GlueNameCell__deps: ['$Grid'],
  GlueNameCell: function (k, label) {
    Grid.cells[k].setAttribute('aria-label', UTF8ToString(label));
  },

  // The cursor's cell takes the tab stop, and the focus when the game says the board has it.
  GlueCursorCell__deps: ['$Grid'],
  GlueCursorCell: function (k, focus) {
    var next = Grid.cells[k];
    if (Grid.cursor) Grid.cursor.tabIndex = -1;
    next.tabIndex = 0;
    Grid.cursor = next;
    if (focus) next.focus();
  },

  GlueAnnounce__deps: ['$Grid'],
  GlueAnnounce: function (text) {
    Grid.said.push(UTF8ToString(text));
    // Said as soon as the running event is over, before the next frame, or with the message
    // it opened meanwhile.
    if (!Grid.sayQueued) {
      Grid.sayQueued = true;
      queueMicrotask(Grid.say);
    }
  },
});
