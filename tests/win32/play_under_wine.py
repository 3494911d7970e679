#!/usr/bin/env python3
"""Plays the Windows edition under Wine on a private Xvfb server, through the X server's own
mouse and keyboard, and checks what only the screen shows: Chinese really drawn in the menu
bar and in a message box, the grid and solid discs where the cells are, a winner's message
closed with Enter, both phases of the blinking five, the About box's icon, the browser
really started with the web address, the face in the title bar (in a Wine desktop, where
Wine draws the frame), and the window drawn sharp at 192 dpi.

The window's texts, flags, menu structure, placement, click mapping at each resolution and
blink timer are checked exactly in process (win32.MainFormInProcess).

Usage: play_under_wine.py GAME_EXE WORK_DIR WEB_ADDRESS ABOUT_FIRST_LINE
GOMOKU_E2E_SHOTS=DIR keeps the screenshots there."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "support")]
import screen  # noqa: E402
import wine_tools  # noqa: E402
from test_tools import (BLACK, BOARD, BOARD_SIZE, CELL, DISC, EDGE_MOVES, MARGIN,  # noqa: E402
                        PICTURE, WHITE, Failure, Screen, centre, check, click_point,
                        close_message_box, poll, run_test, settled_stones, start_xvfb,
                        window_geometry, xdotool)
from wine_tools import init_prefix, stop_wine, wine  # noqa: E402

GAME, WORK = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
WEB_ADDRESS, ABOUT_FIRST_LINE = sys.argv[3], sys.argv[4]
TITLE = "^五子棋$"
SCREEN_W, SCREEN_H = 1600, 1300  # room for the window at 192 dpi
PREFIX = os.path.join(WORK, "wineprefix")
shots = tempfile.mkdtemp(prefix="gomoku-wine-e2e-")
processes = []
x_screen = None


def shot(name):
    # Plain pixels: a PNG's compression would cost more than all the checks on it.
    picture = x_screen.grab()
    picture.save(os.path.join(shots, name + ".ppm"))
    return picture


# --- The private X server and Wine prefix ------------------------------------------------

def start_x():
    global x_screen
    server, display = start_xvfb(SCREEN_W, SCREEN_H)
    processes.append(server)
    os.environ["DISPLAY"] = display
    x_screen = Screen(display)


def wine_env():
    return wine_tools.wine_env(PREFIX)


def registry(dpi, opener):
    # The browser is a recorder; the resolution is the run's.
    return "\r\n".join([
        "REGEDIT4", "",
        r"[HKEY_CURRENT_USER\Software\Wine\WineBrowser]",
        f'"Browsers"="{opener}"', "",
        r"[HKEY_CURRENT_USER\Control Panel\Desktop]",
        f'"LogPixels"=dword:{dpi:08x}', "", ""])


def prepare_prefix(dpi, opener):
    env = wine_env()
    # Made as every Windows test's prefix is, with the CJK font Debian ships standing in for
    # Windows' dialog fonts, so Chinese captions render.
    init_prefix(env)
    reg = os.path.join(WORK, "e2e.reg")
    with open(reg, "w", encoding="ascii") as f:
        f.write(registry(dpi, opener))
    # Read by every program at its start: no need to wait for the server to save it.
    subprocess.run(wine("regedit", "/S", reg), env=env, capture_output=True, check=True)


class Game:
    """The running program and where its client area is on the screen."""

    def __init__(self, scale):
        self.scale = scale
        self.started = time.monotonic()
        self.process = subprocess.Popen(wine(GAME), env=wine_env(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(self.process)
        self.window = poll(lambda: xdotool("search", "--onlyvisible", "--name", TITLE), 30,
                           "the game's window")[0]
        self.x, self.y, self.width, self.height = window_geometry(self.window)
        # The client area is the bottom of the X window, below the menu bar Wine draws.
        self.side = PICTURE * scale
        self.left, self.top = self.x, self.y + self.height - self.side
        self.menu_height = self.height - self.side

    def at(self, x, y):
        return self.left + round(x * self.scale), self.top + round(y * self.scale)

    def click(self, x, y, button=1):
        sx, sy = self.at(x, y)
        xdotool("mousemove", str(sx), str(sy), "click", str(button))

    def click_cell(self, cx, cy):
        self.click(*click_point(cx, cy))

    def stones(self, picture):
        return picture.stones(self.left, self.top, self.scale)

    def boxes(self):
        return [w for w in xdotool("search", "--onlyvisible", "--name", TITLE) if w != self.window]

    def close(self):
        xdotool("windowfocus", self.window)
        xdotool("key", "alt+F4")
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end when its window was closed")


# --- Checks on pictures ------------------------------------------------------------------

def check_disc(game, picture, cell, colour):
    """Every device pixel of the cell's square is the stone's colour within the disc's
    radius less one pixel and board colour beyond it plus one: a solid disc at the centre."""
    s = game.scale
    cx, cy = centre(*cell)
    r = DISC / 2 * s
    for dy in range(round(-11 * s), round(11 * s)):
        for dx in range(round(-11 * s), round(11 * s)):
            px, py = game.left + int((cx * s) + dx), game.top + int((cy * s) + dy)
            d = ((px + 0.5 - game.left - cx * s) ** 2 + (py + 0.5 - game.top - cy * s) ** 2) ** 0.5
            got = picture.rgb(px, py)
            if d < r - 1.0 and got != colour:
                raise Failure(f"disc {cell}: {got} at distance {d:.1f} inside the disc")
            if d > r + 1.0 and got != BOARD:
                raise Failure(f"disc {cell}: {got} at distance {d:.1f} outside the disc")


def check_device_resolution(game, picture, cell):
    """A disc drawn at the screen's resolution has edges finer than one board pixel: some
    scale x scale block of its square is not of one colour, as it would be in a picture
    drawn at 96 dpi and enlarged."""
    s = game.scale
    x0, y0 = game.at(MARGIN + CELL * cell[0], MARGIN + CELL * cell[1])
    mixed = sum(1 for by in range(0, CELL * s, s) for bx in range(0, CELL * s, s)
                if len({picture.rgb(x0 + bx + i, y0 + by + j)
                        for i in range(s) for j in range(s)}) > 1)
    check(mixed > 0, f"the disc at {cell} is drawn at device resolution "
          f"({mixed} blocks of {s} x {s} pixels are not of one colour)")


def check_empty_board(game, picture):
    s = game.scale
    check(game.stones(picture) == {}, "the board starts empty")
    # Grid: 2 px lines at every 25th pixel from 25 to 525, margin and last strip plain.
    for at in range(MARGIN, MARGIN + BOARD_SIZE * CELL + 1, CELL):
        for along in (30, 280, 520):
            x, y = game.at(at - 1, along)
            ok = all(picture.rgb(x + k, y) == BLACK for k in range(2 * s))
            ok = ok and picture.rgb(x - 1, y) == BOARD and picture.rgb(x + 2 * s, y) == BOARD
            if not ok:
                raise Failure(f"vertical grid line at {at} not {2 * s} device px black "
                              f"at row {along}")
            x, y = game.at(along, at - 1)
            if not all(picture.rgb(x, y + k) == BLACK for k in range(2 * s)):
                raise Failure(f"horizontal grid line at {at} missing at column {along}")
    for x, y in ((5, 5), (540, 540), (530, 300), (300, 530), (12, 300)):
        if picture.rgb(*game.at(x, y)) != BOARD:
            raise Failure(f"margin pixel ({x}, {y}) is {picture.rgb(*game.at(x, y))}")
    print("ok: grid lines 2 px wide at 25..525, plain margins")


def check_client_area(game, picture):
    """The board picture fills exactly the client area: board colour from its first to its
    last pixel, the menu bar right above it."""
    side = game.side
    corners = [(game.left, game.top), (game.left + side - 1, game.top),
               (game.left, game.top + side - 1), (game.left + side - 1, game.top + side - 1)]
    check(all(picture.rgb(x, y) == BOARD for x, y in corners),
          f"the board picture covers the {side} x {side} client area to its corners")
    check(picture.rgb(game.left, game.top - 1) != BOARD, "the menu bar sits right above it")


def menu_background(game, picture):
    return picture.rgb(game.x + game.width - 3, game.y + 2)


def check_text(values, box, text, what, threshold=0.7):
    piece = screen.cut(values, box)
    piece = screen.cut(piece, screen.bounding_box(piece))
    score = screen.text_match(piece, text)
    check(score >= threshold, f"{what} reads '{text}' (match {score:.2f})")


def menu_captions(game, picture):
    """Ink of the menu bar and the boxes of its captions, in bar and in screen pixels."""
    values = screen.ink(picture.crop(game.x, game.y, game.width, game.menu_height))
    boxes = screen.words(values, screen.bounding_box(values), 6 * game.scale)
    return values, boxes, [(left + game.x, top + game.y, right + game.x, bottom + game.y)
                           for left, top, right, bottom in boxes]


def dropdown(game, picture, caption):
    """The open submenu below a caption and where it is: the menu-coloured area reached from
    a point just inside its top left corner (white stones on the board are not part of it)."""
    bg = menu_background(game, picture)
    area = picture.crop(game.x, game.top, 300 * game.scale, 150 * game.scale)
    seed = next(((x, y) for y in range(2, 8 * game.scale) for x in range(2, 8 * game.scale)
                 if area.rgb(caption[0] - game.x + x, y) == bg), None)
    if not seed:
        return None
    seed = (caption[0] - game.x + seed[0], seed[1])
    seen, todo = {seed}, [seed]
    while todo:
        x, y = todo.pop()
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n not in seen and 0 <= n[0] < area.width and 0 <= n[1] < area.height \
                    and area.rgb(*n) == bg:
                seen.add(n)
                todo.append(n)
    l, t = min(x for x, _ in seen), min(y for _, y in seen)
    r, b = max(x for x, _ in seen) + 1, max(y for _, y in seen) + 1
    if r - l < 40 * game.scale or b - t < 15 * game.scale:
        return None
    return area.crop(l, t, r - l, b - t), (game.x + l, game.top + t, r - l, b - t)


def open_menu(game, caption, name):
    l, t, r, b = caption
    xdotool("mousemove", str((l + r) // 2), str((t + b) // 2), "click", "1")
    found = poll(lambda: dropdown(game, shot(name), caption), 5, "the submenu " + name)
    keep(name, name)
    return found


def check_menu_bar(game, bar_shot, what="menu bar caption"):
    """The bar's captions really drawn, in a font that has their characters."""
    values, boxes, _ = menu_captions(game, bar_shot)
    check(len(boxes) == 2, f"two captions on the menu bar ({len(boxes)} found)")
    for box, text in zip(boxes, ("初始化", "关于...")):
        check_text(values, box, text, what)


