// The board for the keyboard and for screen readers: a grid of size × size cells laid over
// the canvas's squares (so a screen reader's highlight, touch exploration and scrolling into
// view find the right square), one tab stop that roves with the cursor, and a status region.
// The game decides what a key does, when the ring shows and which cell has the focus; this
// side only reports keys, presses and the focus coming and going.
mergeInto(LibraryManager.library, {
  $Grid__deps: ['$Glue'],
  $Grid: {
    size: 0,
    cells: [],
    cursor: null,
    keyed: false,  // the last input was a key
    said: [],
    sayQueued: false,
    // Each row and cell says its place as the names do, a letter for the column.
    rows: function (size) {
      var rows = [];
      for (var y = 0; y < size; y++) {
        var row = document.createElement('div');
        row.setAttribute('role', 'row');
        row.setAttribute('aria-rowindextext', UTF8ToString(_WebRowText(y)));
        for (var x = 0; x < size; x++) {
          var cell = document.createElement('div');
          cell.setAttribute('role', 'gridcell');
          cell.setAttribute('aria-colindextext', UTF8ToString(_WebColumnText(x)));
          cell.tabIndex = -1;
          row.appendChild(cell);
          Grid.cells.push(cell);
        }
        rows.push(row);
      }
      return rows;
    },
    // Over the canvas's grid of squares, wherever the layout puts the canvas.
    cover: function (grid, board, first, last, picture) {
      var parent = grid.offsetParent;
      if (!parent) return;
      var b = board.getBoundingClientRect();
      var p = parent.getBoundingClientRect();
      grid.style.left = b.left - p.left + (b.width * first) / picture + 'px';
      grid.style.top = b.top - p.top + (b.height * first) / picture + 'px';
      grid.style.width = (b.width * (last - first)) / picture + 'px';
      grid.style.height = (b.height * (last - first)) / picture + 'px';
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
      if (k >= 0) _WebCellClick(k % Grid.size, Math.floor(k / Grid.size));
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
  GlueMakeGrid: function (size, first, last, picture) {
    var grid = Glue.byId('cells');
    var board = Glue.byId('board');
    Grid.size = size;
    grid.replaceChildren.apply(grid, Grid.rows(size));
    var cover = function () { Grid.cover(grid, board, first, last, picture); };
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

  GlueNameCell__deps: ['$Grid'],
  GlueNameCell: function (x, y, label) {
    Grid.cells[y * Grid.size + x].setAttribute('aria-label', UTF8ToString(label));
  },

  // The cursor's cell takes the tab stop, and the focus when the game says the board has it.
  GlueCursorCell__deps: ['$Grid'],
  GlueCursorCell: function (x, y, focus) {
    var next = Grid.cells[y * Grid.size + x];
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
