#!/usr/bin/env python3
"""The Windows edition as a screen reader meets it, from another process: the wiring, not the
rules (those are checked where they live: the flow's tables and the window's in-process
tests). The game runs under Wine on a private Xvfb, played with the X server's own keyboard
(and one mouse click), read through MSAA by msaa_client.exe. Checks the board's tree (a
table of 400 named cells with their places on the screen, the cursor's cell focused), focus
events following the cursor, by arrows and by a typed name; for Enter the two changed cells'
names and both stones in one live-region announcement; a reading key's line in the status
with its announcement; the menu reached with F10 and the demonstration's five announced
after its last stone was renamed; the ring on screen after a key and gone after a click; then
a game played by typed names to the computer's five: a four of the computer's told with the
move that made it, and the five announced before the winner's box opens, whose caption and
text are read as it opens.

Usage: msaa_under_wine.py GAME_EXE CLIENT_EXE WORK_DIR
GOMOKU_E2E_SHOTS=DIR keeps the screenshots there."""
import bisect
import os
import queue
import re
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "support")]
from test_tools import (BOARD, BOARD_SIZE, CELL, EDGE_MOVES, MARGIN, PICTURE,  # noqa: E402
                        RING_INNER, Failure, Screen, cell_name, check, click_point,
                        close_message_box, poll, run_test, start_xvfb, window_geometry,
                        xdotool)
from wine_tools import init_prefix, stop_wine, wine, wine_env  # noqa: E402

RING = RING_INNER  # the frame inside the ring's white bars
ROLE_TABLE, ROLE_CELL, ROLE_STATICTEXT = 0x18, 0x1D, 0x29
STATE_FOCUSED, STATE_FOCUSABLE = 0x4, 0x100000
STATUS_ID = BOARD_SIZE * BOARD_SIZE + 1


def child_id(x, y):
    return 1 + y * BOARD_SIZE + x


def cell_of(name):
    """(x, y) of a cell named as players write it, "K11"."""
    return ord(name[0]) - ord("A"), int(name[1:]) - 1


def ring_point(x, y):
    """Just inside the bar left of cell (x, y)'s square: its ring's frame while it is shown."""
    return MARGIN + CELL * x + 2, MARGIN + CELL * y + 12


