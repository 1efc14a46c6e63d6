"""Both lists printed through the program's printer command onto a real print queue (a CUPS PDF
printer as the default destination), and the same command with no printer at all."""

import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import DesktopTest, wait_for  # noqa: E402

PDF_DIRS = ["/var/spool/cups-pdf/ANONYMOUS", os.path.expanduser("~/PDF"), "/root/PDF"]


def default_pdf_printer():
    if not shutil.which("lpstat") or not shutil.which("pdfinfo"):
        return None
    out = subprocess.run(["lpstat", "-d"], capture_output=True, text=True).stdout
    match = re.search(r"destination: (\S+)", out)
    if not match:
        return None
    uri = subprocess.run(["lpstat", "-v", match.group(1)], capture_output=True, text=True).stdout
    return match.group(1) if "cups-pdf" in uri else None


def pdfs():
    return {p for d in PDF_DIRS for p in glob.glob(os.path.join(d, "*.pdf"))}


def pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
    return int(re.search(r"Pages:\s+(\d+)", info).group(1))


def write_columns(path, count):
    with open(path, "wb") as f:
        for n in range(1, count + 1):
            f.write(struct.pack("<i6h", n, *[(n + 6 * k) % 7 + 7 * k + 1 for k in range(6)]))


class Printing(DesktopTest):

    def start(self, env=None, records=150):
        program = self.start_program(env=env)
        write_columns(program.path("VELOKRAN.RND"), records)
        write_columns(program.path("VELOKRAN.LST"), records)
        return program, program.start()

    def others(self, *windows):
        return [w for w in windows if w]

    def print_from(self, main, viewer_key, viewer_title, output_key, output_title, option2, question):
        d = self.display
        d.key(main, viewer_key)
        viewer = d.wait_window(viewer_title)
        d.key(viewer, output_key)
        output = d.wait_window(output_title, besides=[main, viewer])
        d.click(output, *option2)
        d.key(output, "F1")
        box = d.wait_window(question, besides=[main, viewer, output])
        d.key(box, "Return")
        d.wait_gone(box)
        return viewer, output

    def assert_whole_listing(self, path, records):
        # The queue's PDF printer turns the text into glyph drawings, so the lines are counted,
        # not read: the title, the list's line, every column and the total, on as many pages as
        # they fill.
        text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True).stdout
        sheets = [page for page in text.split("\f") if page.strip()]
        lines = [line for line in text.splitlines() if line.strip()]
        self.assertEqual(len(lines), records + 3)
        self.assertEqual(pages(path), len(sheets))
        self.assertGreaterEqual(len(sheets), 2)
        full = len([line for line in sheets[1].splitlines() if line.strip()])
        self.assertEqual(len(sheets), 1 + -(-(records + 3 - len([l for l in sheets[0].splitlines() if l.strip()])) // full))

    @unittest.skipUnless(default_pdf_printer(), "no CUPS PDF printer is the default destination")
    def test_both_lists_reach_the_print_queue(self):
        program, main = self.start()
        before = pdfs()
        viewer, output = self.print_from(main, "F2", "Rastgele Kolon Listesi - Sayfa", "F9", "^ Rastgele Kolonlar$",
                                         (26, 65), "^ VELOKRAN 2005 Kelvorenta$")
        first = wait_for(lambda: pdfs() - before, timeout=60, what="the random column list's job")
        path = first.pop()
        time.sleep(1)
        self.assert_whole_listing(path, 150)
        self.display.key(output, "Escape")
        self.display.key(viewer, "Escape")

        before = pdfs()
        self.print_from(main, "F12", "Kombinasyon Listesi - Sayfa", "F1", "^Kombinasyon Listesi$",
                        (94, 102), "^VELOKRAN 2005 Kelvorenta$")
        second = wait_for(lambda: pdfs() - before, timeout=60, what="the combination list's job")
        path = second.pop()
        time.sleep(1)
        self.assert_whole_listing(path, 150)

    def test_with_no_printer_the_user_is_told_and_the_dialog_stays_usable(self):
        program, main = self.start(env={"CUPS_SERVER": "127.0.0.1:9"}, records=5)
        d = self.display
        viewer, output = self.print_from(main, "F2", "Rastgele Kolon Listesi - Sayfa", "F9", "^ Rastgele Kolonlar$",
                                         (26, 65), "^ VELOKRAN 2005 Kelvorenta$")
        error = d.wait_window("^! HATA !$")
        d.key(error, "Return")
        d.wait_gone(error)
        # The dialog goes on: the text file is written from it.
        d.click(output, 26, 39)  # "Text Dosyası"
        d.key(output, "F1")
        box = d.wait_window("^ VELOKRAN 2005 Kelvorenta$", besides=[main, viewer, output])
        d.key(box, "Return")
        report = d.wait_window("^VELOKRAN 2005 Kelvorenta$", besides=[main, viewer, output])
        d.key(report, "Return")
        text = program.read("VELOKRAN.TXT").decode("ascii")
        self.assertTrue(text.endswith("< Toplam 5 kolon. >\r\n"))


if __name__ == "__main__":
    unittest.main()
