"""Every window of the "Araçlar" menu on a laptop's 1366×768 screen under a window manager, and on
a 2732×1536 screen at scale 2: each opens with its whole frame on the screen, and every button it
shows lies inside it (read through AT-SPI where a session bus and pyatspi are at hand)."""

import os
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import (ManagedDesktopTest, accessible_window, descendants,  # noqa: E402
                     have_reader, pyatspi, wait_for)

# The menu's mnemonic of each window (as xdotool names the key) and its title.
TOOLS = [
    ("ccedilla", "Çekiliş Sonuçları – Sayısal Loto 6/49"),
    ("k", "Kolon Kontrolü – Sayısal Loto 6/49"),
    ("s", "İstatistikler – Sayısal Loto 6/49"),
    ("f", "Sistem ve Filtreler – Sayısal Loto 6/49"),
    ("g", "Garanti Sistemi – Sayısal Loto 6/49"),
    ("d", "Sistemi Doğrula – Sayısal Loto 6/49"),
    ("y", "Listeyi Yazdır"),
    ("a", "Listeyi Dışa Aktar"),
    ("Iabovedot", "Listeye İçe Aktar"),
    ("u", "Kuponlarım"),
]


def frame_of(display, window):
    """The window's frame as the window manager drew it: x, y, width, height."""
    out = display.xdotool("getwindowgeometry", window)  # makes sure the window is mapped
    del out
    info = subprocess.run(["xwininfo", "-frame", "-id", str(window)], env=display.env,
                          capture_output=True, text=True, timeout=20).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    x, y = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
    width, height = int(values["Width"]), int(values["Height"])
    # openbox reparents the window, and xwininfo then tells the window's own place: the borders
    # and the title bar the manager drew around it are in _NET_FRAME_EXTENTS.
    extents = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], env=display.env,
                             capture_output=True, text=True, timeout=20).stdout
    _, _, numbers = extents.partition("=")
    if numbers.strip():
        left, right, top, bottom = (int(n) for n in numbers.split(","))
        if (x, y) == client_origin(display, window):
            x, y = x - left, y - top
            width, height = width + left + right, height + top + bottom
    return x, y, width, height


def client_origin(display, window):
    """Where the window's own area starts on the screen."""
    info = subprocess.run(["xwininfo", "-id", str(window)], env=display.env,
                          capture_output=True, text=True, timeout=20).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])


@unittest.skipUnless(all(shutil.which(t) for t in ("openbox", "xwininfo", "setxkbmap")),
                     "openbox, xwininfo and setxkbmap are needed")
class ToolWindowsFit(ManagedDesktopTest):
    size = "1366x768"
    scale = None

    def screen(self):
        width, height = self.size.split("x")
        return int(width), int(height)

    def buttons(self, title, pid):
        """The extents of the buttons the window shows, or None without AT-SPI."""
        if not have_reader():
            return None
        frame = accessible_window(pid, title)
        if frame is None:
            return []
        found = []
        for node in descendants(frame):
            if (node.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                    node.getState().contains(pyatspi.STATE_SHOWING)):
                box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                # Qt tells AT-SPI its extents before the scale; the frame is in pixels.
                k = int(self.scale or 1)
                found.append((node.name, box.x * k, box.y * k, box.width * k, box.height * k))
        return found

    def test_every_tool_window_opens_on_the_screen_with_its_buttons_in_view(self):
        env = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        if self.scale:
            env["QT_SCALE_FACTOR"] = self.scale
        program = self.start_program(env=env)
        main = program.start()
        time.sleep(1.0)  # a key sent while the window manager still maps the window is lost
        screen_width, screen_height = self.screen()
        # Each window twice: centred over the main window, then where it was left.
        for key, title in TOOLS + TOOLS:
            with self.subTest(title):
                self.display.key(main, "alt+a", key)
                window = self.display.wait_window(f"^{title}$", besides=[main], timeout=30)
                time.sleep(0.5)  # the window manager places the frame
                x, y, width, height = frame_of(self.display, window)
                self.assertGreaterEqual(x, 0, title)
                self.assertGreaterEqual(y, 0, title)
                self.assertLessEqual(x + width, screen_width, title)
                self.assertLessEqual(y + height, screen_height, title)
                pid = program.process.pid
                buttons = self.buttons(title, pid)
                if buttons is not None:
                    buttons = wait_for(lambda: self.buttons(title, pid), timeout=20,
                                       what=f"the buttons of {title}")
                    for name, bx, by, bw, bh in buttons:
                        self.assertTrue(x <= bx and bx + bw <= x + width and
                                        y <= by and by + bh <= y + height,
                                        f"{title}: {name!r} at {bx},{by} {bw}x{bh} lies outside "
                                        f"{x},{y} {width}x{height}")
                self.display.key(window, "Escape")
                self.display.wait_gone(window)
        self.display.key(main, "Escape")
        self.assertEqual(program.wait_exit(), 0)


class ToolWindowsFitAtScaleTwo(ToolWindowsFit):
    size = "2732x1536"
    scale = "2"


if __name__ == "__main__":
    unittest.main()
