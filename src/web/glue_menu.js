// The page's menu bar and message dialog. make_page writes the bar from the game's menu tree;
// each command item names its command (data-command), which goes to the game as it is.
mergeInto(LibraryManager.library, {
  $Menu__deps: ['$Glue'],
  $Menu: {
    bar: null,
    tops: [],
    menuOf: function (top) { return Glue.byId(top.getAttribute('aria-controls')); },
    itemsOf: function (top) {
      return Array.prototype.slice.call(Menu.menuOf(top).querySelectorAll('[role=menuitem]'));
    },
    openTop: function () {
      return Menu.tops.filter(function (t) { return t.getAttribute('aria-expanded') === 'true'; })[0];
    },
    // The roving tab stop: only one top item is reached by Tab.
    focusTop: function (top) {
      Menu.tops.forEach(function (t) { t.tabIndex = t === top ? 0 : -1; });
      top.focus();
    },
    close: function (refocus) {
      var top = Menu.openTop();
      if (!top) return;
      top.setAttribute('aria-expanded', 'false');
      Menu.menuOf(top).hidden = true;
      if (refocus) Menu.focusTop(top);
    },
    open: function (top, item) {
      Menu.close(false);
      top.setAttribute('aria-expanded', 'true');
      Menu.menuOf(top).hidden = false;
      Menu.focusTop(top);
      var items = Menu.itemsOf(top);
      if (item !== undefined) items[(item + items.length) % items.length].focus();
    },
    neighbour: function (top, step) {
      var tops = Menu.tops;
      return tops[(tops.indexOf(top) + step + tops.length) % tops.length];
    },
    // Across the bar: with a menu open the next one opens, as a desktop menu does.
    across: function (top, step) {
      var next = Menu.neighbour(top, step);
      if (Menu.openTop()) Menu.open(next, 0); else Menu.focusTop(next);
    },
    topKeys: {
      ArrowDown: function (top) { Menu.open(top, 0); },
      ArrowUp: function (top) { Menu.open(top, -1); },
      ArrowRight: function (top) { Menu.across(top, 1); },
      ArrowLeft: function (top) { Menu.across(top, -1); },
      Home: function () { Menu.focusTop(Menu.tops[0]); },
      End: function () { Menu.focusTop(Menu.tops[Menu.tops.length - 1]); },
      Escape: function () { Menu.close(true); },
    },
    itemKeys: {
      ArrowDown: function (top, items, i) { items[(i + 1) % items.length].focus(); },
      ArrowUp: function (top, items, i) { items[(i - 1 + items.length) % items.length].focus(); },
      Home: function (top, items) { items[0].focus(); },
      End: function (top, items) { items[items.length - 1].focus(); },
      ArrowRight: function (top) { Menu.open(Menu.neighbour(top, 1), 0); },
      ArrowLeft: function (top) { Menu.open(Menu.neighbour(top, -1), 0); },
      Escape: function () { Menu.close(true); },
      // Tab leaves the bar as usual, closing the menu on its way.
      Tab: function () { Menu.close(false); return false; },
    },
    // A key from `table` does its work and nothing else, unless it says so; any other goes on.
    onKey: function (table, e, args) {
      var act = table[e.key];
      if (act && act.apply(null, args) !== false) e.preventDefault();
    },
    wireTop: function (top) {
      top.addEventListener('click', function () {
        if (Menu.openTop() === top) Menu.close(true); else Menu.open(top, 0);
      });
      top.addEventListener('pointerenter', function (e) {
        if (e.pointerType === 'mouse' && Menu.openTop() && Menu.openTop() !== top) Menu.open(top, 0);
      });
      top.addEventListener('keydown', function (e) { Menu.onKey(Menu.topKeys, e, [top]); });
      Menu.itemsOf(top).forEach(function (item, i, items) { Menu.wireItem(top, item, i, items); });
    },
    wireItem: function (top, item, i, items) {
      item.addEventListener('click', function () {
        Menu.close(true);
        Glue.withText(_WebMenuCommand, item.dataset.command);
      });
      item.addEventListener('pointerenter', function (e) {
        if (e.pointerType === 'mouse') item.focus();
      });
      item.addEventListener('keydown', function (e) { Menu.onKey(Menu.itemKeys, e, [top, items, i]); });
    },
  },

  $GlueMenuBar__deps: ['$Menu'],
  $GlueMenuBar: function () {
    Menu.bar = Glue.byId('MainMenu');
    Menu.tops = Array.prototype.slice.call(Menu.bar.querySelectorAll('[aria-haspopup]'));
    Menu.tops.forEach(Menu.wireTop);
    // A press anywhere off an open menu only closes it, as on the desktop.
    document.addEventListener('pointerdown', function (e) {
      if (!Menu.openTop() || Menu.bar.contains(e.target)) return;
      Menu.close(false);
      e.stopPropagation();
      e.preventDefault();
    }, true);
  },

  // OK, Enter or Escape close the message; the game hears of it however it closed.
  $GlueDialog__deps: ['$Glue'],
  $GlueDialog: function () {
    var dialog = Glue.byId('message');
    Glue.byId('message-ok').addEventListener('click', function () { dialog.close(); });
    dialog.addEventListener('keydown', function (e) {
      if (e.key !== 'Enter') return;
      e.preventDefault();
      dialog.close();
    });
    dialog.addEventListener('close', function () { _WebMessageClosed(); });
  },

  GlueShowMessage__deps: ['$Glue', '$Grid'],
  GlueShowMessage: function (caption, text, information) {
    Glue.byId('message-caption').textContent = UTF8ToString(caption);
    Glue.byId('message-text').textContent = UTF8ToString(text);
    Glue.byId('message-icon').hidden = !information;
    Glue.byId('message-said').replaceChildren();
    // The box itself takes the focus, so that its caption and text are read as it opens: given
    // to OK, Orca (its place moved into the box as the page behind turns inert) says only "OK".
    // Tab reaches OK; Enter and Escape close the box as OK does.
    Glue.byId('message').showModal();
    // What the game has just said (the winning stone and its five) goes with the message.
    Grid.say();
    Glue.byId('message').focus();
  },

  GlueOpenLink: function (address) {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
  },
});
