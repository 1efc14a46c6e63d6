"""The main window on a real display, worked only through keys and the mouse."""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import DesktopTest, wait_for  # noqa: E402



class MainWindow(DesktopTest):

    def setUp(self):
        self.program = self.start_program()
        self.main = self.program.start()

    def test_draw_save_and_end_with_esc(self):
        d = self.display
        d.key(self.main, "Return")  # Kolon is the default button
        d.key(self.main, "F1")
        wait_for(lambda: os.path.exists(self.program.path("VELOKRAN.RND")), what="VELOKRAN.RND")
        record = self.program.read("VELOKRAN.RND")
        self.assertEqual(len(record), 16)
        mark, *balls = struct.unpack("<i6h", record)
        self.assertEqual(mark, 0)
        self.assertEqual(balls, sorted(set(balls)))
        self.assertTrue(all(1 <= b <= 49 for b in balls))
        self.assertEqual(d.title(self.main), " VELOKRAN.RND Kayıt No= 1")
        d.key(self.main, "F1")
        wait_for(lambda: len(self.program.read("VELOKRAN.RND")) == 32, what="a second record")
        d.key(self.main, "Escape")
        self.assertEqual(self.program.wait_exit(), 0)
        self.assertFalse(os.path.exists(self.program.path("VK2005.CFG")))


if __name__ == "__main__":
    unittest.main()
