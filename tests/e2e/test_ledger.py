""""Kuponlarım" on a real display: a ticket recorded from the list, its draw imported in the draws
window (which checks the ticket at once), the draw's prizes entered, and the ticket's result and
what it won read from the exported ledger."""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import DesktopTest, wait_for  # noqa: E402

LIST = [(3, 14, 22, 31, 40, 45), (3, 14, 22, 1, 2, 4), (7, 8, 9, 10, 11, 12)]


class Ledger(DesktopTest):

    def open_ledger(self, main, besides):
        self.display.key(main, "alt+a", "Down", "Down", "Down", "Down", "Return")
        return self.display.wait_window("^Kuponlarım$", besides=besides)

    def test_a_ticket_from_the_list_is_checked_when_its_draw_comes(self):
        program = self.start_program()
        with open(program.path("VELOKRAN.LST"), "wb") as f:
            for balls in LIST:
                f.write(struct.pack("<i6h", 0, *balls))
        with open(program.path("cekilis.csv"), "wb") as f:
            f.write("18.12.2026;45;40;31;22;14;1\r\n".encode("utf-8"))
        main = program.start()
        d = self.display

        ledger = self.open_ledger(main, [main])
        d.key(ledger, "alt+e", "alt+a")
        d.type(ledger, "Hafta kuponu")
        d.key(ledger, "alt+o", "Down", "alt+t")
        saved = d.wait_window("^Kuponlarım$", besides=[main, ledger])
        d.key(saved, "Return")
        d.wait_gone(saved)
        wait_for(lambda: os.path.exists(program.path("VELOKRAN.DB")), what="the ledger")
        d.key(ledger, "Escape")
        d.wait_gone(ledger)

        # The draw imported: the draws window tells how many tickets won.
        d.key(main, "alt+a", "Down", "Return")
        archive = d.wait_window("^Çekiliş Sonuçları – Sayısal Loto 6/49$", besides=[main])
        d.key(archive, "alt+a")
        dialog = d.wait_window("^Çekilişleri İçe Aktar$", besides=[main, archive])
        d.type(dialog, "cekilis.csv")
        d.key(dialog, "Return")
        d.wait_gone(dialog)
        summary = d.wait_window("^Çekilişleri İçe Aktar$", besides=[main, archive])
        d.key(summary, "Return")
        d.wait_gone(summary)
        told = d.wait_window("^Kuponlarım$", besides=[main, archive])
        d.key(told, "Return")
        d.wait_gone(told)
        d.key(archive, "Escape")
        d.wait_gone(archive)

        # The prizes of the draw, then the ledger exported.
        ledger = self.open_ledger(main, [main])
        d.key(ledger, "alt+m", "alt+5")
        d.type(ledger, "3.400,50")
        d.key(ledger, "alt+3")
        d.type(ledger, "45")
        d.key(ledger, "alt+i")
        priced = d.wait_window("^Kuponlarım$", besides=[main, ledger])
        d.key(priced, "Return")
        d.wait_gone(priced)
        d.key(ledger, "alt+c")
        save = d.wait_window("^Kupon Defterini CSV Olarak Kaydet$", besides=[main, ledger])
        d.key(save, "Return")
        d.wait_gone(save)
        text = wait_for(lambda: os.path.exists(program.path("kuponlar.csv")) and
                        program.read("kuponlar.csv").decode(), what="the exported ledger")
        lines = text.splitlines()
        self.assertEqual(len(lines), 2, text)
        fields = lines[1].split(";")
        # Name, game, the draw, the classes (0..6 shared), the winning columns and what they won:
        # one column of 5 (3.400,50 TL) and one of 3 (45 TL).
        self.assertEqual(fields[1:5], ["Hafta kuponu", "6/49", "1", "1"])
        self.assertEqual(fields[7], "VELOKRAN.LST")
        self.assertEqual(fields[10:], ["1", "1,0,0,1,0,1,0", "1:5,2:3", "3445.50"])


if __name__ == "__main__":
    unittest.main()
