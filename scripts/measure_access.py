#!/usr/bin/python3
"""Measures the Linux edition as a screen reader meets it, on a private Xvfb: the time to read
the board's grid (400 names) over AT-SPI, and in the same games a key press (Enter) to the
computer's move announced, beside a click to its black stone painted and to the announcement.
Prints medians. Run through scripts/measure-access, which gives it a session bus of its own.

Usage: measure_access.py GAME [GAMES]"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
# test_tools finds the board's facts in the game's build folder, by the command line.
from test_tools import (BLACK, BOARD_SIZE, EDGE_MOVES, PICTURE, Screen, click_point,  # noqa: E402
                        poll, start_xvfb, window_geometry, xdotool)
sys.argv, args = sys.argv[:1], sys.argv[1:]
import access_under_atspi as access  # noqa: E402


def one_game(game, display, screen, events, found):
    env = dict(os.environ, DISPLAY=display, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    process = subprocess.Popen([game], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        # The desktop learns of a new application through its events.
        app = poll(lambda: (events.pump(), access.application(process.pid))[1], 20,
                   "the game on the bus")
        window = poll(lambda: xdotool("search", "--onlyvisible", "--name", "^五子棋$"), 20,
                      "the window")[0]
        xdotool("windowfocus", window)
        x, y, _, height = window_geometry(window)
        left, top = x, y + height - PICTURE
        events.wait("the focus on K11", lambda e: e[:2] == ("focus", "K11 空"))
        t0 = time.monotonic()
        table = [n for n in access.descendants(app) if access.is_grid(n)][0]
        names = [table.get_child_at_index(i).get_name() for i in range(BOARD_SIZE ** 2)]
        found["tree"].append((time.monotonic() - t0) * 1000)
        assert len(set(names)) == BOARD_SIZE ** 2
        cursor = (10, 10)
        # Alternately a click and a key press on the edge moves, four a game: the computer's
        # five (and its message box) can come with its fifth stone.
        for n, cell in enumerate(EDGE_MOVES[:4]):
            events.drop()
            if n % 2 == 0:
                px, py = click_point(*cell)
                # The pointer is put there first: only the press itself is timed, as only
                # the Enter key is.
                xdotool("mousemove", left + px, top + py)
                t0 = time.monotonic()
                xdotool("mousedown", 1)  # the game plays on the press
                while screen.pixel(left + px, top + py) != BLACK:
                    time.sleep(0.001)
                xdotool("mouseup", 1)
                found["click-painted"].append((time.monotonic() - t0) * 1000)
                events.wait("the announcement", lambda e: e[0] == "announced")
                found["click-announced"].append((time.monotonic() - t0) * 1000)
            else:
                keys = access.key_path(cursor, cell)
                xdotool("key", "--delay", "15", *keys)
                name = access.cell_name(*cell)
                events.wait(f"the focus on {name}",
                            lambda e: e[0] == "focus" and e[1].split()[0] == name)
                events.drop()
                t0 = time.monotonic()
                xdotool("keydown", "Return")  # the game plays on the press
                events.wait("the announcement", lambda e: e[0] == "announced")
                xdotool("keyup", "Return")
                found["key-announced"].append((time.monotonic() - t0) * 1000)
                cursor = cell
    finally:
        process.terminate()
        process.wait()


def main():
    game, games = args[0], int(args[1]) if len(args) > 1 else 6
    work = tempfile.mkdtemp(prefix="gomoku-measure-access-")
    server, display = start_xvfb(log=os.path.join(work, "xvfb.log"))
    os.environ["DISPLAY"] = display
    try:
        screen = Screen(display)
        events = access.Events()
        found = {"tree": [], "click-painted": [], "click-announced": [], "key-announced": []}
        for _ in range(games):
            one_game(game, display, screen, events, found)
        for what, label in (("tree", "AT-SPI grid read (400 names)"),
                            ("click-painted", "mouse press -> black stone painted"),
                            ("click-announced", "mouse press -> computer's move announced"),
                            ("key-announced", "Enter pressed -> computer's move announced")):
            v = found[what]
            print(f"{label:40s} median {statistics.median(v):7.1f} ms  "
                  f"(min {min(v):.1f}, max {max(v):.1f}, n={len(v)})")
    finally:
        server.terminate()
        subprocess.run(["rm", "-rf", work])


main()
