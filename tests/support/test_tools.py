"""What the end-to-end tests and the measurement scripts share: a private X server, a screen
reader fast enough to poll every few milliseconds, where a cell is on the screen, the clicks
that keep to the board's edge, and closing a message box as a user would.

Run as a program it serves the shell tests (see test_tools.sh):
  test_tools.py xvfb DIR [WIDTHxHEIGHT [XVFB_ARG...]]  starts a private Xvfb, prints DISPLAY PID
  test_tools.py weston DIR SOCKET                     starts weston on DISPLAY, prints its PID
  test_tools.py cell-centres                          where a cell is clicked along either axis
  test_tools.py edge-moves                            the edge clicks, "X Y" a line
  test_tools.py stones PICTURE LEFT TOP               the stones in a screenshot, "X Y black" a line
  test_tools.py board-colour                          the board's colour, as "rgb(R,G,B)"
"""
import ctypes
import ctypes.util
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time


# --- The board's geometry ----------------------------------------------------------------

def _facts_path():
    """board_facts.json, which every build writes from the constants the programs draw and
    map clicks by, so that a test's idea of a cell or a colour cannot drift from theirs:
    the file GOMOKU_BOARD_FACTS names, else the one in the build folder (the nearest folder up
    holding CMakeCache.txt) of a path on the command line, as a rule the game under test, or
    else of the working folder, where CTest runs a test."""
    named = os.environ.get("GOMOKU_BOARD_FACTS")
    if named:
        return named
    starts = [a for a in sys.argv[1:] if os.path.exists(a)] + [os.getcwd()]
    for start in starts:
        folder = os.path.abspath(start)
        while True:
            if os.path.isfile(os.path.join(folder, "CMakeCache.txt")):
                return os.path.join(folder, "board_facts.json")
            if os.path.dirname(folder) == folder:
                break
            folder = os.path.dirname(folder)
    raise RuntimeError("no build folder found for board_facts.json: name the file in "
                       "GOMOKU_BOARD_FACTS")


def _board_facts():
    path = _facts_path()
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        raise RuntimeError(f"{path} is missing: build the target board_facts_json") from None


FACTS = _board_facts()
MARGIN, CELL, BOARD_SIZE = FACTS["Margin"], FACTS["CellPixels"], FACTS["BoardSize"]
PICTURE = FACTS["PicturePixels"]  # the board picture's side at scale 1
DISC = FACTS["DiscDiameter"]
BOARD, BLACK, WHITE, AIM, RING_BARS, RING_INNER = (
    tuple(FACTS[name]) for name in ("BoardColor", "PlayerStoneColor", "ComputerStoneColor",
                                    "AimColor", "FocusRingColor", "FocusRingInnerColor"))
COLUMNS = FACTS["ColumnLetters"]


def centre(x, y):
    """The middle of cell (x, y)'s square in board-picture pixels at scale 1."""
    return MARGIN + CELL * (x + 0.5), MARGIN + CELL * (y + 0.5)


def cell_name(x, y):
    """Cell (x, y) as players write it: column letter from the left, row number from the top."""
    return COLUMNS[x] + str(y + 1)


def click_point(x, y):
    """The pixel a test clicks for cell (x, y): its square's middle, on the pixel grid."""
    cx, cy = centre(x, y)
    return int(cx), int(cy)


def _edge_moves():
    """The player keeps to the rim, far from the computer's centre block, and makes no threat:
    the computer builds its line and wins within these moves."""
    e = BOARD_SIZE - 1
    return [(0, 0), (0, 2), (0, 4), (2, 0), (4, 0), (0, 6), (6, 0), (e, e), (e, e - 2),
            (e - 2, e), (e, e - 4), (e - 4, e), (0, e), (2, e), (0, e - 2), (e, 0), (e - 2, 0),
            (e, 2), (0, 8), (8, 0)]


EDGE_MOVES = _edge_moves()


# --- Waiting and the X server's tools ----------------------------------------------------

class Failure(Exception):
    pass


_BEGUN = time.monotonic()


def check(condition, message):
    """A test's check: a Failure with `message` unless `condition` holds; otherwise says so,
    with the seconds since the test began, so a slow step shows in the log."""
    if not condition:
        raise Failure(message)
    print(f"ok ({time.monotonic() - _BEGUN:5.1f} s):", message)