def box_text(box_window, name, scale):
    """Ink and text lines of a message box: everything above its button row."""
    x, y, w, h = window_geometry(box_window)
    seen = [None]

    def still():
        # Wine paints the box's parts one after another: read it once it holds still.
        area = shot(name).crop(x, y, w, h)
        same = seen[0] is not None and area.data == seen[0].data
        seen[0] = area
        return area if same else None

    area = poll(still, 5, "the message box to be painted")
    keep(name, name)
    values = screen.ink(area)
    rows = screen.runs([any(v > screen.INKED for v in row) for row in values], 2)
    button_top = rows[-1][0] if rows else h
    values = values[:button_top]
    return values, screen.lines(values, 3 * scale), area


def blue_pixels(picture):
    """The information icon's deep blue; the focused button's frame is a lighter one."""
    return sum(1 for y in range(picture.height) for x in range(picture.width)
               if (lambda r, g, b: b > r + 60 and g < 135 and b < 220)(*picture.rgb(x, y)))


# --- The runs ----------------------------------------------------------------------------

kept = {}


def keep(name, as_name):
    """Names a screenshot worth a look; it is kept when GOMOKU_E2E_SHOTS is set."""
    if name != as_name:
        shutil.copy(os.path.join(shots, name + ".ppm"), os.path.join(shots, as_name + ".ppm"))
    kept[as_name] = True


