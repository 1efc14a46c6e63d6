"""Today's games on a real display under a window manager: each built-in game chosen through
"Araçlar → Oyun", every window that works on a game names it in its title, the windows of the
former game close when another is chosen, the next start opens on the game chosen last, and a game
defined in "Yeni Oyun" is saved and chosen."""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import ManagedDesktopTest, wait_for  # noqa: E402

# The built-in games in the menu's order.
GAMES = ["Sayısal Loto 6/49", "Süper Loto 6/60", "Çılgın Sayısal Loto 6/90",
         "Şans Topu 5/34 + 1/14", "On Numara 10/80"]

# The menu's mnemonic of each window that works on a game (as xdotool names the key) and its
# caption.
TOOLS = [
    ("ccedilla", "Çekiliş Sonuçları"),
    ("k", "Kolon Kontrolü"),
    ("s", "İstatistikler"),
    ("f", "Sistem ve Filtreler"),
    ("g", "Garanti Sistemi"),
    ("d", "Sistemi Doğrula"),
]


def titled(tool, game):
    return f"^{re.escape(tool)} – {re.escape(game)}$"


class Games(ManagedDesktopTest):

    def choose(self, main, game):
        # "o" opens "Oyun" with its first game marked.
        self.display.key(main, "alt+a", "o", *["Down"] * GAMES.index(game), "Return")

    def open_tool(self, main, key, tool, game):
        self.display.key(main, "alt+a", key)
        return self.display.wait_window(titled(tool, game), besides=[main], timeout=30)

    def test_every_game_aware_window_names_the_game_chosen(self):
        program = self.start_program()
        main = program.start()
        for game in GAMES[1:] + GAMES[:1]:
            with self.subTest(game):
                self.choose(main, game)
                wait_for(lambda: os.path.exists(program.path("VELOKRAN.OYN")) and
                         f"secili={game}\n" in program.read("VELOKRAN.OYN").decode(),
                         what=f"{game} kept in VELOKRAN.OYN")
                for key, tool in TOOLS:
                    window = self.open_tool(main, key, tool, game)
                    self.display.key(window, "Escape")
                    self.display.wait_gone(window)

    def test_another_game_closes_the_windows_and_a_restart_keeps_it(self):
        program = self.start_program()
        main = program.start()
        wheel = self.open_tool(main, "g", "Garanti Sistemi", GAMES[0])
        self.choose(main, "On Numara 10/80")
        self.display.wait_gone(wheel)
        self.display.key(main, "Escape")
        program.wait_exit()

        main = program.start()
        window = self.open_tool(main, "d", "Sistemi Doğrula", "On Numara 10/80")
        self.display.key(window, "Escape")
        self.display.wait_gone(window)

    def test_a_new_game_is_defined_and_chosen(self):
        program = self.start_program()
        main = program.start()
        d = self.display
        d.key(main, "alt+a", "o", "y")
        dialog = d.wait_window("^Yeni Oyun$", besides=[main])
        d.type(dialog, "Loto 6/45")
        d.key(dialog, "alt+t", "ctrl+a")
        d.type(dialog, "45")
        d.key(dialog, "alt+y")
        d.wait_gone(dialog)
        text = wait_for(lambda: os.path.exists(program.path("VELOKRAN.OYN")) and
                        program.read("VELOKRAN.OYN").decode(), what="the game saved")
        self.assertIn("secili=Loto 6/45\n", text)
        self.assertIn("ad=Loto 6/45\nkok=VKLOTO64\nana=45 6 6\n", text)
        window = self.open_tool(main, "g", "Garanti Sistemi", "Loto 6/45")
        d.key(window, "Escape")
        d.wait_gone(window)


if __name__ == "__main__":
    unittest.main()
