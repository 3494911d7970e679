#!/usr/bin/python3
"""Plays the Linux edition under Orca, as scripts/listen-orca has set it up (a private Xvfb,
Orca with its default settings writing its debug log), and prints what Orca says at each
step, as Orca hands it to speech. A whole short game: the menu visited with F10 and the
arrows, then the player keeps to the board's rim, going to each cell by arrows or by typing
its name, until the computer's five; the message box is closed with Enter. Checks that each
cursor move spoke exactly one cell, the one the cursor went to, and exits non-zero if one
did not.

Usage: listen_orca.py GAME ORCA_LOG"""
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "tests", "support"),
                os.path.join(HERE, "..", "tests", "e2e")]
# test_tools finds the board's facts in the game's build folder, by the command line.
from test_tools import EDGE_MOVES, cell_name, poll, xdotool  # noqa: E402
from access_under_atspi import key_path  # noqa: E402

game, log = sys.argv[1], sys.argv[2]
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{")
CELL = re.compile(r"(?<![A-Z0-9])([A-T](?:20|1[0-9]|[1-9])) (空|黑子|白子)")
failures = []
moves = 0  # cursor moves (a return to the board included)
wrong_moves = 0


def spoken():
    with open(log, encoding="utf-8", errors="replace") as f:
        return [m.group(1).strip() for m in map(SPOKEN.search, f) if m]


def settle(start, until=None, quiet=0.5, timeout=8):
    """What Orca says from line `start` on, once until(lines) holds (if given) and nothing
    more has come for `quiet` seconds."""
    end = time.monotonic() + timeout
    last, since = None, time.monotonic()
    while time.monotonic() < end:
        lines = spoken()[start:]
        if lines != last:
            last, since = lines, time.monotonic()
        elif (until is None or until(lines)) and time.monotonic() - since >= quiet \
                and (lines or until is None):
            return lines
        time.sleep(0.05)
    return last or []


def step(title, act, until=None):
    """Presses the keys `act` (or calls it) and prints what Orca says then."""
    start = len(spoken())
    if callable(act):
        act()
    else:
        xdotool("key", *act)
    said = settle(start, until)
    print(f"{title}:")
    for line in said:
        print(f"    {line}")
    return said


def cells_in(lines):
    return [" ".join(m.groups()) for line in lines for m in CELL.finditer(line)]


def cursor_step(title, act, want):
    """Keys (or an act) that take the cursor to cell `want` ("L11"): exactly that cell is
    spoken."""
    global moves, wrong_moves
    moves += 1
    said = step(title, act, until=lambda lines: any(c.split()[0] == want
                                                    for c in cells_in(lines)))
    cells = cells_in(said)
    if len(cells) == 1 and cells[0].split()[0] == want:
        print(f"  -> one cell spoken: {cells[0]}")
    else:
        print(f"  -> FAIL: {len(cells)} cells spoken, not {want} alone: {' '.join(cells)}")
        wrong_moves += 1
        failures.append(f"{title}: {len(cells)} cells")


def after(c, key):
    """Where a board key takes the cursor from c."""
    x, y = c
    last = 19
    return {"Left": (max(x - 1, 0), y), "Right": (min(x + 1, last), y),
            "Up": (x, max(y - 1, 0)), "Down": (x, min(y + 1, last)),
            "Home": (0, y), "End": (last, y), "ctrl+Home": (0, 0),
            "ctrl+End": (last, last)}[key]


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    with open(os.path.join(os.path.dirname(log), "game.log"), "wb") as out:
        process = subprocess.Popen([game], env=env, stdout=out, stderr=subprocess.STDOUT)
    try:
        window = poll(lambda: xdotool("search", "--onlyvisible", "--name", "^五子棋$"), 20,
                      "the game's window")[0]
        cursor_step("The window opens (the board has the keyboard)",
                    lambda: xdotool("windowfocus", window), "K11")

        # The menu, and back to the board.
        step("F10 (the first menu opens on its title)", ["F10"])
        step("Down (its first item)", ["Down"])
        step("Right (the next menu)", ["Right"])
        step("Left (back to the first menu)", ["Left"])
        step("Escape (the menu closes to its title)", ["Escape"])
        cursor_step("Escape (back to the board)", ["Escape"], "K11")

        cursor = (10, 10)

        def by_keys(keys, towards):
            nonlocal cursor
            for key in keys:
                cursor = after(cursor, key)
                cursor_step(f"{key} ({towards})", [key], cell_name(*cursor))

        def by_name(name):
            """Types the name: the cursor follows each digit."""
            nonlocal cursor
            letter, digits = name[0], name[1:]
            step(f"{letter} (a column letter)", [letter.lower()])
            for i, digit in enumerate(digits):
                reached = letter + digits[:i + 1]
                at = (ord(letter) - ord("A"), int(digits[:i + 1]) - 1)
                title = f"{digit} (typing {name}: the cursor to {reached})"
                if at == cursor:
                    step(title + ", where it is already", [digit])
                else:
                    cursor_step(title, [digit], reached)
                cursor = at

        # Across rows and to the edges, then a name of two digits.
        by_keys(["Up", "Down", "End", "Home", "ctrl+End"], "a walk round the board")
        by_name("K15")

        for number, target in enumerate(EDGE_MOVES):
            name = cell_name(*target)
            if number % 2:
                by_name(name)
            else:
                by_keys(key_path(cursor, target), f"towards {name}")
            said = step(f"Enter (plays {name})", ["Return"],
                        until=lambda lines: any("电脑下在" in line or "获胜" in line
                                                for line in lines))
            if any("获胜" in line for line in said):
                break
        else:
            failures.append("no five within the rim's moves")
        step("Enter (closes the message)", ["Return"],
             until=lambda lines: any("五连" in line for line in lines))
        # Xvfb has no window manager to give the window back its focus when the message
        # closes: that is done here, as one would. Back on the board, the cursor's cell alone.
        cursor_step("The window has the focus again (as a window manager gives it back)",
                    lambda: xdotool("windowfocus", window), cell_name(*cursor))
    finally:
        process.terminate()
        process.wait()
    print(f"{moves} cursor moves; {moves - wrong_moves} spoke exactly one cell")
    if failures:
        print("FAIL:", "; ".join(failures))
        sys.exit(1)


main()