def wait_for_board(game, name):
    check(game.width == game.side and game.height > game.side,
          f"the window is {game.side} px wide with the menu bar above the client area "
          f"({game.width}x{game.height})")
    board = poll(lambda: (lambda p: p if p.rgb(*game.at(5, 5)) == BOARD else None)(
        shot(name)), 20, "the board to be painted")
    keep(name, name)
    print(f"board painted {time.monotonic() - game.started:.2f} s after start")
    return board


def play_a_game(game):
    """The player keeps to the rim, far from the computer's centre block, and makes no
    threat; the computer builds its line and wins. The first clicks also test the mapping:
    a square's own pixels, a right click, the margin left of the grid, a square's corner."""
    mapping = [((37, 37), 1), ((26, 86), 3), ((10, 137), 1), ((99, 49), 1), ((124, 26), 1)]
    moves = [(at, button, cell) for (at, button), cell in zip(mapping, EDGE_MOVES)]
    moves += [(click_point(*cell), 1, cell) for cell in EDGE_MOVES[len(mapping):]]
    before = {}
    for n, ((x, y), button, cell) in enumerate(moves, 1):
        game.click(x, y, button)
        box = []

        last = ["no picture"]

        def answered():
            p = shot(f"move{n}")
            box[:] = game.boxes()
            if box:  # the message covers part of the board; the blink shows it all
                return p, {}
            try:
                s = game.stones(p)
            except Failure as seen:  # perhaps a message box on its way
                last[0] = str(seen)
                return None
            last[0] = f"{len(s)} stones, cell {cell} holds {s.get(cell)}"
            return (p, s) if len(s) == len(before) + 2 and s.get(cell) == BLACK else None

        try:
            picture, now = poll(answered, 10, f"the stones of move {n} at {cell}")
        except Failure as failure:
            raise Failure(f"{failure}: {last[0]}")
        if box:
            keep(f"move{n}", "game-won")
            return box[0]
        new = {c: v for c, v in now.items() if c not in before}
        for c, v in new.items():
            check_disc(game, picture, c, v)
        before = now
        if n == 1:
            keep("move1", "game-first-move")
            check(list(new.values()).count(WHITE) == 1, "the computer answered the first move")
        if n == 3:
            keep(f"move{n}", "game-in-progress")
    raise Failure(f"no winner's message after {len(moves)} moves")


