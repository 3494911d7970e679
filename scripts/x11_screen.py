"""Reading pixels straight off an X server through Xlib, for the measurement scripts: fast
enough to poll every few milliseconds, which running an external screenshot tool is not."""
import ctypes
import ctypes.util
import os
import subprocess
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

ZPIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


def free_display(first):
    """The first display number from `first` on that no server holds."""
    for n in range(first, first + 200):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return f":{n}"
    raise SystemExit("no free display")


def pixels(dpy, root, x, y, w, h, points):
    """The (r, g, b) of each point, given relative to the rectangle (x, y, w, h)."""
    img = x11.XGetImage(dpy, root, x, y, w, h, ALL_PLANES, ZPIXMAP)
    out = []
    for px, py in points:
        v = x11.XGetPixel(img, px, py)
        out.append(((v >> 16) & 255, (v >> 8) & 255, v & 255))
    x11.XDestroyImage(img)
    return out


def pixel(dpy, root, x, y):
    return pixels(dpy, root, x, y, 1, 1, [(0, 0)])[0]


def start_xvfb(first, width, height):
    """A private Xvfb on the first free display from `first`, and an open connection to it:
    (server process, display name, Xlib display, root window)."""
    display = free_display(first)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{width}x{height}x24",
                             "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
    for _ in range(100):
        dpy = x11.XOpenDisplay(display.encode())
        if dpy:
            return xvfb, display, dpy, x11.XDefaultRootWindow(dpy)
        time.sleep(0.05)
    xvfb.terminate()
    raise SystemExit(f"Xvfb did not start on {display}")


def launch_until_painted(command, env, painted, timeout):
    """Starts `command` and waits until `painted()` holds: (the process, milliseconds)."""
    t0 = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    while not painted():
        if time.monotonic() - t0 > timeout:
            raise SystemExit("the board was never painted")
        time.sleep(0.002)
    return process, (time.monotonic() - t0) * 1000
