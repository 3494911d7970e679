#!/usr/bin/python3
"""Reads the real program as a screen reader does: over AT-SPI, from this other process, with
the X server's own keyboard (xdotool), on X11 in a private Xvfb or on Wayland in weston nested
in one. A smoke test of the wiring, not of the rules (those are checked in process, where
they live): the board's grid and its 400 cell names, in no container whose cells Orca reads
by whole rows, the focus following the cursor one cell a key and a typed cell name, the
announcements in a status bar, the menu heard title and item and never as the board, Enter
playing with the changed names and both stones announced, a reading key's line in the
notification, a demonstration whose last stone is renamed before its five
is announced, and a five: the winner's message box in the tree with its text, closed with
Enter, then the five announced.

Usage: /usr/bin/python3 access_under_atspi.py GAME [x11|wayland]
(Debian's own python3: it has the GObject bindings that AT-SPI's client library needs.) It
starts itself again on a session bus of its own, see the end."""
import os
import re
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from test_tools import (BOARD_SIZE, EDGE_MOVES, Failure, cell_name, check, poll,  # noqa: E402
                        start_weston, start_xvfb, xdotool)

TITLE = "五子棋"
work = os.environ.get("GOMOKU_ATSPI_WORK") or tempfile.mkdtemp(prefix="gomoku-atspi-")
processes = []