def check_blink(game):
    """Both phases of the blink: the full board, and the board without one line of five."""
    settled_stones(lambda: shot("message-closed"), game.left, game.top, game.scale)
    phases = {}

    def both_phases():
        name = f"blink{len(phases)}"
        p = shot(name)
        s = game.stones(p)
        phases.setdefault(len(s), (p, s, name))
        return len(phases) >= 2

    poll(both_phases, 5, "both phases of the blink")
    (_, full, shown), (hidden, partial, gone_name) = sorted(phases.values(),
                                                            key=lambda v: -len(v[1]))
    gone = sorted(set(full) - set(partial))
    check(len(gone) == 5 and all(full[c] == WHITE for c in gone),
          f"the computer's five blinks: {gone}")
    step = (gone[1][0] - gone[0][0], gone[1][1] - gone[0][1])
    check(all(gone[k] == (gone[0][0] + k * step[0], gone[0][1] + k * step[1]) for k in range(5)),
          "the blinking stones are a line of five")
    shown_picture = next(p for p, s, _ in phases.values() if s == full)
    for c, v in full.items():
        check_disc(game, shown_picture, c, v)
    print(f"ok: solid discs at the centres of all {len(full)} stones")
    for c in gone:
        check_disc(game, hidden, c, BOARD)  # board colour where the stone was
    keep(shown, "blink-shown")
    keep(gone_name, "blink-hidden")


