#!/usr/bin/env python3
"""Measures the Windows edition under Wine on a private Xvfb: the median time from launch
until the board is painted, and from a click on the board until the computer's stone is
painted. Not a test: the figures are reported, never asserted.
Usage: scripts/measure_under_wine.py GAME_EXE WINEPREFIX [RUNS]
The prefix is the end-to-end test's (made by its first run), set to 96 dpi."""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
from test_tools import (BOARD, BOARD_SIZE, PICTURE, WHITE, Screen, click_point,  # noqa: E402
                        launch_until_painted, start_xvfb, window_geometry, xdotool)

game, prefix = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 9
W, H = 1024, 768


def board_painted(screen):
    # The centred window's board covers the screen's middle; these spots miss the grid.
    return all(screen.pixel(W // 2 + dx, H // 2 + dy) == BOARD for dx, dy in ((12, -8), (-13, 6)))


def computer_stone(screen, left, top):
    board = screen.grab(left, top, PICTURE, PICTURE)
    return any(board.rgb(*click_point(x, y)) == WHITE
               for x in range(BOARD_SIZE) for y in range(BOARD_SIZE))


env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
xvfb, display = start_xvfb(W, H)
env["DISPLAY"] = os.environ["DISPLAY"] = display
screen = Screen(display)
try:
    subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                    "/t", "REG_DWORD", "/d", "96", "/f"], env=env, capture_output=True)

    starts, replies = [], []
    for i in range(runs + 1):
        p, took = launch_until_painted(["wine", game], env, lambda: board_painted(screen), 30)
        time.sleep(0.5)

        # Click one cell; wait for the computer's white stone anywhere on the board.
        x, y, _, height = window_geometry(xdotool("search", "--onlyvisible", "--name",
                                                  "^五子棋$")[0])
        left, top = x, y + height - PICTURE
        cx, cy = click_point(0, 0)
        xdotool("mousemove", left + cx, top + cy)
        t1 = time.monotonic()
        xdotool("click", 1)
        while not computer_stone(screen, left, top):
            if time.monotonic() - t1 > 10:
                raise SystemExit("the computer's stone was never painted")
            time.sleep(0.001)
        reply = (time.monotonic() - t1) * 1000
        if i > 0:  # the first run starts the Wine server and warms the caches
            starts.append(took)
            replies.append(reply)
        p.terminate()
        p.wait()
        while board_painted(screen):
            time.sleep(0.01)
        time.sleep(0.5)

    print(f"launch to painted board under Wine: median {statistics.median(starts):.1f} ms "
          f"(min {min(starts):.1f}, max {max(starts):.1f}, {runs} runs)")
    print(f"click to the computer's stone painted: median {statistics.median(replies):.1f} ms "
          f"(min {min(replies):.1f}, max {max(replies):.1f}, {runs} runs; includes xdotool's "
          f"own click)")
finally:
    subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
    xvfb.terminate()