class Events:
    """Every focus and name change the desktop's accessibility bus brings, read as it comes:
    a name read later would already be the next one."""

    def __init__(self):
        self.seen = []
        self.listener = Atspi.EventListener.new(self.arrived)
        for kind in ("focus:", "object:property-change:accessible-name",
                     "object:state-changed:showing"):
            self.listener.register(kind)

    def arrived(self, event):
        try:
            source = event.source
            if event.type.startswith("focus"):
                self.seen.append(("focus", source.get_name(), source.get_index_in_parent()))
            elif event.type.endswith("showing"):
                if event.detail1 and source.get_role() == Atspi.Role.NOTIFICATION:
                    self.seen.append(("announced", source.get_name(), None))
            else:
                said = event.any_data
                if not isinstance(said, str):
                    said = source.get_name()
                self.seen.append(("name", said, source.get_role()))
        except GLib.Error:
            pass  # its window was gone before the event was read

    def pump(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait(self, what, test, timeout=10):
        """The first event from now on, or already waiting, for which test holds."""
        def found():
            self.pump()
            for i, e in enumerate(self.seen):
                if test(e):
                    del self.seen[: i + 1]
                    return e
            return None
        try:
            return poll(found, timeout, what)
        except Failure as failure:
            # What came instead says why: a key lost, or an event in another order.
            came = [e[:2] for e in self.seen][-8:]
            raise Failure(f"{failure}; the last events: {came}") from None

    def drop(self):
        self.pump()
        self.seen.clear()


# The roles whose focused cell Orca reads with its whole row whenever the row changes.
ROW_READING_ROLES = (Atspi.Role.TABLE, Atspi.Role.TREE_TABLE, Atspi.Role.TREE)


def is_grid(node):
    return "Table" in node.get_interfaces()


def descendants(node, depth=0):
    yield node
    if depth < 8 and not is_grid(node):
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                yield from descendants(child, depth + 1)


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def key_path(start, target):
    """The fewest keys from the cursor at start to target: from where it stands, from A1
    (Ctrl+Home) or from T20 (Ctrl+End), each with Home or End first or not, then arrows."""
    last = BOARD_SIZE - 1
    best = None
    for jump, origin in ((), start), (("ctrl+Home",), (0, 0)), (("ctrl+End",), (last, last)):
        for row_key, x in ((), origin[0]), (("Home",), 0), (("End",), last):
            dx, dy = target[0] - x, target[1] - origin[1]
            keys = [*jump, *row_key, *(["Right"] * dx if dx > 0 else ["Left"] * -dx),
                    *(["Down"] * dy if dy > 0 else ["Up"] * -dy)]
            if best is None or len(keys) < len(best):
                best = keys
    return best


def run(game, platform):
    server, display = start_xvfb(log=os.path.join(work, "xvfb.log"))
    processes.append(server)
    env = dict(os.environ, DISPLAY=display, LC_ALL="C.UTF-8",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    os.environ.update(DISPLAY=display)
    if platform == "wayland":
        weston, socket = start_weston(work, env, key_repeat=False)
        processes.append(weston)
        env.update(WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
    else:
        env.update(QT_QPA_PLATFORM="xcb")
    events = Events()

    with open(os.path.join(work, "game.log"), "wb") as log:
        process = subprocess.Popen([game], env=env, stdout=log, stderr=subprocess.STDOUT)
    processes.append(process)
    app = poll(lambda: application(process.pid), 20, "the game on the accessibility bus")
    if platform == "x11":
        window = poll(lambda: xdotool("search", "--onlyvisible", "--name", f"^{TITLE}$"), 20,
                      "the game's window")[0]
        xdotool("windowfocus", window)
    else:
        xdotool("mousemove", 1000, 760)  # weston's window has the X server's keyboard

    # The tree: a grid named 棋盘 (the table interface on a panel: Orca reads a table's whole
    # row at each change of row) with the 400 cells row by row, and a notification object.
    t0 = time.monotonic()
    nodes = list(descendants(app))
    tables = [n for n in nodes if is_grid(n)]
    check(len(tables) == 1 and tables[0].get_name() == "棋盘", "one grid named 棋盘")
    table = tables[0]
    above, node = [], table
    while node is not None and node.get_role() != Atspi.Role.APPLICATION:
        above.append(node.get_role())
        node = node.get_parent()
    check(table.get_role() == Atspi.Role.PANEL and not set(above) & set(ROW_READING_ROLES),
          f"the grid is a panel, in no table, tree table or tree: {table.get_role_name()}")
    check(table.get_child_count() == BOARD_SIZE * BOARD_SIZE, "the table has 400 children")
    names = [table.get_child_at_index(i).get_name() for i in range(BOARD_SIZE * BOARD_SIZE)]
    roles = {table.get_child_at_index(i).get_role() for i in (0, 137, 399)}
    read_ms = (time.monotonic() - t0) * 1000
    expected = [cell_name(i % BOARD_SIZE, i // BOARD_SIZE) + " 空"
                for i in range(BOARD_SIZE * BOARD_SIZE)]
    check(names == expected, f"400 cell names, A1 空 to T20 空, row by row ({read_ms:.0f} ms)")
    check(roles == {Atspi.Role.TABLE_CELL}, "the cells are table cells")
    check((Atspi.Table.get_n_rows(table), Atspi.Table.get_n_columns(table)) == (20, 20),
          "20 rows and 20 columns")
    check(Atspi.Table.get_accessible_at(table, 10, 12).get_name() == "M11 空"
          and (Atspi.Table.get_row_at_index(table, 212),
               Atspi.Table.get_column_at_index(table, 212)) == (10, 12),
          "row and column indexes: M11 is row 10, column 12")
    notices = [n for n in nodes if n.get_role() == Atspi.Role.NOTIFICATION]
    check(len(notices) == 1 and not notices[0].get_name(), "an empty notification object")
    notice = notices[0]
    # Orca says "notification" before any notification but one in a status bar.
    check(notice.get_parent().get_role() == Atspi.Role.STATUS_BAR,
          "the notification is held in a status bar")
    extents = notice.get_extents(Atspi.CoordType.SCREEN)
    check(extents.width == 0 and extents.height == 0,
          f"the notification takes no room on screen: {extents.width}x{extents.height}")

    # The board has the keyboard from the start: its cell K11 is focused.
    events.wait("the focus on K11", lambda e: e[:2] == ("focus", "K11 空"))
    # ... and keeps it: the board's own focus must not come after its cell's.
    time.sleep(0.5)
    events.pump()
    later = [e[1] for e in events.seen if e[0] == "focus"]
    check(not later, f"the focus stays on K11 (then: {later})")

    cursor = (10, 10)

    def press(*keys):
        xdotool("key", "--delay", "15", *keys)

    def open_menu(opened, key="F10"):
        """F10 (or the key given), then opened() waits for the menu. On Wayland the key stays
        down until then: the menu's popup asks weston for the keyboard with the press's
        serial, and weston refuses it, closing the menu at once, if any key event (the
        release included) came between."""
        if platform != "wayland":
            press(key)
            return opened()
        xdotool("keydown", key)
        try:
            return opened()
        finally:
            xdotool("keyup", key)

    def move(target, why):
        nonlocal cursor
        keys = key_path(cursor, target)
        if keys:
            press(*keys)
            name = cell_name(*target)
            e = events.wait(f"the focus on {name} ({why})",
                            lambda e: e[0] == "focus" and e[1].split()[0] == name)
            if e[2] != target[1] * BOARD_SIZE + target[0]:
                raise Failure(f"{name} is focused at index {e[2]}")
        cursor = target

    def focuses_after(keys, last, opens_menu=False):
        """The names of all the focus events that keys bring, once one is on `last`. A key
        that opens a menu is held down until then, as open_menu does."""
        events.drop()

        def arrived():
            events.pump()
            return any(e[:2] == ("focus", last) for e in events.seen)
        if opens_menu:
            open_menu(lambda: poll(arrived, 5, f"the focus on {last}"), keys[0])
        else:
            press(*keys)
            poll(arrived, 5, f"the focus on {last}")
        time.sleep(0.3)  # anything more Qt had to say
        events.pump()
        return [e[1] for e in events.seen if e[0] == "focus"]

    # The focus follows the cursor, one cell a key: across a row and from row to row, where
    # a table would have Orca read the whole row.
    check(focuses_after(["Right"], "L11 空") == ["L11 空"], "Right: the focus on L11 alone")
    check(focuses_after(["Down"], "L12 空") == ["L12 空"], "Down: the focus on L12 alone")
    check(focuses_after(["Up"], "L11 空") == ["L11 空"], "Up: the focus on L11 alone")
    cursor = (11, 10)

    # F10 opens the first menu on its title, for the menu's name to be heard; Down goes to
    # its first item. Right and Left go from menu to menu, each heard by its title and first
    # item and never as the board. Escape closes the menu to its title, a second leaves the
    # menu bar, and the cursor's cell has the focus again.
    menu_steps = [
        (["F10"], True, ["初始化"]),
        (["Down"], False, ["人对电脑"]),
        (["Right"], True, ["关于...", "关于五子棋游戏"]),
        (["Left"], True, ["初始化", "人对电脑"]),
        (["Right"], True, ["关于...", "关于五子棋游戏"]),
        (["Escape"], False, ["关于..."]),
    ]
    for keys, opens, heard in menu_steps:
        got = focuses_after(keys, heard[-1], opens_menu=opens)
        check(got == heard, f"{keys[0]}: the focus on {', '.join(got)}")
    got = focuses_after(["Escape"], "L11 空")
    check(got[-1] == "L11 空" and not set(got) & {n for _, _, h in menu_steps for n in h},
          f"Escape: the focus back on the board ({', '.join(got)})")

    # Typing a cell's name goes there, the cursor following each digit: K, 1 to K1, 1 more
    # to K11.
    events.drop()
    press("k", "1", "1")
    for name in ("K1", "K11"):
        e = events.wait(f"the focus on {name} (typed)",
                        lambda e: e[0] == "focus" and e[1].split()[0] == name)
    check(e[1] == "K11 空" and e[2] == 10 * BOARD_SIZE + 10,
          f"typing k 1 1: the focus on {e[1]}, by way of K1")
    cursor = (10, 10)

    # A demonstration (F10, then its third item): every stone of its five is renamed before
    # the five is announced, the last one played included.
    events.drop()
    open_menu(lambda: events.wait("the first menu's title",
                                  lambda e: e[:2] == ("focus", "初始化"), timeout=5))
    press("Down", "Down", "Down")
    events.wait("the demonstration's item", lambda e: e[:2] == ("focus", "自动演示"))
    press("Return")

    def five_said():
        events.pump()
        return next(((i, e[1]) for i, e in enumerate(events.seen)
                     if e[0] == "announced" and "五连：" in e[1]), None)
    # Well inside the test's own time limit, so that a five never told fails with this line.
    at, said = poll(five_said, 20, "the demonstration's five announced")
    before, after = said.split("五连：")
    stone, cells = before[-2:], after.split()
    named = {e[1] for e in events.seen[:at] if e[0] == "name"}
    late = [c for c in cells if f"{c} {stone}" not in named]
    check(stone in ("黑子", "白子") and len(cells) == 5 and not late,
          f"the demonstration's five renamed before it is announced: {said}"
          + (f" (named late: {' '.join(late)})" if late else ""))

    # A new game (F10, then its first item) for the player.
    events.drop()
    open_menu(lambda: events.wait("the first menu's title",
                                  lambda e: e[:2] == ("focus", "初始化"), timeout=5))
    press("Down")
    events.wait("the menu's first item", lambda e: e[:2] == ("focus", "人对电脑"))
    press("Return")
    events.wait("the board cleared", lambda e: e[0] == "name" and e[1].endswith(" 空"))

    # Enter plays the cursor's cell: its name and the computer's cell's change, and both
    # stones are announced.
    move((0, 0), "to play")
    events.drop()
    press("Return")
    played = events.wait("A1's new name", lambda e: e[0] == "name" and e[1].startswith("A1 "))
    check(played[1] == "A1 黑子", "Enter plays A1: its name is A1 黑子")
    white = events.wait("the computer's stone",
                        lambda e: e[0] == "name" and e[1].endswith(" 白子"))
    # Orca speaks a notification when it is shown, with its name.
    said = events.wait("the announcement", lambda e: e[0] == "announced")
    check(said[1] == "A1 黑子，电脑下在 " + white[1].split()[0], f"announced: {said[1]}")

    # Enter again on that stone plays nothing, and says why.
    events.drop()
    press("Return")
    said = events.wait("the refusal", lambda e: e[0] == "announced")
    check(said[1] == "A1 已有黑子", f"Enter on A1 again: {said[1]}")
    # The same sentence again is heard again.
    events.drop()
    press("Return")
    said = events.wait("the refusal, again", lambda e: e[0] == "announced")
    check(said[1] == "A1 已有黑子", f"Enter on A1 a third time: {said[1]} again")

    # Shift+R reads the cursor's row: its stones in order, as the cells are named now.
    events.drop()
    press("shift+r")
    said = events.wait("the row read", lambda e: e[0] == "announced")
    stones = [n for n in (names_now(table, cell_name(x, 0)) for x in range(BOARD_SIZE))
              if not n.endswith(" 空")]
    described = notice.get_description()
    check(said[1] == "第1行：" + "，".join(stones) and described == said[1],
          f"Shift+R: the notification's name {said[1]}, its description {described}")

    # The edge moves until the computer's five: its box in the tree, then its announcement.
    # Whether its stone made a five is read from the cells' names, so the box is waited for
    # exactly once, however slowly it comes.
    def message_box():
        events.pump()
        for i in range(app.get_child_count()):
            w = app.get_child_at_index(i)
            if w is not None and w.get_role() in (Atspi.Role.DIALOG, Atspi.Role.ALERT):
                return w
        return None

    box = None
    moves_said = []
    for target in EDGE_MOVES[1:]:
        move(target, "the next move")
        events.drop()
        press("Return")
        events.wait(f"{cell_name(*target)} played",
                    lambda e: e[0] == "name" and e[1] == cell_name(*target) + " 黑子")
        said = events.wait("the computer's move announced", lambda e: e[0] == "announced")
        moves_said.append(said[1])
        whites = {(i % BOARD_SIZE, i // BOARD_SIZE)
                  for i in range(BOARD_SIZE * BOARD_SIZE)
                  if table.get_child_at_index(i).get_name().endswith(" 白子")}
        if has_five(whites):
            box = poll(message_box, 10, "the winner's message box")
            break
    check(box is not None, "the winner's message box comes")
    # The computer's five was a four first, and the move that made it said so.
    fours = [m for m in moves_said[:-1] if re.search(r"电脑下在 [A-T]\d+ (冲四|活四)", m)]
    check(bool(fours), f"a four of the computer's told with its move: {fours or moves_said}")
    texts = [n.get_name() for n in descendants(box)]
    check(box.get_name() == TITLE and "计算机获胜了。" in texts,
          f"the box in the tree: {box.get_name()}, {' | '.join(t for t in texts if t)}")
    # The stone that made the five and the five itself are heard before the box.
    cells = said[1].split("五连：")[1].split() if "五连：" in said[1] else []
    check("，白子五连：" in said[1] and len(cells) == 5
          and all(names_now(table, c) == c + " 白子" for c in cells),
          f"the five announced before its box: {said[1]}")
    events.drop()
    press("Return")
    poll(lambda: not message_box(), 5, "the box to close")


def has_five(stones):
    return any(all((x + k * dx, y + k * dy) in stones for k in range(5))
               for x, y in stones for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1)))


def names_now(table, name):
    column, row = ord(name[0]) - ord("A"), int(name[1:]) - 1
    return Atspi.Table.get_accessible_at(table, row, column).get_name()


def main():
    status = 1
    try:
        run(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "x11")
        print("1 passed, 0 failed")
        status = 0
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        subprocess.run(["tail", "-5", os.path.join(work, "game.log")])
    finally:
        for p in reversed(processes):
            p.terminate()
            p.wait()
        subprocess.run(["rm", "-rf", work])
    sys.exit(status)


if __name__ == "__main__":
    if "GOMOKU_ATSPI_WORK" not in os.environ:
        # A session bus of its own, and a runtime directory of its own for the accessibility
        # bus that it starts: without one, that bus's socket is one path in the home folder,
        # and two runs at once take each other's.
        runtime = os.path.join(work, "bus")
        os.mkdir(runtime, 0o700)
        os.environ.update(GOMOKU_ATSPI_WORK=work, XDG_RUNTIME_DIR=runtime)
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, *sys.argv])
    main()
