#!/usr/bin/env python3
"""Starts the real game under a private Xvfb several times and prints the median time from
launch until the board is painted, the resident memory once idle, and the CPU used over
10 s of blinking after a demonstration. With --wayland the game runs on Wayland, in a weston
nested in that Xvfb (the time is from launch until the board shows in weston's picture).
Usage: measure_startup.py GAME [RUNS] [--wayland]"""
import os
import re
import tempfile
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
from test_tools import BOARD, PICTURE, Screen, launch_until_painted, start_xvfb  # noqa: E402

wayland = "--wayland" in sys.argv
args = [a for a in sys.argv[1:] if a != "--wayland"]
game = args[0]
runs = int(args[1]) if len(args) > 1 else 9
W, H = 1024, 768


def board_at(screen):
    """Top-left corner of the board on screen, or None: the first row of a board's width of
    pixels of the board's colour (the board's top margin) in the whole screen."""
    data = screen.grab().data
    for at in re.finditer(b"(?:" + re.escape(bytes(BOARD)) + b"){%d}" % PICTURE, data):
        if at.start() % 3 == 0:  # starts at a pixel
            return (at.start() // 3) % W, (at.start() // 3) // W
    return None


def board_painted(screen):
    if wayland:  # weston puts the window anywhere
        return board_at(screen) is not None
    # The centred window's board covers the screen's middle; these spots miss the grid.
    return all(screen.pixel(W // 2 + dx, H // 2 + dy) == BOARD for dx, dy in ((12, -8), (-13, 6)))


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


xvfb, display = start_xvfb(W, H)
os.environ["DISPLAY"] = display
screen = Screen(display)
try:
    env = dict(os.environ, XDG_RUNTIME_DIR=os.environ.get("XDG_RUNTIME_DIR", "/tmp"))
    weston = None
    if wayland:
        runtime = tempfile.mkdtemp(prefix="gomoku-weston-")  # mode 0700
        env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="gomoku-measure",
                   QT_QPA_PLATFORM="wayland")
        # The software renderer, as in the Wayland tests: no OpenGL in the compositor.
        weston = subprocess.Popen(["weston", "--backend=x11-backend.so", "--use-pixman",
                                   f"--width={W}", f"--height={H}", "--socket=gomoku-measure",
                                   "--idle-time=0"],
                                  env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while not os.path.exists(os.path.join(runtime, "gomoku-measure")):
            time.sleep(0.05)
        time.sleep(2)  # the shell's panel and background
    else:
        env["QT_QPA_PLATFORM"] = "xcb"

    times, rss = [], []
    for i in range(runs + 1):
        p, took = launch_until_painted([game], env, lambda: board_painted(screen), 20)
        time.sleep(1.0)
        if i > 0:  # the first run warms the disk cache and font cache
            times.append(took)
            rss.append(rss_mb(p.pid))
        last = p
        if i < runs:
            p.terminate()
            p.wait()
        while i < runs and board_painted(screen):
            time.sleep(0.01)
        time.sleep(1.0)  # let the X server and the kernel finish with the last one

    print(f"launch to painted board: median {statistics.median(times):.1f} ms "
          f"(min {min(times):.1f}, max {max(times):.1f}, {runs} runs)")
    print(f"resident memory, idle: median {statistics.median(rss):.1f} MB")
    sys.stdout.flush()

    # Blink: a demonstration through the menu (its third command), then 10 s of ticks.
    left, top = board_at(screen)
    subprocess.run(["xdotool", "mousemove", str(left + 20), str(top - 10), "click", "1"], env=env)
    time.sleep(0.4)
    subprocess.run(["xdotool", "key", "Down", "Down", "Down", "Return"], env=env)
    time.sleep(1.0)
    c0, t0 = cpu_seconds(last.pid), time.monotonic()
    time.sleep(10)
    cpu = (cpu_seconds(last.pid) - c0) / (time.monotonic() - t0) * 100
    last.terminate()
    last.wait()

    print(f"CPU while blinking: {cpu:.2f} % of one core over 10 s")
finally:
    if weston:
        weston.terminate()
    xvfb.terminate()
