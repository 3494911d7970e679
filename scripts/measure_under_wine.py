#!/usr/bin/env python3
"""Measures the Windows edition under Wine on a private Xvfb: the median time from launch
until the board is painted, and from a click on the board until the computer's stone is
painted. Not a test: the figures are reported, never asserted.
Usage: scripts/measure_under_wine.py GAME_EXE WINEPREFIX [RUNS [MSAA_CLIENT [SHOTS_DIR]]]
The prefix is the end-to-end test's (made by its first run), set to 96 dpi. With the
screen-reader test's client (build/windows/tests/win32/win32_msaa_client.exe), each run
also reads the MSAA tree and times Enter until the computer's move is announced; with
SHOTS_DIR, screenshots of the keyboard cursor's ring at 96, 144 and 192 dpi go there."""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "tests", "support"),
                os.path.join(HERE, "..", "tests", "win32")]
from test_tools import (BOARD, BOARD_SIZE, PICTURE, WHITE, Screen, click_point,  # noqa: E402
                        launch_until_painted, poll, start_xvfb, window_geometry, xdotool)
from msaa_under_wine import Events, read_tree  # noqa: E402
from wine_tools import stop_wine, wine, wine_env  # noqa: E402

game, prefix = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 9
client = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else None
shots = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 else None
W, H = (1600, 1300) if shots else (1024, 768)  # room for the window at 192 dpi


def board_painted(screen):
    # The centred window's board covers the screen's middle; these spots miss the grid.
    return all(screen.pixel(W // 2 + dx, H // 2 + dy) == BOARD for dx, dy in ((12, -8), (-13, 6)))


def game_window():
    return poll(lambda: xdotool("search", "--onlyvisible", "--name", "^五子棋$"), 30,
                "the game's window")[0]


def set_dpi(dpi):
    subprocess.run(wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                        "/t", "REG_DWORD", "/d", str(dpi), "/f"), env=env, capture_output=True)


def computer_stone(screen, left, top):
    board = screen.grab(left, top, PICTURE, PICTURE)
    return any(board.rgb(*click_point(x, y)) == WHITE
               for x in range(BOARD_SIZE) for y in range(BOARD_SIZE))


env = wine_env(prefix)
xvfb, display = start_xvfb(W, H)
env["DISPLAY"] = os.environ["DISPLAY"] = display
screen = Screen(display)
try:
    set_dpi(96)

    starts, replies, spoken, reads = [], [], [], []
    for i in range(runs + 1):
        p, took = launch_until_painted(wine(game), env, lambda: board_painted(screen), 30)
        time.sleep(0.5)

        # Click one cell; wait for the computer's white stone anywhere on the board.
        x, y, _, height = window_geometry(game_window())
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
        if client:
            # The tree as a screen reader reads it, then Enter on the cursor's cell (K11)
            # until the computer's answer is announced.
            xdotool("windowfocus", "--sync", game_window())
            read = read_tree(client, env)[3]
            events = Events(client, env)
            t2 = time.monotonic()
            xdotool("key", "Return")
            said = events.wait_for(lambda s: any(e[1] == "live" for e in s), 10,
                                   "the announcement")
            announced = (next(e[0] for e in said if e[1] == "live") - t2) * 1000
            events.close()
        if i > 0:  # the first run starts the Wine server and warms the caches
            starts.append(took)
            replies.append(reply)
            if client:
                reads.append(read)
                spoken.append(announced)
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
    if client:
        print(f"Enter to the computer's move announced (live-region event read by another "
              f"process): median {statistics.median(spoken):.1f} ms (min {min(spoken):.1f}, "
              f"max {max(spoken):.1f}, {runs} runs; includes xdotool's own key press)")
        print(f"MSAA tree read from another process (board, 401 children: role, state, place, "
              f"hit test, 4 neighbours, name): median {statistics.median(reads):.0f} ms")
    if client and shots:
        os.makedirs(shots, exist_ok=True)
        for dpi in (96, 144, 192):
            set_dpi(dpi)
            stop_wine(env)
            p = subprocess.Popen(wine(game), env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
            window = game_window()
            time.sleep(1.5)
            xdotool("windowfocus", "--sync", window)
            for key in ("Right", "Down", "Return", "Up"):
                xdotool("key", key)
                time.sleep(0.3)
            x, y, width, height = window_geometry(window)
            subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                            os.path.join(shots, f"ring-{dpi}dpi.png")], check=True)
            p.terminate()
            p.wait()
        set_dpi(96)
        print("ring screenshots in", shots)
finally:
    stop_wine(env)
    xvfb.terminate()
