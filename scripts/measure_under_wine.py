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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x11_screen import launch_until_painted, pixels, start_xvfb  # noqa: E402

game, prefix = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 9
BOARD, WHITE = (200, 200, 0), (255, 255, 255)
W, H = 1024, 768


def board_painted(dpy, root):
    # The centred window's board covers the screen's middle; these spots miss the grid.
    spots = [(W // 2 + 12, H // 2 - 8), (W // 2 - 13, H // 2 + 6)]
    return all(c == BOARD for c in pixels(dpy, root, 0, 0, W, H, spots))


env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
xvfb, display, dpy, root = start_xvfb(90, W, H)
env["DISPLAY"] = display
try:
    subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                    "/t", "REG_DWORD", "/d", "96", "/f"], env=env, capture_output=True)

    starts, replies = [], []
    for i in range(runs + 1):
        p, took = launch_until_painted(["wine", game], env, lambda: board_painted(dpy, root), 30)
        time.sleep(0.5)

        # Click one cell; wait for the computer's white stone anywhere on the board.
        wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^五子棋$"],
                             capture_output=True, text=True, env=env).stdout.split()[0]
        geo = dict(l.split("=") for l in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", wid], capture_output=True, text=True,
            env=env).stdout.split())
        left = int(geo["X"])
        top = int(geo["Y"]) + int(geo["HEIGHT"]) - 550
        centres = [(37 + 25 * x, 37 + 25 * y) for x in range(20) for y in range(20)]
        subprocess.run(["xdotool", "mousemove", str(left + 37), str(top + 37)], env=env)
        t1 = time.monotonic()
        subprocess.run(["xdotool", "click", "1"], env=env)
        while WHITE not in pixels(dpy, root, left, top, 550, 550, centres):
            if time.monotonic() - t1 > 10:
                raise SystemExit("the computer's stone was never painted")
            time.sleep(0.001)
        reply = (time.monotonic() - t1) * 1000
        if i > 0:  # the first run starts the Wine server and warms the caches
            starts.append(took)
            replies.append(reply)
        p.terminate()
        p.wait()
        while board_painted(dpy, root):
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
