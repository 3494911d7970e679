"""Reading what the X server shows: screenshots as pixel arrays, and text found on them
compared against the same text rendered here in the same font."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from test_tools import Picture  # noqa: E402

TEXT_FONT = "WenQuanYi Micro Hei"
INKED = 0.25  # ink above this counts when finding lines and words


def font_file():
    return subprocess.run(["fc-match", "-f", "%{file}", TEXT_FONT], check=True,
                          capture_output=True, text=True).stdout


def ink(picture):
    """How dark each pixel is, 0..1, counting only greys: text is black or grey on a light
    ground, while icons, the highlight and the board are coloured."""
    def of(rgb):
        return (255 - sum(rgb) / 3) / 255 if max(rgb) - min(rgb) < 40 else 0.0
    return [[of(picture.rgb(x, y)) for x in range(picture.width)] for y in range(picture.height)]


def runs(flags, min_gap):
    """Index ranges [start, end) where flags are set, joining gaps shorter than min_gap."""
    found = []
    for i, on in enumerate(flags):
        if not on:
            continue
        if found and i - found[-1][1] < min_gap:
            found[-1][1] = i + 1
        else:
            found.append([i, i + 1])
    return [tuple(r) for r in found]


def bounding_box(values):
    rows = [y for y, row in enumerate(values) if any(v > INKED for v in row)]
    if not rows:
        return None
    cols = [x for x in range(len(values[0])) if any(row[x] > INKED for row in values)]
    return cols[0], rows[0], cols[-1] + 1, rows[-1] + 1


def cut(values, box):
    l, t, r, b = box
    return [row[l:r] for row in values[t:b]]


def lines(values, gap):
    """Ink boxes of the lines of text, top to bottom."""
    found = []
    for top, bottom in runs([any(v > INKED for v in row) for row in values], gap):
        l, t, r, b = bounding_box(values[top:bottom])
        found.append((l, top + t, r, top + b))
    return found


def words(values, box, gap):
    """Ink boxes of the runs of text within a line, left to right."""
    l, t, r, b = box
    band = cut(values, box)
    columns = [any(row[x] > INKED for row in band) for x in range(r - l)]
    return [(l + a, t, l + z, b) for a, z in runs(columns, gap)]


def rendered(text, pixel_size):
    """The text in the test font at an em of pixel_size pixels, cut to its ink."""
    values = ink(Picture.read(["-background", "white", "-fill", "black", "-font", font_file(),
                               "-pointsize", str(pixel_size), "label:" + text]))
    box = bounding_box(values)
    return cut(values, box) if box else [[0.0]]


def blur(a):
    h, w = len(a), len(a[0])
    return [[sum(a[j][i] for j in range(max(0, y - 1), min(h, y + 2))
                 for i in range(max(0, x - 1), min(w, x + 2))) / 9 for x in range(w)]
            for y in range(h)]


def resample(a, width, height):
    """Area-averaged resampling, so strokes keep their weight."""
    h, w = len(a), len(a[0])
    out = []
    for y in range(height):
        y0, y1 = int(y * h / height), max(int(y * h / height) + 1, -(-(y + 1) * h // height))
        row = []
        for x in range(width):
            x0, x1 = int(x * w / width), max(int(x * w / width) + 1, -(-(x + 1) * w // width))
            cells = [a[j][i] for j in range(y0, min(h, y1)) for i in range(x0, min(w, x1))]
            row.append(sum(cells) / len(cells))
        out.append(row)
    return out


def similarity(a, b):
    """Pearson correlation of two equally sized ink arrays: 1 for the same picture."""
    xs = [v for row in a for v in row]
    ys = [v for row in b for v in row]
    n = len(xs)
    mx, my = sum(xs) / n, sum(ys) / n
    cov = sum((x - mx) * (y - my) for x, y in zip(xs, ys))
    vx = sum((x - mx) ** 2 for x in xs)
    vy = sum((y - my) ** 2 for y in ys)
    return cov / (vx * vy) ** 0.5 if vx and vy else 0.0


def text_match(values, text):
    """How well ink cut to its extent matches the text rendered in the test font: the best
    correlation, blurred by a pixel to forgive hinting, over the em sizes whose rendering
    has about the same extent. Empty boxes in place of glyphs, or another text, score low."""
    h, w = len(values), len(values[0])
    best = 0.0
    # A CJK glyph's ink is nearly its em; Latin text's is less.
    for size in range(max(6, h - 2), int(h * 1.45) + 3):
        ref = rendered(text, size)
        if abs(len(ref[0]) - w) > max(3, w // 8) or abs(len(ref) - h) > max(3, h // 5):
            continue
        best = max(best, similarity(blur(values), blur(resample(ref, w, h))))
    return best
