#!/usr/bin/env python3
"""Plays one game against the real program on a private Xvfb server, through the X server's
own mouse and keyboard, and checks what the screen shows.

Usage: play_under_xvfb.py GAME
GOMOKU_E2E_SHOTS=DIR keeps the screenshots there."""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from test_tools import (BLACK, BOARD, EDGE_MOVES, PICTURE, WHITE, Screen,  # noqa: E402
                        check, click_cell, close_message_box, poll, run_test, settled_stones,
                        start_xvfb, window_geometry, xdotool)

TITLE = "^五子棋$"
work = tempfile.mkdtemp(prefix="gomoku-e2e-")
processes = []


def count(stones, colour):
    return sum(1 for c in stones.values() if c == colour)


def play(game_path):
    server, display = start_xvfb(log=os.path.join(work, "xvfb.log"))
    processes.append(server)
    # Only in a UTF-8 locale does the window's Chinese title reach X11's WM_NAME, which
    # xdotool reads.
    os.environ.update(DISPLAY=display, LC_ALL="C.UTF-8")
    screen = Screen(display)
    with open(os.path.join(work, "game.log"), "wb") as log:
        processes.append(subprocess.Popen([game_path], stdout=log, stderr=subprocess.STDOUT))
    main = poll(lambda: xdotool("search", "--onlyvisible", "--name", TITLE), 20,
                "the game's window")[0]
    x, y, width, height = window_geometry(main)
    left, top = x, y + height - PICTURE  # the board fills the client area below the menu bar
    check(width == PICTURE, f"the window is {width} px wide")

    def shot(name):
        picture = screen.grab()
        picture.save(os.path.join(work, name + ".ppm"))
        return picture

    def boxes():
        return [w for w in xdotool("search", "--onlyvisible", "--name", TITLE) if w != main]

    start = poll(lambda: (lambda p: p if p.rgb(left + 10, top + 10) == BOARD else None)(
        shot("start")), 5, "the board colour")
    check(start.stones(left, top) == {}, "the board starts empty")

    box = []
    for cell in EDGE_MOVES:
        click_cell(left, top, *cell)
        time.sleep(0.3)
        box = boxes()
        if box:
            break
    check(box, f"the winner's message shows within {len(EDGE_MOVES)} moves")
    shot("message")
    close_message_box(box[0], TITLE)
    check(not boxes(), "the message box closes with Enter")

    settled_stones(lambda: shot("message-closed"), left, top)
    # The winning five blinks: one colour's count swings by exactly five between phases.
    # Look for up to 40 pictures until both phases are seen.
    seen = []
    for i in range(1, 41):
        seen.append(shot(f"blink{i}").stones(left, top))
        whites = {count(s, WHITE) for s in seen}
        blacks = {count(s, BLACK) for s in seen}
        spread_w, spread_b = max(whites) - min(whites), max(blacks) - min(blacks)
        if i >= 4 and (spread_w or spread_b):
            break
        time.sleep(0.1)
    print("white stones seen:", *(count(s, WHITE) for s in seen),
          "; black stones seen:", *(count(s, BLACK) for s in seen))
    check((spread_w, spread_b) in ((5, 0), (0, 5)), "a five blinks")
    check(seen[0].get((0, 0)) == BLACK, "the player's first stone is at (0, 0)")

    before = count(seen[0], BLACK)
    click_cell(left, top, 10, 19)
    time.sleep(0.4)
    check(not boxes(), "no message after a click on a finished game")
    after = count(shot("after").stones(left, top), BLACK)
    check(after == before or spread_b, "a finished game takes no clicks")

    # A window manager that ignores the fixed size makes the window larger: the board keeps
    # its place and size, and the rest is black.
    xdotool("windowsize", main, 800, 700)
    time.sleep(0.5)
    larger = shot("larger")
    size = window_geometry(main)[2:]
    check(size == (800, 700), f"the window is resized: {size[0]}x{size[1]}")
    check(larger.rgb(left + 10, top + 10) == BOARD, "the board stays in its place")
    for px, py in ((600, 100), (100, 600), (790, 640)):
        got = larger.rgb(left + px, top + py)
        check(got == BLACK, f"black at ({px}, {py}) beside the board: {got}")


run_test(lambda: play(sys.argv[1]), work, "gomoku-e2e-failure", processes)