def check_about_and_link(game, record):
    _, _, captions = menu_captions(game, shot("bar"))
    _, (mx, my, mw, mh) = open_menu(game, captions[1], "about-menu")
    xdotool("mousemove", str(mx + mw // 2), str(my + mh // 4), "click", "1")
    about = poll(lambda: xdotool("search", "--onlyvisible", "--name", "^提示$"), 5,
                 "the About box")[0]
    values, found, area = box_text(about, "about-box", game.scale)
    check(blue_pixels(area) > 100, "the About box shows the information icon")
    check(len(found) == 3, f"the About box shows three lines ({len(found)} found)")
    # The icon stands left of the text, apart from it. The Chinese line shows the box's font.
    text_box = screen.words(values, found[0], 12 * game.scale)[-1]
    check_text(values, text_box, ABOUT_FIRST_LINE.strip(), "About line")
    close_message_box(about, "^提示$")

    _, (mx, my, mw, mh) = open_menu(game, captions[1], "about-menu-again")
    xdotool("mousemove", str(mx + mw // 2), str(my + mh * 3 // 4), "click", "1")
    address = poll(lambda: os.path.exists(record) and open(record).read().strip(), 20,
                   "the browser to be asked")
    check(address == WEB_ADDRESS, f"the browser was asked for {address}")


def play_at_96_dpi(opener, record):
    prepare_prefix(96, opener)
    game = Game(1)
    board = wait_for_board(game, "start")
    check_client_area(game, board)
    check_empty_board(game, board)
    check_menu_bar(game, board)
    box = play_a_game(game)
    box_text(box, "winner-message", game.scale)  # kept for a look
    close_message_box(box, TITLE)
    check_blink(game)
    check_about_and_link(game, record)
    game.close()


def face_picture():
    """The 16 px face as the game carries it, from the icon file built beside the program:
    {(x, y): rgb} of its opaque pixels."""
    with open(os.path.join(os.path.dirname(GAME), "face.ico"), "rb") as f:
        ico = f.read()
    for k in range(struct.unpack_from("<H", ico, 4)[0]):
        width, _, _, _, _, bits, _, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * k)
        if width == 16 and bits == 32:
            break
    else:
        raise Failure("face.ico holds no 16 px, 32-bit face")
    # A bitmap: its header, then blue, green, red and alpha, bottom row first.
    start = offset + struct.unpack_from("<I", ico, offset)[0]
    face = {}
    for row in range(16):
        for x in range(16):
            b, g, r, a = ico[start + 4 * (16 * row + x):][:4]
            if a:
                face[(x, 15 - row)] = (r, g, b)
    return face


def check_title_bar_icon():
    """In a Wine desktop, Wine draws the title bar itself: the window shows our face."""
    process = subprocess.Popen(wine("explorer", "/desktop=gomoku-e2e,900x700", GAME),
                               env=wine_env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    processes.append(process)
    face = face_picture()
    green = next(rgb for rgb in face.values() if rgb == (0, 255, 0))

    def face_on_screen():
        p = shot("title-bar")
        hits = [(x, y) for y in range(0, 400) for x in range(0, 900) if p.rgb(x, y) == green]
        return (p, hits) if hits else None

    picture, hits = poll(face_on_screen, 30, "a window with our face in its title bar")
    keep("title-bar", "title-bar")
    # Align the picture's first green pixel with the screen's, then compare every pixel.
    fx, fy = min((y, x) for (x, y), rgb in face.items() if rgb == green)[::-1]
    sx, sy = min((y, x) for x, y in hits)[::-1]
    wrong = [(x, y) for (x, y), rgb in face.items()
             if picture.rgb(sx - fx + x, sy - fy + y) != rgb]
    check(not wrong, f"the title bar shows the 16 px face ({len(face) - len(wrong)} of "
          f"{len(face)} pixels match)")
    stop_wine(wine_env())
    process.wait()


def play_at_192_dpi(opener):
    prepare_prefix(192, opener)
    game = Game(2)
    board = wait_for_board(game, "dpi192")
    check_client_area(game, board)
    check_empty_board(game, board)
    check_menu_bar(game, board, "menu bar caption at 192 dpi")
    # A click lands in the cell under the pointer, and the stones are drawn at device
    # resolution: solid to their edge, no scaled-up blur.
    game.click_cell(7, 11)
    seen = {}

    def replied():
        p = shot("dpi192-move")
        seen.clear()
        seen.update(game.stones(p))
        return (p, dict(seen)) if len(seen) == 2 else None

    try:
        picture, stones = poll(replied, 10, "the reply at 192 dpi")
    except Failure as failure:
        raise Failure(f"{failure}: stones at {sorted(seen)} after a click on (7, 11)")
    check(stones.get((7, 11)) == BLACK, "the click at 192 dpi took the cell under the pointer")
    for c, v in stones.items():
        check_disc(game, picture, c, v)
        check_device_resolution(game, picture, c)
    keep("dpi192-move", "dpi192-game")
    print("ok: discs solid and sharp at 192 dpi")
    game.close()


def main():
    os.makedirs(WORK, exist_ok=True)
    record = os.path.join(WORK, "opened-address")
    opener = os.path.join(WORK, "record-address")
    with open(opener, "w") as f:
        f.write(f'#!/bin/sh\nprintf "%s\\n" "$1" > "{record}"\n')
    os.chmod(opener, 0o755)
    if os.path.exists(record):
        os.remove(record)
    start_x()
    play_at_96_dpi(opener, record)
    check_title_bar_icon()
    play_at_192_dpi(opener)


run_test(main, shots, "gomoku-wine-e2e-failure", processes, kept,
         lambda: stop_wine(wine_env()))
