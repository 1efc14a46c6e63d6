"""A guarantee system built from the Araçlar menu on a real display: 12 typed numbers, 3 if 3,
the search run with the keys, the system written as the combination list, and every triple of
the 12 numbers found in one of the list's columns."""

import itertools
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import DesktopTest, wait_for  # noqa: E402


class WheelSession(DesktopTest):

    def test_build_a_system_and_write_it_as_the_list(self):
        d = self.display
        program = self.start_program()
        main = program.start()
        d.key(main, "alt+a", "g")
        wheel = d.wait_window("^Garanti Sistemi – Sayısal Loto 6/49$", besides=[main])
        d.key(wheel, "alt+y", "Tab")
        d.type(wheel, "1 2 3 4 5 6 7 8 9 10 11 12")
        d.key(wheel, "alt+s", "ctrl+a")
        d.type(wheel, "2")
        d.key(wheel, "alt+o")
        # The window answers while it searches: the list is written only after the search ends,
        # so the first key to write may come too early and is simply repeated.
        box = None
        for _ in range(20):
            d.key(wheel, "alt+l")
            try:
                box = d.wait_window("^ VELOKRAN 2005 Kelvorenta$", timeout=1.0, besides=[main])
                break
            except AssertionError:
                pass
        self.assertIsNotNone(box, "the system was never written")
        d.key(box, "Return")
        d.wait_gone(box)
        data = wait_for(lambda: os.path.exists(program.path("VELOKRAN.LST")) and
                        program.read("VELOKRAN.LST"), what="the list")
        columns = [set(struct.unpack_from("<i6h", data, 16 * i)[1:]) for i in range(len(data) // 16)]
        self.assertTrue(14 <= len(columns) <= 18, len(columns))
        for triple in itertools.combinations(range(1, 13), 3):
            self.assertTrue(any(set(triple) <= c for c in columns), triple)
        d.key(wheel, "alt+k")
        d.wait_gone(wheel)


if __name__ == "__main__":
    unittest.main()
