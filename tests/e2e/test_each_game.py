"""Each built-in game besides 6 of 49 on a real display, as its player starts with it: the game
chosen in "Araçlar → Oyun", the week's results line typed into "Çekiliş Sonuçları" and Enter, the
draw read back from the game's own archive; then "Sistem ve Filtreler" shows the count of the
game's whole column space, read through AT-SPI as a screen reader would."""

import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import (ManagedDesktopTest, accessible_window, descendants,  # noqa: E402
                     have_reader, pyatspi, wait_for)


def heading(balls, *extra):
    return ";".join(["no", "tarih", *(f"t{k}" for k in range(1, balls + 1)), *extra])


# The game, its place in "Oyun", its archive, the line typed, the archive's heading and the
# draw's balls as it keeps them (main balls ascending, then the Joker or the second drum's ball),
# and the columns of the whole space: C(60,6); C(90,6) (the Joker is drawn, not played);
# C(34,5) × 14; C(80,10).
GAMES = [
    ("Süper Loto 6/60", 1, "VKSUPER.CKL", "60 5 18 27 33 48",
     heading(6), "5;18;27;33;48;60", "50.063.860"),
    ("Çılgın Sayısal Loto 6/90", 2, "VKCILGIN.CKL", "3 17 45 61 78 90 J 22",
     heading(6, "joker"), "3;17;45;61;78;90;22", "622.614.630"),
    ("Şans Topu 5/34 + 1/14", 3, "VKSANS.CKL", "3 7 12 19 30 + 5",
     heading(5, "s1"), "3;7;12;19;30;5", "3.895.584"),
    ("On Numara 10/80", 4, "VKONNUM.CKL", " ".join(str(b) for b in range(80, 14, -3)),
     heading(22), ";".join(str(b) for b in range(17, 81, 3)), "1.646.492.110.120"),
]


@unittest.skipUnless(have_reader(), "pyatspi and a session bus are needed")
class EachGame(ManagedDesktopTest):

    def label(self, pid, title, prefix):
        """The text of the window's label that starts with prefix, or None."""
        frame = accessible_window(pid, title)
        if frame is None:
            return None
        for node in descendants(frame):
            if node.getRole() == pyatspi.ROLE_LABEL and node.name.startswith(prefix):
                return node.name
        return None

    def draw_then_count(self, game, place, archive, line, head, balls, count):
        program = self.start_program(env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        main = program.start()
        time.sleep(1.0)  # a key sent while the window manager still maps the window is lost
        d = self.display
        # "o" opens "Oyun" with its first game, 6 of 49, marked.
        d.key(main, "alt+a", "o", *["Down"] * place, "Return")
        wait_for(lambda: os.path.exists(program.path("VELOKRAN.OYN")) and
                 f"secili={game}\n" in program.read("VELOKRAN.OYN").decode(), timeout=20,
                 what="the game")

        d.key(main, "alt+a", "ccedilla")
        draws = d.wait_window(f"^Çekiliş Sonuçları – {re.escape(game)}$", besides=[main],
                              timeout=30)
        d.key(draws, "alt+y")  # "Yeni Çekiliş": the first box, emptied
        d.type(draws, line)
        d.key(draws, "Return")
        text = wait_for(lambda: os.path.exists(program.path(archive)) and
                        program.read(archive).decode(), timeout=20, what=f"the draw in {archive}")
        lines = text.splitlines()
        self.assertEqual(lines[0], head)
        self.assertEqual(len(lines), 2, text)
        self.assertRegex(lines[1], rf"^1;(\d{{4}}-\d\d-\d\d)?;{balls}$")
        self.assertFalse(os.path.exists(program.path("VELOKRAN.CKL")))
        d.key(draws, "Escape")
        d.wait_gone(draws)

        d.key(main, "alt+a", "f")
        title = f"Sistem ve Filtreler – {game}"
        system = d.wait_window(f"^{re.escape(title)}$", besides=[main], timeout=30)
        pid = program.process.pid
        shown = wait_for(lambda: (lambda t: t if t and t[-1].isdigit() else None)(
            self.label(pid, title, "Kalan kolon: ")), timeout=60, what="the count")
        self.assertEqual(shown, f"Kalan kolon: {count}")
        self.assertEqual(self.label(pid, title, "Arşivde"), "Arşivde 1 çekiliş var.")
        d.key(system, "Escape")
        d.wait_gone(system)
        d.key(main, "Escape")
        self.assertEqual(program.wait_exit(), 0)


def _test(case):
    def test(self):
        self.draw_then_count(*case)
    return test


for _case in GAMES:
    _stem = _case[2].split(".")[0].lower()
    setattr(EachGame, f"test_{_stem}", _test(_case))


if __name__ == "__main__":
    unittest.main()
