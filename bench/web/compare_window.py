#!/usr/bin/python3
"""Puts the page's screenshot beside the desktop window's and measures, for
each control's box of the window's table, how far the two differ: the share
of the box's pixels that differ by more than a small tolerance, and the best
shift (up to 3 px each way) that lines the box's content up.
    compare_window.py DESKTOP.png PAGE.png SIDE_BY_SIDE.png [SCALE [DRIVER [LIMIT]]]
Exits with status 1 when a control's content lines up only more than
LIMIT pixels (by default SCALE: one pixel of the window's table) away from
its place in the desktop's picture.
Needs imagemagick and the native page driver (for the window's table)."""
import json
import subprocess
import sys


def pixels(path):
    out = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                          check=True).stdout.split()
    return int(size[0]), int(size[1]), out


def at(image, x, y):
    w, h, data = image
    if not (0 <= x < w and 0 <= y < h):
        return None
    i = 3 * (y * w + x)
    return data[i:i + 3]


def differing(a, b, box, dx, dy, scale):
    """The share of the box's pixels that differ, shifted by (dx, dy) device
    pixels in the page's picture; at scale 2 every other pixel each way is
    looked at, as many as at scale 1, while the shifts stay whole pixels."""
    x0, y0, w, h = (v * scale for v in box)
    count = total = 0
    for y in range(y0, y0 + h, scale):
        for x in range(x0, x0 + w, scale):
            p, q = at(a, x, y), at(b, x + dx, y + dy)
            if p is None or q is None:
                continue
            total += 1
            if max(abs(p[k] - q[k]) for k in range(3)) > 48:
                count += 1
    return count / total if total else 0.0


def absolute_boxes(layout):
    origin = {None: (0, 0)}
    boxes = []
    for c in layout["controls"]:
        ox, oy = origin[c["parent"]]
        left, top, width, height = c["box"]
        origin[c["name"]] = (ox + left, oy + top)
        if c["visible"]:
            boxes.append((c["name"], (ox + left, oy + top, width, height)))
    return boxes


def main(desktop, page, side_by_side, scale="1", driver="build/web-native/trumbel_page_driver",
         limit=None):
    scale = int(scale)
    limit = int(limit) if limit else scale
    layout = json.loads(subprocess.run([driver, "--layout"], capture_output=True, text=True,
                                       check=True).stdout)
    a, b = pixels(desktop), pixels(page)
    print("%-14s %9s %9s %s" % ("control", "differing", "best", "shift"))
    misplaced = []
    for name, box in absolute_boxes(layout):
        plain = differing(a, b, box, 0, 0, scale)
        best = min(((differing(a, b, box, dx, dy, scale), dx, dy)
                    for dx in range(-3, 4) for dy in range(-3, 4)),
                   key=lambda t: (round(t[0], 4), abs(t[1]) + abs(t[2])))
        print("%-14s %8.1f%% %8.1f%% (%+d,%+d)" % (name, 100 * plain, 100 * best[0], best[1], best[2]))
        # One pixel of the table is SCALE pixels of the picture.
        if max(abs(best[1]), abs(best[2])) > limit:
            misplaced.append(name)
    subprocess.run(["convert", desktop, page, "-background", "white", "-splice", "8x0", "+append",
                    side_by_side], check=True)
    if misplaced:
        print("more than %d px away from the desktop's place: %s" % (limit, ", ".join(misplaced)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
