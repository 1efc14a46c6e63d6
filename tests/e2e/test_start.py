"""The start of the real program: the command line without a display, the lock on the folder,
a folder it may only read, and what a killed copy left in the folder."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import EXECUTABLE, DesktopTest, wait_for  # noqa: E402

MAIN = "^ VELOKRAN 2005 Kelvorenta$"
WARNING = "^! DİKKAT !$"

# Root writes past a folder's mode; started through this, the program obeys it as its owner would.
AS_USER = (["setpriv", "--inh-caps=-all",
            "--bounding-set=-dac_override,-dac_read_search,-fowner,-linux_immutable", "--"]
           if os.geteuid() == 0 else [])


def columns(count, first):
    record = b""
    for n in range(count):
        record += (0).to_bytes(4, "little")
        record += b"".join((first + n + k).to_bytes(2, "little") for k in range(6))
    return record


class Start(DesktopTest):

    def folder(self):
        path = tempfile.mkdtemp(prefix="velokran-start-")
        self.addCleanup(shutil.rmtree, path, ignore_errors=True)
        return path

    def launch(self, folder, env=None, prefix=()):
        environment = self.display.env
        for name, value in (env or {}).items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        process = subprocess.Popen([*prefix, EXECUTABLE], cwd=folder, env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

        def stop():
            if process.poll() is None:
                process.kill()
            process.wait()
            process.stderr.close()
        self.addCleanup(stop)
        return process

    def answer_box(self, process):
        box = self.display.wait_window(WARNING, timeout=60, alive=process)
        self.display.key(box, "Return")

    def test_help_all_answers_without_a_display(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
        done = subprocess.run([EXECUTABLE, "--help-all"], env=env, capture_output=True,
                              text=True, timeout=30)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("--dir", done.stdout)

    def test_the_command_line_speaks_as_velokran_and_tells_its_copyright(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}

        def run(*args):
            return subprocess.run([EXECUTABLE, *args], env=env, cwd=self.folder(),
                                  capture_output=True, text=True, timeout=30)
        # Started by its path, the usage line still names the command.
        usage = run("--help").stdout.splitlines()[0]
        self.assertIn(" velokran [", usage)
        self.assertNotIn("/", usage)

        legal = {}
        with open(os.path.join(os.path.dirname(__file__), "../../packaging/copyright"),
                  encoding="utf-8") as f:
            for line in f:
                key, _, value = line.rstrip("\n").partition(": ")
                legal.setdefault(key, value)
        version = run("--version")
        self.assertEqual(version.returncode, 0, version.stderr)
        lines = version.stdout.splitlines()
        self.assertRegex(lines[0], r"^velokran \d+\.\d+\.\d+$")
        self.assertEqual(lines[1], "Copyright " + legal["Copyright"])
        self.assertTrue(lines[2].startswith("Lisans: " + legal["License"]), lines[2])
        self.assertEqual(lines[3], legal["Source"])
        self.assertTrue(legal["Source"].startswith("https://"))

        for args in (["--bogus"], ["--dir", "/yok/klasor"], ["kuponlar"]):
            with self.subTest(args=args):
                refused = run(*args)
                self.assertEqual(refused.returncode, 2)
                self.assertEqual(refused.stdout, "")
                self.assertTrue(refused.stderr.startswith("velokran: "), refused.stderr)
                self.assertTrue(refused.stderr.endswith("velokran --help\n"), refused.stderr)

    def test_a_second_copy_is_refused_whatever_its_runtime_directory(self):
        folder = self.folder()
        first = self.launch(folder)
        self.display.wait_window(MAIN, timeout=60, alive=first)
        other_runtime = tempfile.mkdtemp(prefix="velokran-runtime-")
        self.addCleanup(shutil.rmtree, other_runtime, ignore_errors=True)
        for runtime in (other_runtime, None):
            with self.subTest(runtime=runtime):
                second = self.launch(folder, env={"XDG_RUNTIME_DIR": runtime})
                self.answer_box(second)
                self.assertEqual(second.wait(timeout=30), 1)
                self.assertIsNone(first.poll())

    @unittest.skipUnless(os.geteuid() == 0, "a read-only mount needs root")
    def test_a_read_only_runtime_directory_is_no_other_copy(self):
        runtime = self.folder()
        os.chmod(runtime, 0o700)
        mounted = subprocess.run(["mount", "--bind", runtime, runtime], capture_output=True)
        if mounted.returncode != 0:
            self.skipTest("no bind mount here: " + mounted.stderr.decode(errors="replace"))
        self.addCleanup(subprocess.run, ["umount", "-l", runtime], capture_output=True)
        subprocess.run(["mount", "-o", "remount,bind,ro", runtime], check=True)
        program = self.launch(self.folder(), env={"XDG_RUNTIME_DIR": runtime})
        self.display.wait_window(MAIN, timeout=60, alive=program)
        self.assertEqual(self.display.windows(WARNING), [])

    def test_a_read_only_folder_starts_with_a_notice(self):
        folder = self.folder()
        with open(os.path.join(folder, "VELOKRAN.LST"), "wb") as f:
            f.write(columns(3, 1))
        os.chmod(folder, 0o555)
        self.addCleanup(os.chmod, folder, 0o755)
        program = self.launch(folder, prefix=AS_USER)
        self.answer_box(program)
        self.display.wait_window(MAIN, timeout=60, alive=program)
        self.assertIsNone(program.poll())
        self.assertEqual(os.listdir(folder), ["VELOKRAN.LST"])

    def test_the_start_settles_an_undo_cut_short_and_removes_work_files(self):
        folder = self.folder()
        put = {"VELOKRAN.GRA": columns(3, 1), "VELOKRAN.OLD": columns(5, 10),
               "VELOKRAN.GRJ": b"", "VELOKRAN.TMP": columns(7, 20),
               ".VELOKRAN.OLD.part": columns(1, 30)}
        for name, data in put.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        program = self.launch(folder)
        self.answer_box(program)  # it tells what it found and did
        self.display.wait_window(MAIN, timeout=60, alive=program)
        self.assertEqual(sorted(os.listdir(folder)), ["VELOKRAN.LST", "VELOKRAN.OLD"])
        with open(os.path.join(folder, "VELOKRAN.LST"), "rb") as f:
            self.assertEqual(f.read(), put["VELOKRAN.GRA"])
        with open(os.path.join(folder, "VELOKRAN.OLD"), "rb") as f:
            self.assertEqual(f.read(), put["VELOKRAN.OLD"])


if __name__ == "__main__":
    unittest.main()
