"""The combination list read through AT-SPI on a real display, as a screen reader reads it: every
line of the page, and the next page after the user paged down."""

import os
import struct
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import DesktopTest, wait_for  # noqa: E402

try:
    import pyatspi
except ImportError:  # the test says why it is skipped
    pyatspi = None


def column_record(balls):
    return struct.pack("<i6h", 529, *balls)


def find(node, predicate, depth=0):
    if node is None or depth > 12:
        return None
    if predicate(node):
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), predicate, depth + 1)
        if found is not None:
            return found
    return None


@unittest.skipIf(pyatspi is None, "python3-pyatspi is needed")
@unittest.skipUnless(os.environ.get("DBUS_SESSION_BUS_ADDRESS"), "a session bus is needed")
class ScreenReader(DesktopTest):

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "velokran":
                return app
        return None

    def page_lines(self):
        app = self.application()
        if app is None:
            return []
        page = find(app, lambda n: n.getRole() == pyatspi.ROLE_LIST and
                    n.name.startswith("Kombinasyon Listesi"))
        if page is None:
            return []
        return [page.getChildAtIndex(i).name for i in range(page.childCount)]

    def test_a_list_page_is_read_line_by_line_and_again_after_paging(self):
        program = self.start_program(env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        records = [column_record([5, 12, 17, 23, 38, 41])]
        records += [column_record([n % 40 + k for k in range(1, 7)]) for n in range(2, 31)]
        with open(program.path("VELOKRAN.LST"), "wb") as f:
            f.write(b"".join(records))
        main = program.start()
        self.display.key(main, "F12")
        viewer = self.display.wait_window("Kombinasyon Listesi - Sayfa 1")

        first = wait_for(lambda: [l for l in self.page_lines() if l.startswith("Kolon")],
                         timeout=20, what="the page through AT-SPI")
        self.assertEqual(first[0], "Kolon - 1 : 5 12 17 23 38 41 [ 136 ]")
        self.assertEqual(len(first), 25)
        self.assertEqual(first[24][:13], "Kolon - 25 : ")

        self.display.key(viewer, "Next")
        self.display.wait_window("Kombinasyon Listesi - Sayfa 2")
        second = wait_for(lambda: [l for l in self.page_lines() if l.startswith("Kolon - 26")],
                          timeout=20, what="the second page through AT-SPI")
        self.assertEqual(second[0], "Kolon - 26 : 27 28 29 30 31 32 [ 177 ]")
        self.display.key(viewer, "Escape")
        self.display.key(main, "Escape")
        self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