class Game:
    """The running game, its X window and where its client area lies on the screen."""

    def __init__(self, exe, env):
        self.process = subprocess.Popen(wine(exe), env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = poll(lambda: xdotool("search", "--onlyvisible", "--name", "^五子棋$"), 30,
                           "the game's window")[0]
        x, y, width, height = window_geometry(self.window)
        # The client area is the bottom of the X window, below the menu bar Wine draws.
        self.left, self.top = x, y + height - PICTURE

    def at(self, x, y):
        return self.left + x, self.top + y

    def focus(self):
        xdotool("windowfocus", "--sync", self.window)


class Events:
    """msaa_client.exe's event lines: (time read, kind, child, name), in the order the events
    came to the client, which its lines need not follow."""

    def __init__(self, client, env):
        self.focused = {}  # a focus event's number: its object's (role, state)
        self.process = subprocess.Popen(wine(client, "events"), env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        ready = self.lines.get(timeout=30)
        if ready[1] != "ready":
            raise Failure(f"the event client did not start: {ready}")
        self.seen = []
        self.numbers = []  # each seen event's number
        self.every = set()  # the numbers of all events read, cleared or not

    def _read(self):
        for raw in self.process.stdout:
            line = raw.decode("utf-8").rstrip("\r\n")
            now = time.monotonic()
            match = re.match(r"event ([\w-]+) (-?\d+) (\d+) ?(.*)$", line)
            if not match:
                self.lines.put((now, line.strip(), None, 0, None))
                continue
            kind, child, number, name = match.groups()
            # A focus also gives its object's role and state, read with its name.
            seen = re.match(r"role=(-?\d+) state=(-?\d+) (.*)$", name) if kind == "focus" \
                else None
            if seen:
                self.focused[int(number)] = (int(seen[1]), int(seen[2]))
                name = seen[3]
            self.lines.put((now, kind, child, number, name))

    def role_and_state(self, event):
        """The role and state a focus event's object had, seen event `event`."""
        return self.focused.get(self.numbers[event])

    def wait_for(self, wanted, timeout, what):
        """Reads events until `wanted(events so far)` holds; returns that many events."""
        end = time.monotonic() + timeout
        while True:
            try:
                t, kind, child, number, name = self.lines.get(
                    timeout=max(0.0, end - time.monotonic()))
            except queue.Empty:
                raise Failure(f"timed out waiting for {what}; events seen: {self.seen[-12:]}")
            at = bisect.bisect(self.numbers, int(number))
            self.numbers.insert(at, int(number))
            self.every.add(int(number))
            self.seen.insert(at, (t, kind, int(child) if child else None, name))
            if wanted(self.seen):
                return self.seen

    def all_read_before(self, event):
        """Whether every event that came before seen event `event` has been read."""
        return all(n in self.every for n in range(1, self.numbers[event]))

    def clear(self):
        self.seen = []
        self.numbers = []

    def close(self):
        self.process.terminate()


def ring_pixels(screen, game):
    picture = screen.grab(game.left, game.top, PICTURE, PICTURE)
    return sum(1 for y in range(PICTURE) for x in range(PICTURE) if picture.rgb(x, y) == RING)


def read_tree(client, env):
    """The client's reading of the board: (board line, {id: child fields}, focus, ms)."""
    out = subprocess.run(wine(client, "tree"), env=env, capture_output=True, timeout=60)
    lines = out.stdout.decode("utf-8").splitlines()
    board, children, focus, ms = None, {}, None, None
    for line in lines:
        line = line.rstrip("\r")
        if line.startswith("board "):
            _, role, count, name = line.split(" ", 3)
            board = (int(role), int(count), name)
        elif line.startswith("child "):
            fields = line.split(" ", 9)
            children[int(fields[1])] = ([int(v) for v in fields[2:9]],
                                        fields[9] if len(fields) > 9 else "")
        elif line.startswith("focus "):
            focus = int(line.split()[1])
        elif line.startswith("read-ms "):
            ms = float(line.split()[1])
    if board is None:
        raise Failure(f"the client read no board: {lines[:3]}")
    return board, children, focus, ms


def main():
    game_exe, client, work = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(work, exist_ok=True)
    shots = tempfile.mkdtemp(prefix="gomoku-msaa-")
    processes = []
    env = wine_env(os.path.join(work, "wineprefix"))

    def body():
        init_prefix(env)
        server, display = start_xvfb(1024, 768)
        processes.append(server)
        env["DISPLAY"] = os.environ["DISPLAY"] = display
        screen = Screen(display)
        game = Game(game_exe, env)
        processes.append(game.process)
        poll(lambda: screen.pixel(*game.at(5, 5)) == BOARD, 20, "the board to be painted")
        game.focus()

        # The tree: a table named 棋盘 with 400 cells, each named, placed and hit where it
        # is painted; then the status; the cursor's cell focused.
        (role, count, name), children, focus, ms = read_tree(client, env)
        check((role, count, name) == (ROLE_TABLE, STATUS_ID, "棋盘"),
              f"the board is a table named 棋盘 with 401 children ({role:#x}, {count}, {name})")
        wrong = []
        for y in range(BOARD_SIZE):
            for x in range(BOARD_SIZE):
                cid = child_id(x, y)
                fields, label = children.get(cid, ([0] * 7, "<missing>"))
                want = [ROLE_CELL, STATE_FOCUSABLE | (STATE_FOCUSED if (x, y) == (10, 10) else 0),
                        *game.at(MARGIN + CELL * x, MARGIN + CELL * y), CELL, CELL, cid]
                if fields != want or label != cell_name(x, y) + " 空":
                    wrong.append((cell_name(x, y), fields, label, want))
        check(not wrong, f"400 cells named 'A1 空'..'T20 空' with role, state, place and hit "
              f"test ({len(wrong)} wrong, first {wrong[:1]})")
        status_role = children.get(STATUS_ID, ([0], ""))[0][0]
        check(status_role == ROLE_STATICTEXT, f"child {STATUS_ID} is the status text")
        check(focus == child_id(10, 10), f"the focus is on K11 (child {focus})")
        print(f"tree read in {ms:.0f} ms")

        events = Events(client, env)
        processes.append(events.process)
        screen.grab().save(os.path.join(shots, "before-keys.ppm"))
        blue = ring_pixels(screen, game)
        check(blue == 0, f"no ring pixel on the board before a key ({blue} found)")

        # The focus follows the cursor to the cell each key takes it to, which the event
        # names. (Where each key takes it is the flow's table.) What NVDA speaks of a focused
        # object is its name, role and state: a cell, focusable and focused and nothing else
        # (no "selected" or "not selected"), whose name is the one cell.
        for key, (x, y) in (("Right", (11, 10)), ("ctrl+End", (19, 19)), ("Left", (18, 19)),
                            ("Up", (18, 18))):
            events.clear()
            xdotool("key", key)

            def on_cell(seen):
                return next((i for i, e in enumerate(seen) if e[1:] == (
                    "focus", child_id(x, y), cell_name(x, y) + " 空")), None)
            seen = events.wait_for(lambda seen: on_cell(seen) is not None, 10,
                                   f"{key}: a focus event on {cell_name(x, y)}")
            focus = [e[3] for e in seen if e[1] == "focus"]
            spoken = events.role_and_state(on_cell(seen))
            check(focus == [cell_name(x, y) + " 空"]
                  and spoken == (ROLE_CELL, STATE_FOCUSABLE | STATE_FOCUSED),
                  f"{key}: one focus event, on {cell_name(x, y)} 空, a focused cell "
                  f"({focus}, role and state {spoken})")
        # The ring on the screen.
        poll(lambda: screen.pixel(*game.at(*ring_point(18, 18))) == RING, 10, "the ring around S19")
        shot = screen.grab()
        shot.save(os.path.join(shots, "ring-after-keys.ppm"))

        # Typing a cell's name: the focus goes to K1 with the digit after the letter, then to
        # K11 with the next. One call types the three, with no pause to start the name over.
        events.clear()
        xdotool("key", "k", "1", "1")

        def k11(seen):
            return next((i for i, e in enumerate(seen)
                         if e[1:] == ("focus", child_id(10, 10), "K11 空")), None)

        seen = events.wait_for(lambda s: k11(s) is not None and events.all_read_before(k11(s)),
                               20, "k, 1, 1: a focus event on K11")
        focus = [e[2:] for e in seen[:k11(seen) + 1] if e[1] == "focus"]
        check(focus == [(child_id(10, 0), "K1 空"), (child_id(10, 10), "K11 空")],
              f"k, 1, 1: focus events on K1 then K11 ({focus})")

        # Enter plays the cursor's cell: its name changes, the computer's does, and both
        # stones are announced together.
        events.clear()
        xdotool("key", "Return")
        placed = re.compile(r"^K11 黑子，电脑下在 ([A-T]\d{1,2})$")

        def played(seen):
            names = {e[2]: e[3] for e in seen if e[1] == "name"}
            said = [placed.match(e[3]) for e in seen if e[1:3] == ("live", STATUS_ID)]
            return names.get(child_id(10, 10)) == "K11 黑子" and said and said[-1] and \
                names.get(child_id(*cell_of(said[-1][1]))) == said[-1][1] + " 白子"

        seen = events.wait_for(played, 20, "Enter: K11 黑子, a white stone and both announced")
        said = [e[3] for e in seen if e[1:3] == ("live", STATUS_ID)]
        white = cell_of(placed.match(said[-1])[1])
        check(True, "Enter: name changes K11 黑子 and "
              f"{[e[3] for e in seen if e[1] == 'name' and e[3].endswith('白子')]}, "
              f"announced {said}")
        # The demonstration's new game empties these cells again: a rename of its own.
        stones = {e[2] for e in seen if e[1] == "name"}

        # Enter again on that stone plays nothing, and says why.
        events.clear()
        xdotool("key", "Return")
        taken = "K11 已有黑子"
        events.wait_for(lambda s: ("live", STATUS_ID, taken) in [e[1:] for e in s], 20,
                        f"Enter on K11 again: {taken} announced")
        check(True, f"Enter on K11 again: {taken} announced")
        # The same sentence again is announced again.
        events.clear()
        xdotool("key", "Return")
        events.wait_for(lambda s: ("live", STATUS_ID, taken) in [e[1:] for e in s], 20,
                        f"Enter on K11 a third time: {taken} announced again")
        check(True, f"Enter on K11 a third time: {taken} announced again")

        # Shift+R reads the cursor's row into the status, announced as the moves are.
        events.clear()
        xdotool("key", "shift+r")
        on_row = sorted({(10, 10): "黑子", white: "白子"}.items())
        row = "第11行：" + "，".join(f"{cell_name(*c)} {s}" for c, s in on_row if c[1] == 10)
        events.wait_for(lambda s: ("live", STATUS_ID, row) in [e[1:] for e in s], 20,
                        f"Shift+R: {row} announced")
        check(True, f"Shift+R: the status named {row} and announced")

        # F10 reaches the menu as Windows does; its keys start the demonstration, whose
        # five is announced only once every stone of it, the last one too, has been renamed.
        events.clear()
        for key in ("F10", "Return", "Down", "Down", "Return"):
            xdotool("key", key)
            time.sleep(0.15)
        five = re.compile(r"([黑白]子)五连：((?:[A-T]\d{1,2} ){4}[A-T]\d{1,2})$")

        def five_spoken(seen):
            return next((i for i, e in enumerate(seen) if e[1] == "live" and five.search(e[3])),
                        None)

        seen = events.wait_for(lambda s: five_spoken(s) is not None and
                               events.all_read_before(five_spoken(s)),
                               20, "the demonstration's five announced")
        spoken = five_spoken(seen)
        said = seen[spoken][3]
        cells = [cell_of(c) for c in five.search(said)[2].split()]
        renamed = [e[2] for e in seen[:spoken] if e[1] == "name"]
        unnamed = [cell_name(*c) for c in cells
                   if renamed.count(child_id(*c)) < (2 if child_id(*c) in stones else 1)]
        check(not unnamed, f"F10, the menu, 自动演示: announced {said} after each of its stones "
              f"was renamed (not before: {unnamed})")

        # The five's names stay while it blinks: read over several phases, which the screen
        # shows changing meanwhile.
        stone = five.search(said)[1]
        reader = subprocess.Popen(wine(client, "names", "9", *(str(child_id(*c)) for c in cells)),
                                  env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        phases = set()
        while reader.poll() is None:
            phases.add(screen.pixel(*game.at(*click_point(*cells[0]))))
            time.sleep(0.02)
        reads = [line.split()[1:] for line in reader.stdout.read().decode().splitlines()
                 if line.startswith("names")]
        named = {" ".join(r) for r in reads}
        want = " ".join(f"{cell_name(*c)} {stone}" for c in cells)
        check(len(phases) >= 2 and len(reads) == 9 and named == {want},
              f"the blinking five keeps its names over {len(phases)} phases: {sorted(named)}")

        # Alt reaches the menu too: its first command, 人对电脑, starts a new game, which
        # empties the five's cells.
        events.clear()
        for key in ("alt", "Return", "Return"):
            xdotool("key", key)
            time.sleep(0.15)
        emptied = {child_id(*c): f"{cell_name(*c)} 空" for c in cells}
        events.wait_for(lambda s: emptied.items() <= {e[2]: e[3] for e in s
                                                      if e[1] == "name"}.items(),
                        10, "Alt, the menu, 人对电脑: the five's cells named 空 again")
        check(True, "Alt, the menu, 人对电脑: a new game, the five's cells named 空 again")

        # A click hides the ring, still around the typed name's cell.
        ring_at = game.at(*ring_point(10, 10))
        poll(lambda: screen.pixel(*ring_at) == RING, 10, "the ring around K11")
        xdotool("mousemove", *game.at(*click_point(0, 0)), "click", "1")
        poll(lambda: screen.pixel(*ring_at) != RING, 10, "the ring to go after a click")
        blue = ring_pixels(screen, game)
        check(blue == 0, f"no ring pixel on the board after a click ({blue} found)")

        # The click played A1. The rest of the rim's moves, each typed by its name and played
        # with Enter, until the computer's five.
        def box_opened(seen):
            return next((i for i, e in enumerate(seen) if e[1].startswith("box-")), None)
        moves_said = []
        ended = False
        for x, y in EDGE_MOVES[1:]:
            name = cell_name(x, y)
            events.clear()
            xdotool("key", *name.lower(), "Return")

            def move_said(seen):
                return next((i for i, e in enumerate(seen) if e[1] == "live"
                             and e[3].startswith(name + " 黑子")), None)
            # A box may come first: whether it came too early is checked below.
            seen = events.wait_for(
                lambda s: move_said(s) is not None or (
                    box_opened(s) is not None and events.all_read_before(box_opened(s))),
                20, f"{name} played and announced")
            if move_said(seen) is not None:
                moves_said.append(seen[move_said(seen)][3])
            if box_opened(seen) is not None or "五连：" in moves_said[-1]:
                ended = True
                break
        check(ended, f"a five or its box within the rim's moves: {moves_said[-1]}")
        # The computer's five was a four first, and the move that made it said so.
        fours = [m for m in moves_said if re.search(r"电脑下在 [A-T]\d+ (冲四|活四)", m)]
        check(bool(fours), f"a four of the computer's told with its move: {fours or moves_said}")

        # The winner's box: opened only after the five and the stone that made it were
        # announced, and read with its caption and text while it is open. (Wine reports a
        # box's making, not its showing or focus: what comes first stands for its opening.)
        seen = events.wait_for(lambda s: box_opened(s) is not None and
                               events.all_read_before(box_opened(s)), 20,
                               "the winner's box to open")
        opened = box_opened(seen)
        five_said = next((i for i, e in enumerate(seen) if e[1] == "live" and "五连：" in e[3]),
                         None)
        said = seen[five_said][3] if five_said is not None else None
        check(five_said is not None and five_said < opened,
              f"the five announced before its box opened ({seen[opened][1]}): {said} "
              f"(events {[e[1] for e in seen]})")

        def box_read():
            out = subprocess.run(wine(client, "box"), env=env, capture_output=True, timeout=60)
            line = out.stdout.decode("utf-8").strip()
            return line[len("box "):].split("|") if line.startswith("box ") else None
        texts = poll(box_read, 20, "the box to be read")
        check(texts[0] == "五子棋" and "计算机获胜了。" in texts[1:],
              f"the box read with its caption and text: {texts}")
        box = poll(lambda: [w for w in xdotool("search", "--onlyvisible", "--name", "^五子棋$")
                            if w != game.window], 10, "the winner's box on the screen")[0]
        close_message_box(box, "^五子棋$")
        events.close()

    run_test(body, shots, "gomoku-msaa-failure", processes, None,
             lambda: stop_wine(env))


if __name__ == "__main__":
    main()