def poll(probe, timeout, what):
    """Calls probe until it returns something true, for at most timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True,
                          text=True).stdout.split()


def window_geometry(window):
    """(x, y, width, height) of an X window."""
    g = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window))
    return tuple(int(g[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def click_cell(left, top, x, y, scale=1, button=1):
    """Clicks cell (x, y) of a board picture whose top-left corner is at (left, top)."""
    px, py = click_point(x, y)
    xdotool("mousemove", left + round(px * scale), top + round(py * scale), "click", button)


def close_message_box(window, title):
    """Closes a message box as a user would: focus it, press Enter, see it go."""
    xdotool("windowfocus", window)
    xdotool("key", "Return")
    poll(lambda: window not in xdotool("search", "--onlyvisible", "--name", title), 5,
         "the message box to close")


def start_xvfb(width=1024, height=768, log=None, extra=()):
    """A private Xvfb: (server process, display name). Xvfb picks a free display number itself
    and writes it out once it takes connections, so tests side by side never take the same
    one. The server's output goes to `log` (a file name) or nowhere."""
    read_end, write_end = os.pipe()
    out = open(log, "wb") if log else subprocess.DEVNULL
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               f"{width}x{height}x24", "-nolisten", "tcp", *extra],
                              pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=out,
                              stderr=subprocess.STDOUT)
    os.close(write_end)
    if log:
        out.close()
    number = b""
    end = time.monotonic() + 10
    while not number.endswith(b"\n") and time.monotonic() < end:
        if select.select([read_end], [], [], 0.1)[0]:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
    os.close(read_end)
    if not number.strip().isdigit():
        server.terminate()
        raise Failure("Xvfb did not start")
    return server, ":" + number.strip().decode()


def start_weston(work, env, socket="gomoku-test", key_repeat=True):
    """weston on the X server of env's DISPLAY, with its X11 backend and software renderer (no
    OpenGL needed), in a runtime directory of its own under work: (its process, its socket's
    name). It runs the X server's keyboard and mouse through to its windows. env gains
    XDG_RUNTIME_DIR. Its log is work/weston.log. Without key_repeat, a key held down is one
    press however long it is held (on Wayland the client repeats keys, at the rate weston
    gives it)."""
    env["XDG_RUNTIME_DIR"] = os.path.join(work, "runtime")
    os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
    options = []
    if not key_repeat:
        config = os.path.join(work, "weston.ini")
        with open(config, "w") as ini:
            ini.write("[keyboard]\nrepeat-rate=0\n")
        options.append("--config=" + config)
    with open(os.path.join(work, "weston.log"), "wb") as log:
        weston = subprocess.Popen(["weston", "--backend=x11-backend.so", "--use-pixman",
                                   "--width=1024", "--height=768", f"--socket={socket}",
                                   "--idle-time=0", *options], env=env,
                                  stdin=subprocess.DEVNULL, stdout=log,
                                  stderr=subprocess.STDOUT)
    try:
        poll(lambda: os.path.exists(os.path.join(env["XDG_RUNTIME_DIR"], socket)), 10,
             "weston")
    except Failure:
        weston.terminate()
        raise
    return weston, socket


# --- Reading the screen ------------------------------------------------------------------

