"""A real X display for end-to-end tests: Xvfb, the program started in an empty directory, and
xdotool to press keys and click as a user would."""

import os
import select
import shutil
import subprocess
import tempfile
import time
import unittest

try:
    import pyatspi
except ImportError:  # the tests that read through AT-SPI say why they are skipped
    pyatspi = None


def have_tools():
    return all(shutil.which(tool) for tool in ("Xvfb", "xdotool"))


class Display:
    def __init__(self, size="1280x900"):
        self.size = size
        self.number = None
        self.process = None

    def __enter__(self):
        # Xvfb picks a free display and writes its number once it accepts connections: waiting
        # for the socket file alone let a program start before the server was ready. -noreset:
        # by default the server resets whenever its last client (each xdotool call is one)
        # leaves, and a program connecting during the reset fails to find the display.
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", f"{self.size}x24",
             "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
        os.close(write_end)
        written = b""
        deadline = time.time() + 30
        with os.fdopen(read_end, "rb", buffering=0) as ready:
            while not written.endswith(b"\n") and time.time() < deadline:
                if select.select([ready], [], [], 0.1)[0]:
                    chunk = ready.read(16)
                    if not chunk:
                        break
                    written += chunk
        if not written.strip().isdigit():
            self.process.kill()
            self.process.wait()
            raise RuntimeError("no X display could be started")
        self.number = int(written)
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(timeout=10)

    @property
    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = f":{self.number}"
        env.pop("QT_QPA_PLATFORM", None)
        return env

    def xdotool(self, *args, check=True, timeout=20):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                                text=True, timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
        return result.stdout.rstrip("\n")

    def windows(self, name):
        out = self.xdotool("search", "--onlyvisible", "--name", name, check=False)
        return [int(w) for w in out.split()]

    def title(self, window):
        return self.xdotool("getwindowname", window, check=False)

    def wait_window(self, name, timeout=15.0, besides=(), alive=None):
        """The id of a visible window whose title matches the regular expression name, other than
        the windows besides; the wait ends early when the process alive has ended."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = [w for w in self.windows(name) if w not in besides]
            if found:
                return found[-1]
            if alive is not None and alive.poll() is not None:
                break
            time.sleep(0.1)
        raise AssertionError(f"window not found: {name!r}")

    def wait_gone(self, window, timeout=15.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if window not in self.windows("."):
                return
            time.sleep(0.1)
        raise AssertionError(f"window still there: {self.title(window)!r}")

    def key(self, window, *keys):
        self.xdotool("windowactivate", "--sync", window, check=False)
        self.xdotool("windowfocus", "--sync", window, check=False)
        for k in keys:
            self.xdotool("key", "--clearmodifiers", k)
            time.sleep(0.15)

    def type(self, window, text):
        self.xdotool("windowfocus", "--sync", window, check=False)
        self.xdotool("type", "--delay", "40", text)
        time.sleep(0.15)

    def click(self, window, x, y, double=False):
        self.xdotool("mousemove", "--window", window, x, y)
        self.xdotool("click", "--repeat", "2" if double else "1", "--delay", "80", "1")
        time.sleep(0.2)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=False, timeout=20)


class Program:
    """The program started in a directory of its own."""

    def __init__(self, display, executable, directory=None, env=None):
        self.display = display
        self.executable = executable
        self.owned = directory is None
        self.directory = directory or tempfile.mkdtemp(prefix="velokran-e2e-")
        self.extra_env = env or {}
        self.process = None

    def start(self):
        env = self.display.env
        env.update(self.extra_env)
        self.process = subprocess.Popen([self.executable], cwd=self.directory, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            # Generous: a sanitized build on a loaded two-core machine starts slowly.
            return self.display.wait_window("^ VELOKRAN 2005 Kelvorenta$", timeout=60.0,
                                            alive=self.process)
        except AssertionError:
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended at start with {self.process.returncode}: "
                                     f"{self.process.stderr.read().decode(errors='replace')}")
            raise

    def wait_exit(self, timeout=15):
        return self.process.wait(timeout=timeout)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def path(self, name):
        return os.path.join(self.directory, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def cleanup(self):
        self.stop()
        if self.owned:
            shutil.rmtree(self.directory, ignore_errors=True)


def wait_for(predicate, timeout=10.0, what="condition"):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


# The program under test: the build's own unless VELOKRAN names another.
EXECUTABLE = os.path.abspath(os.environ.get(
    "VELOKRAN", os.path.join(os.path.dirname(__file__), "../../build/velokran")))


@unittest.skipUnless(have_tools(), "Xvfb and xdotool are needed")
class DesktopTest(unittest.TestCase):
    """A test case with one virtual display for all its tests."""

    @classmethod
    def setUpClass(cls):
        cls.display = Display().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.display.__exit__(None, None, None)

    def start_program(self, **kwargs):
        program = Program(self.display, EXECUTABLE, **kwargs)
        self.addCleanup(program.cleanup)
        return program


@unittest.skipUnless(all(shutil.which(t) for t in ("openbox", "setxkbmap", "xprop")),
                     "openbox, setxkbmap and xprop are needed")
class ManagedDesktopTest(DesktopTest):
    """A display of size with a Turkish keyboard and a window manager. The keyboard has the Ç and
    İ of the menu's mnemonics: xdotool would otherwise borrow a key for them for a moment, and the
    program can read that key after it was given back."""

    size = "1280x900"

    @classmethod
    def setUpClass(cls):
        cls.display = Display(size=cls.size).__enter__()
        subprocess.run(["setxkbmap", "tr"], env=cls.display.env, check=False, timeout=20)
        cls.manager = subprocess.Popen(["openbox"], env=cls.display.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=cls.display.env,
            capture_output=True, text=True).stdout, timeout=20, what="the window manager")

    @classmethod
    def tearDownClass(cls):
        cls.manager.terminate()
        cls.manager.wait(timeout=10)
        cls.display.__exit__(None, None, None)


def have_reader():
    """AT-SPI can be read: pyatspi and a session bus of the test's own."""
    return pyatspi is not None and bool(os.environ.get("DBUS_SESSION_BUS_ADDRESS"))


def descendants(node, depth=0):
    if node is None or depth > 20:
        return
    yield node
    for i in range(min(node.childCount, 500)):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def accessible_window(pid, title):
    """The window of this title of the program running as pid, as AT-SPI has it, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "velokran" or app.get_process_id() != pid:
            continue
        for j in range(app.childCount):
            frame = app.getChildAtIndex(j)
            if frame is not None and frame.name == title:
                return frame
    return None
