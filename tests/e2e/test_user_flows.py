"""A user's session on a real display: every window opened from its function key, questions
answered with Evet (Enter) and Hayır (Esc), a list generated, filtered and written out, a banko
selection respected by the draw, and both ways of ending the program."""

import os
import struct
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import EXECUTABLE, DesktopTest, Program, wait_for  # noqa: E402

MAIN = "^ VELOKRAN 2005 Kelvorenta$"
ADDRESS = "http://www.kelvorenta.example/velokran"


def records(data):
    return [struct.unpack_from("<i6h", data, 16 * i) for i in range(len(data) // 16)]


class UserSession(DesktopTest):

    def setUp(self):
        self.program = self.start_program()
        self.main = self.program.start()
        self.windows_open = []

    def key(self, window, *keys):
        self.display.key(window, *keys)

    def answer(self, title, key="Return"):
        """Answers the message box with this title (a regular expression)."""
        box = self.display.wait_window(title, besides=self.open_windows())
        self.key(box, key)
        self.display.wait_gone(box)

    def open_windows(self):
        return [self.main] + list(self.windows_open)

    def open(self, key, title, opener=None):
        self.key(opener or self.main, key)
        window = self.display.wait_window(title, besides=self.open_windows())
        self.windows_open.append(window)
        return window

    def close(self, window, title=None):
        self.key(window, "Escape")
        self.display.wait_gone(window)
        self.windows_open.remove(window)

    def test_every_window_opens_from_its_key(self):
        self.key(self.main, "Return", "F1")
        wait_for(lambda: os.path.exists(self.program.path("VELOKRAN.RND")), what="a saved column")
        for key, title in [("F2", "^ Rastgele Kolon Listesi - Sayfa 1  \\[ F10= Yardım \\]$"),
                           ("F5", "^6/49 Top Seçme Tablosu$"),
                           ("F7", "^Banko$"),
                           ("F9", "^" + ADDRESS),
                           ("F11", "^6/49 Rastgele Kolon Üreteci$")]:
            window = self.open(key, title)
            self.close(window, title)
        self.key(self.main, "F10")
        self.answer("^ VELOKRAN 2005 Kelvorenta  \\[26.9.2005\\]$")
        # No list yet: the viewer says so and closes.
        self.key(self.main, "F12")
        self.answer("^ VELOKRAN 2005 Kelvorenta$|^VELOKRAN 2005$")

    def test_delete_question_answered_no_then_yes(self):
        self.key(self.main, "Return", "F1")
        wait_for(lambda: os.path.exists(self.program.path("VELOKRAN.RND")), what="a saved column")
        self.key(self.main, "F4")
        self.answer(MAIN, "Escape")  # Hayır
        self.assertTrue(os.path.exists(self.program.path("VELOKRAN.RND")))
        self.key(self.main, "F4")
        self.answer(MAIN)  # Evet
        self.answer("^VELOKRAN 2005$")  # "VELOKRAN.RND dosyası silindi."
        self.assertFalse(os.path.exists(self.program.path("VELOKRAN.RND")))

    def test_generate_filter_and_write_a_range(self):
        generator = self.open("F11", "^6/49 Rastgele Kolon Üreteci$")
        self.key(generator, "ctrl+a")
        self.display.type(generator, "100")
        self.key(generator, "F1")
        self.answer(MAIN)  # " 100 kolon 'VELOKRAN.LST' dosyasına kayıtlandı."
        self.display.wait_gone(generator)
        self.windows_open.remove(generator)
        listed = records(self.program.read("VELOKRAN.LST"))
        self.assertEqual([r[0] for r in listed], list(range(1, 101)))
        for r in listed:
            self.assertEqual(list(r[1:]), sorted(set(r[1:])))

        viewer = self.open("F12", "^ Kombinasyon Listesi - Sayfa 1  \\[ F10= Yardım \\]$")
        self.key(viewer, "F5")
        box = self.display.wait_window("^Kolon SİLME$", besides=self.open_windows())
        self.display.type(box, "5")
        self.key(box, "Return")
        self.answer(MAIN)  # '5' numaralı topun yer aldığı kolonları silmek istiyormusunuz?
        kept = wait_for(lambda: records(self.program.read("VELOKRAN.LST"))
                        if all(r[0] == 529 for r in records(self.program.read("VELOKRAN.LST"))) else None,
                        what="the filtered list")
        self.assertTrue(all(5 not in r[1:] for r in kept))
        self.assertEqual(self.program.read("VELOKRAN.OLD")[:16], struct.pack("<i6h", *listed[0]))
        pair = kept[0][1:3]
        self.key(viewer, "F8")
        box = self.display.wait_window("^Kolon SİLME$", besides=self.open_windows())
        self.display.type(box, f"{pair[0]}-{pair[1]}")
        self.key(box, "Return")
        self.answer(MAIN)
        wait_for(lambda: all(pair[0] in r[1:] and pair[1] in r[1:]
                             for r in records(self.program.read("VELOKRAN.LST"))), what="the pair filter")
        count = len(records(self.program.read("VELOKRAN.LST")))

        output = self.open("F1", "^Kombinasyon Listesi$", opener=viewer)
        self.key(output, "F1")
        self.answer("^VELOKRAN 2005 Kelvorenta$")  # the question
        self.answer("^VELOKRAN 2005 Kelvorenta$")  # the size report
        text = self.program.read("VELOKRAN.TXT").decode("ascii")
        lines = text.split("\r\n")
        self.assertEqual(lines[0], "< VELOKRAN 2005 Kelvorenta >")
        self.assertTrue(lines[1].startswith("SAYISAL LOTO Kombinasyon Listesi [ "))
        self.assertEqual(lines[-2], f"< Toplam {count} kolon. >")
        self.close(output, "^Kombinasyon Listesi$")
        self.close(viewer, "Kombinasyon Listesi - Sayfa")

    def test_banko_balls_hold_their_places_in_every_draw(self):
        banko = self.open("F7", "^Banko$")
        self.key(banko, "F6")  # option "2"
        self.display.type(banko, "7")
        self.key(banko, "Return")
        self.display.type(banko, "21")
        self.key(banko, "Return", "F1")
        self.close(banko, "^Banko$")
        for n in range(1, 4):
            self.key(self.main, "Return", "F1")
            wait_for(lambda: len(self.program.read("VELOKRAN.RND")) == 16 * n
                     if os.path.exists(self.program.path("VELOKRAN.RND")) else False, what=f"record {n}")
        for r in records(self.program.read("VELOKRAN.RND")):
            self.assertIn(7, r[1:])
            self.assertIn(21, r[1:])

    def test_every_draw_takes_only_the_balls_of_the_bag(self):
        d = self.display
        bag = self.open("F5", "^6/49 Top Seçme Tablosu$")
        self.key(bag, "F5")  # mark none
        values = dict(line.split("=") for line in d.xdotool("getwindowgeometry", "--shell", bag).splitlines())
        menu = int(values["HEIGHT"]) - 193  # the client area is 2895 twips high
        chosen = [3, 11, 19, 27, 35, 43, 49]
        for ball in chosen:
            # Ball n stands in row n div 10, column n mod 10 of the frame at 120 twips, each
            # button 450 x 390 twips with 90 twips of the frame before the first.
            x = (120 + 90 + (ball % 10) * 450 + 225) / 15
            y = (120 + 90 + (ball // 10) * 390 + 195) / 15
            d.click(bag, int(x), menu + int(y))
        self.key(bag, "F1")  # apply
        self.close(bag)
        for n in range(1, 6):
            self.key(self.main, "Return", "F1")
            wait_for(lambda: os.path.exists(self.program.path("VELOKRAN.RND"))
                     and len(self.program.read("VELOKRAN.RND")) == 16 * n, what=f"record {n}")
        for r in records(self.program.read("VELOKRAN.RND")):
            self.assertTrue(set(r[1:]) <= set(chosen), r)

    def test_the_exit_button_saves_the_position_and_start_up_restores_it(self):
        d = self.display
        d.xdotool("windowmove", "--sync", self.main, 300, 200, check=False)
        time.sleep(0.3)
        geometry = d.xdotool("getwindowgeometry", "--shell", self.main)
        values = dict(line.split("=") for line in geometry.splitlines())
        height = int(values["HEIGHT"])
        menu = height - 199  # the client area is 2985 twips high
        # "Çıkış" stands at 1920, 540 twips (128, 36 px) on the client area, 57 x 25 px.
        d.click(self.main, 128 + 28, menu + 36 + 12)
        self.assertEqual(self.program.wait_exit(), 0)
        top, left = struct.unpack("<ff", self.program.read("VK2005.CFG")[:8])
        self.assertGreater(top, 0)
        self.assertGreater(left, 0)
        again = Program(self.display, EXECUTABLE, directory=self.program.directory)
        self.addCleanup(again.stop)
        window = again.start()
        values = dict(line.split("=") for line in d.xdotool("getwindowgeometry", "--shell", window).splitlines())
        self.assertAlmostEqual(int(values["X"]), left / 15, delta=2)
        self.assertAlmostEqual(int(values["Y"]), top / 15, delta=2)


if __name__ == "__main__":
    unittest.main()