class Picture:
    """An RGB picture: a screenshot, or ImageMagick's plain PPM output."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def read(source_args):
        return Picture.parse(subprocess.run(["convert", *source_args, "-depth", "8", "ppm:-"],
                                            check=True, capture_output=True).stdout)

    @staticmethod
    def parse(raw):
        fields, at = [], 0
        while len(fields) < 4:  # magic, width, height, maximum
            while raw[at : at + 1].isspace():
                at += 1
            end = at
            while not raw[end : end + 1].isspace():
                end += 1
            fields.append(raw[at:end])
            at = end
        return Picture(int(fields[1]), int(fields[2]), raw[at + 1 :])

    def save(self, path):
        """As a PPM file, which ImageMagick turns into a PNG for a look when it is kept."""
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + bytes(self.data))

    def rgb(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i : i + 3])

    def crop(self, left, top, width, height):
        rows = [self.data[((top + y) * self.width + left) * 3 :
                          ((top + y) * self.width + left + width) * 3] for y in range(height)]
        return Picture(width, height, b"".join(rows))

    def stones(self, left, top, scale=1):
        """{(x, y): BLACK or WHITE} for the board picture at (left, top), read at each
        square's middle; any other colour there than the board's is a Failure."""
        found = {}
        for x in range(BOARD_SIZE):
            for y in range(BOARD_SIZE):
                px, py = centre(x, y)
                c = self.rgb(left + round(px * scale), top + round(py * scale))
                if c in (BLACK, WHITE):
                    found[(x, y)] = c
                elif c != BOARD:
                    raise Failure(f"cell ({x}, {y}) shows {c}")
        return found


def settled_stones(shoot, left, top, scale=1):
    """The first picture from shoot() in which every cell reads as board or stone, and its
    stones: a window just closed over the board shows until the board repaints there."""
    last = ["no picture"]

    def readable():
        picture = shoot()
        try:
            return picture, picture.stones(left, top, scale)
        except Failure as seen:
            last[0] = str(seen)
            return None

    try:
        return poll(readable, 5, "the board to show again")
    except Failure as failure:
        raise Failure(f"{failure}: {last[0]}")


class _XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage, as far as reading its pixels needs."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


_x11 = None


def _xlib():
    global _x11
    if _x11 is None:
        _x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        _x11.XOpenDisplay.restype = ctypes.c_void_p
        _x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        _x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        _x11.XDefaultRootWindow.restype = ctypes.c_ulong
        _x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        _x11.XGetImage.restype = ctypes.POINTER(_XImage)
        _x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                   ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        _x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        _x11.XDisplayWidth.argtypes = _x11.XDisplayHeight.argtypes = [ctypes.c_void_p,
                                                                      ctypes.c_int]
    return _x11


class Screen:
    """What an X server shows, read straight through Xlib: fast enough to poll every few
    milliseconds, which running an external screenshot tool is not."""

    def __init__(self, display):
        x11 = _xlib()
        self.dpy = poll(lambda: x11.XOpenDisplay(display.encode()), 5, "a connection to " + display)
        self.root = x11.XDefaultRootWindow(self.dpy)

    def grab(self, x=0, y=0, width=None, height=None):
        """A Picture of the rectangle, or of the whole screen."""
        x11 = _xlib()
        if width is None:
            width, height = self.size()
        img = x11.XGetImage(self.dpy, self.root, x, y, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not img:
            raise Failure(f"XGetImage failed for {width}x{height}+{x}+{y}")
        try:
            im = img.contents
            if im.bits_per_pixel != 32 or im.byte_order != 0:  # LSBFirst: B, G, R, pad
                raise Failure(f"unexpected X image layout: {im.bits_per_pixel} bits a pixel")
            raw = ctypes.string_at(im.data, im.bytes_per_line * height)
        finally:
            x11.XDestroyImage(img)
        if im.bytes_per_line != 4 * width:
            raw = b"".join(raw[r * im.bytes_per_line : r * im.bytes_per_line + 4 * width]
                           for r in range(height))
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]
        return Picture(width, height, rgb)

    def size(self):
        x11 = _xlib()
        return x11.XDisplayWidth(self.dpy, 0), x11.XDisplayHeight(self.dpy, 0)

    def pixel(self, x, y):
        return self.grab(x, y, 1, 1).rgb(0, 0)

    def close(self):
        _xlib().XCloseDisplay(self.dpy)


def launch_until_painted(command, env, painted, timeout):
    """Starts `command` and waits until `painted()` holds: (the process, milliseconds)."""
    t0 = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    while not painted():
        if time.monotonic() - t0 > timeout:
            process.terminate()
            raise Failure("the board was never painted")
        time.sleep(0.002)
    return process, (time.monotonic() - t0) * 1000


def run_test(body, shots, failure_folder, processes, kept=None, after=None):
    """Runs a screenshot test's body and exits with its status. On a Failure it says what
    failed and keeps every picture; with GOMOKU_E2E_SHOTS=DIR set the pictures in `shots`
    (when the test passes, those named in `kept` if given) go to DIR as PNGs. Stops the
    processes, then calls `after`, whatever happened."""
    status = 1
    try:
        body()
        print("1 passed, 0 failed")
        status = 0
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        os.environ.setdefault("GOMOKU_E2E_SHOTS",
                              os.path.join(tempfile.gettempdir(), failure_folder))
        print("screenshots kept in", os.environ["GOMOKU_E2E_SHOTS"], file=sys.stderr)
    finally:
        for p in reversed(processes):
            p.terminate()
        if after:
            after()
        keep_in = os.environ.get("GOMOKU_E2E_SHOTS")
        if keep_in:
            os.makedirs(keep_in, exist_ok=True)
            names = [n[:-4] for n in os.listdir(shots) if n.endswith(".ppm")]
            for name in names if status or kept is None else kept:
                subprocess.run(["convert", os.path.join(shots, name + ".ppm"),
                                os.path.join(keep_in, name + ".png")])
        shutil.rmtree(shots, ignore_errors=True)
    sys.exit(status)


# --- For the shell tests -----------------------------------------------------------------

def main(args):
    command = args[0] if args else ""
    if command == "xvfb" and len(args) >= 2:
        width, height = map(int, (args[2] if len(args) > 2 else "1024x768").split("x"))
        # The server outlives this program: the shell test stops it by its process id.
        server, display = start_xvfb(width, height, os.path.join(args[1], "xvfb.log"), args[3:])
        print(display, server.pid)
    elif command == "weston" and len(args) == 3:
        # Like the X server, weston outlives this program.
        weston, _ = start_weston(args[1], dict(os.environ), args[2])
        print(weston.pid)
    elif command == "cell-centres" and len(args) == 1:
        print("\n".join(str(click_point(i, i)[0]) for i in range(BOARD_SIZE)))
    elif command == "board-colour" and len(args) == 1:
        print("rgb({},{},{})".format(*BOARD))
    elif command == "edge-moves" and len(args) == 1:
        print("\n".join(f"{x} {y}" for x, y in EDGE_MOVES))
    elif command == "stones" and len(args) == 4:
        found = Picture.read([args[1]]).stones(int(args[2]), int(args[3]))
        for (x, y), c in sorted(found.items()):
            print(x, y, "black" if c == BLACK else "white")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except Failure as failure:
        sys.exit(f"{failure}")
