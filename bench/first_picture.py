"""Starts a program and times how long it takes to show its first picture.

  first_picture.py NAME_REGEX COMMAND [ARGS...]

Polls the X display (DISPLAY) for a top-level window whose name matches
NAME_REGEX, and grabs it until any pixel is not black. Prints
"PID MILLISECONDS" (exec to that picture) and leaves the program running.
"""

import ctypes
import ctypes.util
import re
import subprocess
import sys
import time


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x = ctypes.CDLL(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                         ctypes.POINTER(ctypes.c_uint)]
x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                   ctypes.POINTER(XWindowAttributes)]
x.XGetImage.restype = ctypes.POINTER(XImage)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XFree.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, event: 0)
x.XSetErrorHandler(ignore_errors)
ZPIXMAP = 2
IS_VIEWABLE = 2


def windows(display, window):
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children = ctypes.POINTER(ctypes.c_ulong)()
    count = ctypes.c_uint()
    if not x.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                        ctypes.byref(children), ctypes.byref(count)):
        return []
    found = [children[i] for i in range(count.value)]
    if children:
        x.XFree(children)
    return found


def named(display, window, pattern):
    name = ctypes.c_char_p()
    if x.XFetchName(display, window, ctypes.byref(name)) and name.value:
        return pattern.search(name.value.decode(errors="replace")) is not None
    return False


def shows_something(display, window):
    attrs = XWindowAttributes()
    if not x.XGetWindowAttributes(display, window, ctypes.byref(attrs)):
        return False
    if attrs.map_state != IS_VIEWABLE or attrs.width <= 0:
        return False
    image = x.XGetImage(display, window, 0, 0, attrs.width, attrs.height, 0xFFFFFFFF, ZPIXMAP)
    if not image:
        return False
    img = image.contents
    size = img.bytes_per_line * img.height
    data = ctypes.string_at(img.data, size)
    x.XFree(img.data)
    x.XFree(image)
    if img.bits_per_pixel == 32:  # blue, green, red and a pad byte
        return any(data[i::4].count(0) != size // 4 for i in range(3))
    return data.count(0) != size


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    pattern = re.compile(sys.argv[1])
    display = x.XOpenDisplay(None)
    if not display:
        raise SystemExit("first_picture.py: no X display")
    root = x.XDefaultRootWindow(display)
    start = time.monotonic()
    child = subprocess.Popen(sys.argv[2:], stdout=sys.stderr)
    # A program may map a window and replace it at once: look at every one.
    while time.monotonic() - start < 20:
        if child.poll() is not None:
            raise SystemExit(f"first_picture.py: {sys.argv[2]} ended with {child.returncode}")
        for w in windows(display, root):
            if named(display, w, pattern) and shows_something(display, w):
                print(child.pid, round((time.monotonic() - start) * 1000.0, 1), flush=True)
                return
        time.sleep(0.001)
    print(child.pid, "none", flush=True)


main()
