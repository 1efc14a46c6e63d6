"""The draw tools on a real display: draws imported from a text file into the archive, the saved
columns checked against the newest draw, and the class counts read from the exported result."""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import DesktopTest, wait_for  # noqa: E402

COLUMNS = [(3, 14, 22, 31, 40, 45), (3, 14, 22, 31, 40, 1), (3, 14, 22, 1, 2, 4),
           (7, 8, 9, 10, 11, 12), (3, 14, 22, 31, 2, 4)]


class DrawTools(DesktopTest):

    def test_import_then_check_the_saved_columns(self):
        program = self.start_program()
        with open(program.path("VELOKRAN.RND"), "wb") as f:
            for balls in COLUMNS:
                f.write(struct.pack("<i6h", 529, *balls))
        with open(program.path("sonuclar.csv"), "wb") as f:
            f.write("\ufeffTarih;Sayılar\r\n11.12.2026;1;2;3;4;5;6\r\n"
                    "18.12.2026;45;40;31;22;14;3\r\n18.12.2026;1;2;3\r\n".encode("utf-8"))
        main = program.start()
        d = self.display

        d.key(main, "alt+a", "Down", "Return")
        archive = d.wait_window("^Çekiliş Sonuçları – Sayısal Loto 6/49$", besides=[main])
        d.key(archive, "alt+a")
        dialog = d.wait_window("^Çekilişleri İçe Aktar$", besides=[main, archive])
        d.type(dialog, "sonuclar.csv")
        d.key(dialog, "Return")
        d.wait_gone(dialog)
        summary = d.wait_window("^Çekilişleri İçe Aktar$", besides=[main, archive])
        d.key(summary, "Return")
        d.wait_gone(summary)
        wait_for(lambda: os.path.exists(program.path("VELOKRAN.CKL")), what="the archive")
        self.assertEqual(program.read("VELOKRAN.CKL").decode(),
                         "no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-11;1;2;3;4;5;6\n"
                         "2;2026-12-18;3;14;22;31;40;45\n")

        d.key(main, "alt+a", "Down", "Down", "Return")
        check = d.wait_window("^Kolon Kontrolü – Sayısal Loto 6/49$", besides=[main, archive])
        d.key(check, "alt+k")
        # The result is exported once the check has shown it; the export names its classes.
        d.key(check, "alt+d")
        save = d.wait_window("^Sonucu Dışa Aktar$", besides=[main, archive, check])
        d.key(save, "Return")
        d.wait_gone(save)
        text = wait_for(lambda: os.path.exists(program.path("kontrol.csv")) and
                        program.read("kontrol.csv").decode(), what="the exported result")
        counts = dict(line.split(";") for line in text.split("\n\n")[0].splitlines()[1:])
        self.assertEqual(counts, {"6": "1", "5": "1", "4": "1", "3": "1", "2": "0", "1": "0",
                                  "0": "1"})

    def test_the_weekly_draw_in_one_step(self):
        # A results line typed into the first box, Enter, and the offered check of the saved
        # columns: the draw lands in the archive with the date a week after the last one.
        program = self.start_program()
        with open(program.path("VELOKRAN.CKL"), "wb") as f:
            f.write(b"no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-04;1;2;3;4;5;6\n"
                    b"2;2026-12-11;3;14;22;31;40;45\n")
        with open(program.path("VELOKRAN.RND"), "wb") as f:
            for balls in [(3, 11, 19, 27, 35, 46), (3, 11, 19, 1, 2, 4)]:
                f.write(struct.pack("<i6h", 529, *balls))
        main = program.start()
        d = self.display
        d.key(main, "alt+a", "Down", "Return")
        archive = d.wait_window("^Çekiliş Sonuçları – Sayısal Loto 6/49$", besides=[main])
        d.key(archive, "alt+y")
        d.type(archive, "3 11 19 27 35 46")
        d.key(archive, "Return")
        offer = d.wait_window("^Kolon Kontrolü$", besides=[main, archive])
        d.key(offer, "Return")
        d.wait_gone(offer)
        wait_for(lambda: b"3;2026-12-18;3;11;19;27;35;46\n" in program.read("VELOKRAN.CKL"),
                 what="the new draw in the archive")
        # The window stays for the next draw; a second line is refused with its reason.
        d.key(archive, "alt+y")
        d.type(archive, "3 11 19 27 35 52")
        d.key(archive, "Return")
        refusal = d.wait_window("^! HATA !$", besides=[main, archive])
        d.key(refusal, "Return")
        d.wait_gone(refusal)
        self.assertEqual(program.read("VELOKRAN.CKL").count(b"\n"), 4)

    def test_statistics_open_from_the_menu(self):
        # The statistics window comes from a module the program loads on first use.
        program = self.start_program()
        with open(program.path("VELOKRAN.CKL"), "wb") as f:
            f.write(b"no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-11;1;2;3;4;5;6\n")
        main = program.start()
        d = self.display
        d.key(main, "alt+a", "Down", "Down", "Down", "Return")
        stats = d.wait_window("^İstatistikler – Sayısal Loto 6/49$", besides=[main])
        d.key(stats, "Escape")
        d.wait_gone(stats)
        d.key(main, "alt+a", "Down", "Down", "Down", "Return")
        d.wait_window("^İstatistikler – Sayısal Loto 6/49$", besides=[main])


if __name__ == "__main__":
    unittest.main()
