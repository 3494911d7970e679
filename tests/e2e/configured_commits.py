"""Reads a game's WAYLAND_DEBUG trace and checks the promise a toplevel makes when it
acknowledges a configure that gives it a size (weston gives one only for maximised and full
screen): from the commit that applies that acknowledgement until the commit that applies one
for the normal state (size 0 x 0), every commit declares exactly the configured size as its
window geometry (set_window_geometry; the surface's size when none was declared). That is
what weston holds a maximised or full-screen window to.

Its buffer is only counted: Qt 6.4 acknowledges a configure that came in while it painted a
frame at the end of that painting, then commits the frame, so once in a while the first
commit after the acknowledgement still shows the old picture under the new geometry.

  configured_commits.py TRACE [--late-callback MS]

With --late-callback the trace must also hold a frame callback answered at least MS late,
proof that the compositor was stopped while a frame was on its way.
Prints a summary line; exits 1 at the first broken promise, naming the trace line.
"""
import argparse
import re
import sys

LINE = re.compile(r"^\[\s*(\d+\.\d+)\]\s+(->\s+)?(\w+)@(\d+)\.(\w+)\((.*)\)\s*$")


def numbers(args):
    return [int(n) for n in re.findall(r"-?\d+", args)]


def new_id(args, interface):
    found = re.search(rf"new id {interface}@(\d+)", args)
    return int(found.group(1)) if found else None


class Toplevel:
    def __init__(self, surface):
        self.surface = surface          # its wl_surface
        self.sent_sizes = {}            # configure serial -> size the compositor sent
        self.next_size = None           # size of the xdg_toplevel.configure awaiting its serial
        self.acked = None               # size acknowledged, applied at the next commit
        self.size = (0, 0)              # size in force since the last commit
        self.declared = None            # window geometry set, applied at the next commit
        self.geometry = None            # window geometry in force


def check(lines, late_ms):
    toplevels = {}       # xdg_surface id -> Toplevel
    roles = {}           # xdg_toplevel id -> xdg_surface id
    pending_xdg = {}     # xdg_surface id -> wl_surface id, before its role is known
    buffers = {}         # wl_buffer id -> (width, height)
    attached = {}        # wl_surface id -> buffer attached, applied at the next commit
    shown = {}           # wl_surface id -> buffer in force
    scales = {}          # wl_surface id -> buffer scale
    frames = {}          # wl_callback id -> time the frame was asked for
    sized_commits = 0
    old_frames = 0
    latest = 0.0
    for number, text in enumerate(lines, 1):
        m = LINE.match(text)
        if not m:
            continue
        time, request, interface, oid, message, args = (
            float(m.group(1)), bool(m.group(2)), m.group(3), int(m.group(4)), m.group(5),
            m.group(6))
        if request and interface == "xdg_wm_base" and message == "get_xdg_surface":
            xdg = new_id(args, "xdg_surface")
            pending_xdg[xdg] = numbers(args.split("wl_surface@")[1])[0]
            toplevels.pop(xdg, None)
        elif request and interface == "xdg_surface" and message == "destroy":
            toplevels.pop(oid, None)  # its ids may come back for another window
        elif request and interface == "xdg_surface" and message == "get_toplevel":
            roles[new_id(args, "xdg_toplevel")] = oid
            toplevels[oid] = Toplevel(pending_xdg[oid])
        elif not request and interface == "xdg_toplevel" and message == "configure":
            if oid in roles and roles[oid] in toplevels:
                width, height = numbers(args)[:2]
                toplevels[roles[oid]].next_size = (width, height)
        elif not request and interface == "xdg_surface" and message == "configure":
            if oid in toplevels:
                top = toplevels[oid]
                top.sent_sizes[numbers(args)[0]] = top.next_size or (0, 0)
        elif request and interface == "xdg_surface" and message == "ack_configure":
            if oid in toplevels:
                top = toplevels[oid]
                top.acked = top.sent_sizes.get(numbers(args)[0], (0, 0))
        elif request and interface == "xdg_surface" and message == "set_window_geometry":
            if oid in toplevels:
                toplevels[oid].declared = tuple(numbers(args))
        elif request and interface == "wl_shm_pool" and message == "create_buffer":
            values = numbers(args.split(",", 1)[1])
            buffers[new_id(args, "wl_buffer")] = (values[1], values[2])
        elif request and interface == "wl_surface" and message == "attach":
            found = re.search(r"wl_buffer@(\d+)", args)
            attached[oid] = int(found.group(1)) if found else None
        elif request and interface == "wl_surface" and message == "set_buffer_scale":
            scales[oid] = numbers(args)[0]
        elif request and interface == "wl_surface" and message == "frame":
            frames[new_id(args, "wl_callback")] = time
        elif not request and interface == "wl_callback" and message == "done":
            asked = frames.pop(oid, None)
            if asked is not None:
                latest = max(latest, time - asked)
        elif request and interface == "wl_surface" and message == "commit":
            if oid in attached:
                shown[oid] = attached.pop(oid)
            for top in toplevels.values():
                if top.surface != oid:
                    continue
                if top.acked is not None:
                    top.size, top.acked = top.acked, None
                if top.declared is not None:
                    top.geometry, top.declared = top.declared, None
                if top.size == (0, 0):
                    continue
                scale = scales.get(oid, 1)
                width, height = buffers.get(shown.get(oid), (0, 0))
                surface = (width // scale, height // scale)
                declared = surface if top.geometry is None else top.geometry[2:]
                if declared != top.size:
                    return (f"line {number}: commit with window geometry {declared[0]} x "
                            f"{declared[1]} and buffer {surface[0]} x {surface[1]} while "
                            f"{top.size[0]} x {top.size[1]} is configured")
                if surface[0] < top.size[0] or surface[1] < top.size[1]:
                    old_frames += 1
                sized_commits += 1
        elif not request and interface == "wl_display" and message == "error":
            return f"line {number}: protocol error {args}"
    if sized_commits == 0:
        return "no commit at a configured size: the maximise or full screen never took effect"
    if late_ms is not None and latest < late_ms:
        return (f"the latest frame callback came {latest:.0f} ms after it was asked for: "
                f"the compositor was not stopped with a frame on its way")
    print(f"{sized_commits} commits at the configured size ({old_frames} of them with a "
          f"frame painted before the acknowledgement); latest frame callback {latest:.0f} ms")
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("trace")
    parser.add_argument("--late-callback", type=float, metavar="MS")
    options = parser.parse_args()
    with open(options.trace, encoding="utf-8", errors="replace") as trace:
        problem = check(trace.read().splitlines(), options.late_callback)
    if problem:
        print(f"FAIL: {problem}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
