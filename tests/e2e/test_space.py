"""The column space on a real display: the Araçlar menu opens "Sistem ve Filtreler", the unwanted
numbers typed leave ten balls, the count follows the typing, and "Tümünü Listeye Yaz" writes the
210 columns left as the list in ascending order. On 6 of 90 the ten balls are marked on the game's
own grid of numbers, and the columns go to the game's own list."""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import DesktopTest, wait_for  # noqa: E402

SYSTEM = "^Sistem ve Filtreler – Sayısal Loto 6/49$"


def records(data):
    return [struct.unpack_from("<i6h", data, 16 * i) for i in range(len(data) // 16)]


class SystemWindow(DesktopTest):

    def test_filter_and_write_every_column_left(self):
        program = self.start_program()
        main = program.start()
        self.display.key(main, "alt+a")
        self.display.key(main, "f")
        window = self.display.wait_window(SYSTEM, besides=[main])
        # The first field, the unwanted numbers, has the focus: leave 40..49.
        self.display.type(window, ",".join(str(b) for b in range(1, 40)))
        self.display.key(window, "alt+y")  # "Tümünü Listeye Yaz"
        box = self.display.wait_window("^VELOKRAN 2005$", besides=[main, window], timeout=30)
        self.display.key(box, "Return")
        self.display.wait_gone(box)
        written = wait_for(lambda: os.path.exists(program.path("VELOKRAN.LST")) and
                           records(program.read("VELOKRAN.LST")), what="the list")
        self.assertEqual(len(written), 210)
        self.assertEqual(written[0], (1, 40, 41, 42, 43, 44, 45))
        self.assertEqual(written[-1], (210, 44, 45, 46, 47, 48, 49))
        self.assertEqual([r[0] for r in written], list(range(1, 211)))
        self.display.key(window, "Escape")
        self.display.wait_gone(window)

    def test_a_game_of_ninety_numbers_writes_its_own_list(self):
        program = self.start_program()
        main = program.start()
        game = "Çılgın Sayısal Loto 6/90"  # the third game of "Oyun"
        self.display.key(main, "alt+a", "o", "Down", "Down", "Return")
        wait_for(lambda: os.path.exists(program.path("VELOKRAN.OYN")) and
                 f"secili={game}\n" in program.read("VELOKRAN.OYN").decode(), what="the game")
        self.display.key(main, "alt+a", "f")
        window = self.display.wait_window(f"^Sistem ve Filtreler – {game}$", besides=[main])
        # The grid has the focus: 90 down to 81 into the bag.
        self.display.key(window, "End", *["space", "Left"] * 10)
        self.display.key(window, "alt+y")  # "Tümünü Listeye Yaz"
        box = self.display.wait_window("^VELOKRAN 2005$", besides=[main, window], timeout=30)
        self.display.key(box, "Return")
        self.display.wait_gone(box)
        header, size = 64, 6
        data = wait_for(lambda: os.path.exists(program.path("VKCILGIN.LST")) and
                        len(program.read("VKCILGIN.LST")) == header + 210 * size and
                        program.read("VKCILGIN.LST"), what="the game's list")
        written = [tuple(data[header + size * i:header + size * (i + 1)]) for i in range(210)]
        self.assertEqual(written[0], (81, 82, 83, 84, 85, 86))
        self.assertEqual(written[-1], (85, 86, 87, 88, 89, 90))
        self.assertEqual(len(set(written)), 210)
        self.assertFalse(os.path.exists(program.path("VELOKRAN.LST")))
        self.display.key(window, "Escape")
        self.display.wait_gone(window)


if __name__ == "__main__":
    unittest.main()
